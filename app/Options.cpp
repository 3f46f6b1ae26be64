/*
 * Turns the command-line arguments into an Options record, and supplies the help text and the
 * length of a run. parseOptions walks the arguments once, converts numbers through parseNumber and
 * then checks the rules that span several options. Names of tasks, events, messages and scenes are
 * taken as plain text here; run() looks them up in the content later. The frame count is worked
 * out in two places: parseOptions tests it as a double before the run, and Options::headlessFrames
 * computes it again once the length of an input script is known.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/core/local_date.h"

namespace app {

namespace {
// Converts the whole of s or reports failure; text left over after the number counts as failure.
// The caller tests the range itself, and must do so only after a true result, since out may be
// unset otherwise.
template <class T> bool parseNumber(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            double v = std::stod(s, &used);
            // stod stops at the first character it cannot use, so "1.5s" leaves used at 3 of 4 and
            // is refused. It also reads "inf" and "nan" as numbers, which the finite test turns
            // away.
            if (used != s.size() || !std::isfinite(v)) return false;
            // For a float option the value narrows here, after the finite test, so range checks in
            // the callers look at the narrowed value: 1e-60 arrives as 0.
            out = static_cast<T>(v);
            return true;
        } catch (...) {
            // stod throws for text that holds no number, such as "" or "abc", and for one too
            // large for a double, such as 1e999.
            return false;
        }
    } else {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // Both tests are needed: a number too big for T sets ec, while "12x" converts without an
        // error but leaves p short of the end. "1.5" for a whole number fails the same way, at the
        // dot.
        return ec == std::errc() && p == s.data() + s.size();
    }
}
}  // namespace

// Returns a string literal, so the pointer stays valid and nobody frees it. Defaults and ranges
// are spelled out by hand in this text: a change to a check in parseOptions or to kHeadlessSeconds
// has to be repeated here.
const char* usageText() {
    return "usage: duskrover [options]\n"
           "  --headless          run without a window (also the default when there is no display)\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S game seconds (S / dt frames at time scale 1); a headless run\n"
           "                      without --frames or --seconds lasts 10 s (with --input, 10 s past the script's\n"
           "                      last event), a window until it is closed\n"
           "  --dt SECONDS        frame delta of a headless run (default 1/60)\n"
           "  --seed N            seed of the random generator (default 0)\n"
           "  --scene NAME        scene to start (default: game; a window without developer options\n"
           "                      starts from first, the language screen; demo is the engine demo)\n"
           "  --dump FILE         write every object of the world and the story's cursor as JSON at the end\n"
           "                      of the run\n"
           "  --content DIR       content folder (default: $DUSKROVER_CONTENT, else ./content)\n"
           "  --data-dir DIR      data folder for the save, analytics lines and shared pictures (default:\n"
           "                      $DUSKROVER_DATA_DIR; else a window uses $XDG_DATA_HOME/duskrover or\n"
           "                      ~/.local/share/duskrover, and a headless run a fresh temporary folder\n"
           "                      removed at its end, so it never touches the player's save)\n"
           "  --check-content     load and check every file under content/, report every error\n"
           "  --list-kinds        print every kind content can create, with its fields, defaults and methods\n"
           "  --fly SPEED         developer fly-through: the camera rides the road at SPEED units/s\n"
           "  --dev-blasts        developer keys: B sets off a blast ahead of the hero, N blows up an enemy bike\n"
           "  --dev-hotkeys       developer keys: Backspace knocks every enemy rider off his bike, dead\n"
           "  --dev-truck         developer switch: the truck comes once in every road section of a plain ride\n"
           "  --dev-no-traffic    developer switch: no cars are laid on the road (obstacle runs still come)\n"
           "  --perk NAME=COUNT   developer: the hero holds COUNT of the perk NAME from the start (e.g. shield=3; repeatable)\n"
           "  --autopilot-bikes N developer company: N computer riders on autopilot ride beside the hero\n"
           "  --autopilot-hero    developer: the hero's bike follows a lane by itself (starts without a press;\n"
           "                      a held Left/Right or A/D moves the lane)\n"
           "  --log-sound         log each sound started and each music change (name, 2D/3D, volume)\n"
           "  --aim KIND          developer switch: every 3 s of riding the hero gets his aim point of KIND\n"
           "                      (gun_aiming, bomb_aiming or jump_aiming) in front of him\n"
           "  --task NAME         developer: the first task point starts the task NAME (a task asset of the\n"
           "                      content) instead of the task scheme's next; a kind that runs held starts held\n"
           "  --event NAME        developer: the ride starts as the story event NAME (an event asset of the\n"
           "                      content; a race starts on its grid with its race task held)\n"
           "  --place             start as the player's game does, at a place (the current story event's, the\n"
           "                      last one or the motel), instead of a free ride (a window always does)\n"
           "  --message NAME      show the message preset NAME over the hero after 2 s of riding, following him\n"
           "  --log-combat        log each combat action started: frame, phase, record, kind and asset\n"
           "  --log-story         log the current story part and event (label, road trip, rewards) whenever\n"
           "                      it changes, and every story save and load\n"
           "  --date YYYY-MM-DD   the local date the game reads (the daily event, the countdown to midnight)\n"
           "                      instead of the device's; the time of day starts at noon\n"
           "  --analytics-log FILE  append every analytics report to FILE as a JSON line (time in seconds\n"
           "                      since the start: the same seed writes the same lines); no key is needed\n"
           "  --main-menu         open on the main menu over its attract ride, as a window does (a headless\n"
           "                      run, or a window started with --task, --event or --fly, starts in the ride)\n"
           "  --ads OUTCOME       what the local rewarded-ads stand-in does: fill (default; the ad runs and\n"
           "                      rewards), nofill (no ad ever loads), fail (an ad fails to show) or early-close\n"
           "                      (the ad closes halfway, no reward); a headless run closes a watched ad by itself\n"
           "  --dev-ad-at S       developer: at S game seconds ask for a rewarded advertisement (trigger \"dev\")\n"
           "                      whose reward writes a log line\n"
           "  --stat NAME=VALUE   set the statistic NAME of the progress state (gold, heroism, race_lvl, ...)\n"
           "                      to VALUE at the start, over the saved progress (e.g. gold=600; repeatable);\n"
           "                      nothing is saved by it\n"
           "  --tool autodetect-perks ROADTRIP  authoring tool: fill the perk roulette list of the road trip\n"
           "                      ROADTRIP from what it holds (the game scene is built, nothing runs or is\n"
           "                      saved); prints the log lines and the list, one line of perk names in order\n"
           "  --tool set-event EVENT [--play] [--fin-cs] [--road-trip N]  authoring tool: set the story to the\n"
           "                      story event EVENT: every event before it finished and watched, the races of\n"
           "                      the parts before its part won, the story statistics of its part; --fin-cs\n"
           "                      marks its own cut-scene watched, --road-trip N makes it go on with road trip N\n"
           "                      (--play is accepted and changes nothing)\n"
           "  --tool start-race PART  authoring tool: make the race of the story part PART the next thing to\n"
           "                      play: every event of the parts up to PART done, the earlier races won,\n"
           "                      heroism 10000\n"
           "                      Both build the game scene without playing it, wipe the whole save store of\n"
           "                      the data folder (coins, items, settings: everything), write the story keys\n"
           "                      and print them. Their data folder is --data-dir, else $DUSKROVER_DATA_DIR,\n"
           "                      else the player's own folder, as a window's: without --data-dir they rewrite\n"
           "                      the player's save\n"
           "  --width W --height H  window (or headless frame) size in pixels (default 1280 x 720)\n"
           "  --input FILE        play a JSON list of timed input events (keys, touches, mouse, tilt; at most 4 MB)\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --shots DIR         write a PNG into DIR every --shot-every game seconds (default 1)\n"
           "  --shot-every S      seconds of game time between two --shots pictures\n"
           "  --verbose           in a window, print every log line on the terminal too (a window prints\n"
           "                      warnings and errors only, the --log-* switches their own lines; every line\n"
           "                      goes to duskrover.log in the data folder, the run before's to duskrover.prev.log)\n"
           "  --stats             print milliseconds per frame (logic, physics, drawing) every 5 s and at the end\n"
           "  --help              this text\n"
           "Windowed when a display exists, else headless (drawing offscreen when a GL context can be had).\n"
           "In a window F11 switches fullscreen.\n"
           "Exit status: 0 on success, 1 when a requested file (or a headless run's temporary data folder)\n"
           "could not be written, 2 for a bad option, a bad input script or a content error.\n";
}

// Number of steps the main loop of run() makes. A window asks for it only when --frames was given;
// without that it runs with no frame limit and watches --seconds by the game clock.
std::int64_t Options::headlessFrames(double scriptEnd) const {
    if (frames) return *frames;
    // An explicit --seconds wins even over a longer script. Otherwise the default length is added
    // after the script's last event, so its effects still get time to play out; run() passes 0
    // when there is no script or it repeats.
    const double length = seconds ? *seconds : std::max(scriptEnd, 0.0) + kHeadlessSeconds;
    // A part of a frame counts as a whole one: 1 s at a delta of 0.3 is 3.33 and gives 4 frames.
    // The small subtraction keeps a quotient a hair above a whole number, such as 4.0000000001,
    // from adding a fifth frame. parseOptions uses the same formula, so the two must change
    // together.
    const double n = std::ceil(length / dt - 1e-9);
    // A script's times are not bounded by the option checks: its length is capped here.
    return n <= static_cast<double>(kMaxFrames) ? static_cast<std::int64_t>(n) : kMaxFrames;
}

// Stops at the first bad argument with a message in error; o may be partly filled by then, and
// run() exits with status 2 without using it. When an option is repeated the last one wins, except
// --perk and --stat, which collect their values. --help does not end the scan, so a bad option
// after it is still an error.
bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    bool shotEveryGiven = false;
    std::string setEventSwitch;  // the last of --play, --fin-cs, --road-trip given
    for (size_t i = 0; i < args.size(); ++i) {
        // The reference stays on the option itself when value() moves i forward, so later messages
        // and comparisons in the branch still see the option's name.
        const std::string& a = args[i];
        // Takes the next argument as it stands, even when it begins with a dash, so "--seconds -1"
        // reaches the range check and gets its own message rather than a complaint about a lacking
        // value.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            // Moving i here consumes the value; the loop's own increment then lands on the next
            // option.
            out = args[++i];
            return true;
        };
        std::string v;
        // Names are compared whole, and a value is a separate argument: "--seed 5" works, while
        // "--seed=5" falls through to the unknown option at the end of the chain.
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--list-kinds") o.listKinds = true;
        else if (a == "--dev-blasts") o.devBlasts = true;
        else if (a == "--dev-hotkeys") o.devHotkeys = true;
        else if (a == "--dev-truck") o.devTruck = true;
        else if (a == "--dev-no-traffic") o.devNoTraffic = true;
        else if (a == "--frames") {
            std::int64_t n;
            if (!value(v)) return false;
            // run() uses a negative count for "no limit", so one must not come in from outside.
            // Zero is allowed and differs from leaving the option out: the loop then makes no step
            // at all.
            if (!parseNumber(v, n) || n < 0) { error = "--frames takes a whole number >= 0, not \"" + v + "\""; return false; }
            o.frames = n;
        } else if (a == "--seconds") {
            double s;
            if (!value(v)) return false;
            if (!parseNumber(v, s) || s < 0) { error = "--seconds takes a number >= 0, not \"" + v + "\""; return false; }
            o.seconds = s;
        } else if (a == "--dt") {
            float d;
            if (!value(v)) return false;
            // The test sees the value after it became a float, so a delta too small for one, now
            // 0, is refused too. headlessFrames divides by dt and relies on it being above zero.
            if (!parseNumber(v, d) || !(d > 0.0f) || d > 1.0f) { error = "--dt takes a number of seconds in (0, 1], not \"" + v + "\""; return false; }
            o.dt = d;
        } else if (a == "--seed") {
            std::uint64_t s;
            if (!value(v)) return false;
            // No sign test is needed: from_chars accepts no minus for an unsigned type, so "-1"
            // already fails to parse.
            if (!parseNumber(v, s)) { error = "--seed takes a whole number, not \"" + v + "\""; return false; }
            o.seed = s;
        } else if (a == "--fly") {
            float speed;
            if (!value(v)) return false;
            if (!parseNumber(v, speed) || !(speed > 0.0f) || speed > 1000.0f) { error = "--fly takes a speed in units per second, not \"" + v + "\""; return false; }
            o.fly = speed;
        } else if (a == "--perk") {
            if (!value(v)) return false;
            const size_t eq = v.find('=');
            int count = 0;
            // The text splits at the first equals sign: "shield=3" gives eq 6, the name "shield"
            // and the count 3. "=3" has no name, and "shield=" leaves an empty count that does not
            // parse; both are refused.
            if (eq == std::string::npos || eq == 0 || !parseNumber(v.substr(eq + 1), count) || count < 0 || count > 99) {
                error = "--perk takes NAME=COUNT with a whole COUNT from 0 to 99, not \"" + v + "\"";
                return false;
            }
            // Entries keep the order of the command line and are not merged, so the same name
            // given twice makes two entries.
            o.perks.emplace_back(v.substr(0, eq), count);
        } else if (a == "--autopilot-bikes") {
            int n;
            if (!value(v)) return false;
            if (!parseNumber(v, n) || n < 0 || n > 16) { error = "--autopilot-bikes takes a whole number of riders in 0..16, not \"" + v + "\""; return false; }
            o.autopilotBikes = n;
        } else if (a == "--autopilot-hero") {
            o.autopilotHero = true;
        } else if (a == "--log-sound") {
            o.logSound = true;
        } else if (a == "--aim") {
            if (!value(o.aim)) return false;
            // An empty value fails this comparison as well, which matters because run() takes an
            // empty aim as the option not being given.
            if (o.aim != "gun_aiming" && o.aim != "bomb_aiming" && o.aim != "jump_aiming") {
                error = "--aim takes gun_aiming, bomb_aiming or jump_aiming, not \"" + o.aim + "\"";
                return false;
            }
        } else if (a == "--task") {
            if (!value(o.task)) return false;
            // run() reads an empty string as "no task asked for", so an empty name would be
            // dropped without a word. --event, --message, --analytics-log and --scene refuse it
            // for the same reason.
            if (o.task.empty()) { error = "--task takes a task's name, not an empty name"; return false; }
        } else if (a == "--event") {
            if (!value(o.event)) return false;
            if (o.event.empty()) { error = "--event takes an event's name, not an empty name"; return false; }
        } else if (a == "--message") {
            if (!value(o.message)) return false;
            if (o.message.empty()) { error = "--message takes a message preset's name, not an empty name"; return false; }
        } else if (a == "--log-combat") {
            o.logCombat = true;
        } else if (a == "--log-story") {
            o.logStory = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--date") {
            if (!value(o.date)) return false;
            // Only the form is tested here and the text is kept; run() parses it again when it
            // fixes the local date.
            if (!local_date::parse_iso(o.date)) { error = "--date takes a date as YYYY-MM-DD, not \"" + o.date + "\""; return false; }
        } else if (a == "--analytics-log") {
            if (!value(o.analyticsLog)) return false;
            if (o.analyticsLog.empty()) { error = "--analytics-log takes a file name, not an empty name"; return false; }
        } else if (a == "--ads") {
            if (!value(o.ads)) return false;
            // run() compares the value with the three outcomes other than fill, so a misspelt word
            // let through here would quietly behave like fill.
            if (o.ads != "fill" && o.ads != "nofill" && o.ads != "fail" && o.ads != "early-close") {
                error = "--ads takes fill, nofill, fail or early-close, not \"" + o.ads + "\"";
                return false;
            }
        } else if (a == "--dev-ad-at") {
            double s;
            if (!value(v)) return false;
            if (!parseNumber(v, s) || s < 0) { error = "--dev-ad-at takes a number of seconds >= 0, not \"" + v + "\""; return false; }
            o.devAdAt = s;
        } else if (a == "--stat") {
            if (!value(v)) return false;
            const size_t eq = v.find('=');
            double number = 0;
            // The value is read as a double but stored as a float, so it has to be finite in both:
            // 1e39 fits a double and is still refused. Fractions and negative numbers pass.
            if (eq == std::string::npos || eq == 0 || !parseNumber(v.substr(eq + 1), number) ||
                !std::isfinite(static_cast<float>(number))) {
                error = "--stat takes NAME=VALUE with a number VALUE (e.g. gold=600), not \"" + v + "\"";
                return false;
            }
            o.statValues.emplace_back(v.substr(0, eq), static_cast<float>(number));
        } else if (a == "--tool") {
            if (!value(o.tool)) return false;
            // Doubles as the list of known tools: the phrase completes the message about a lacking
            // target, and a null pointer marks an unknown tool.
            const char* target = o.tool == "autodetect-perks" ? "a road trip's name"
                                 : o.tool == "set-event"      ? "a story event's name"
                                 : o.tool == "start-race"     ? "a story part's name"
                                                              : nullptr;
            if (!target) {
                error = "--tool takes autodetect-perks, set-event or start-race, not \"" + o.tool + "\"";
                return false;
            }
            // The target must follow the tool's name directly, so switches such as --fin-cs go
            // before --tool or after the target. It is read without value() so that the message
            // can say what kind of name is expected.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--tool " + o.tool + " needs " + target;
                return false;
            }
            o.toolTarget = args[++i];
        } else if (a == "--play") {
            o.toolPlay = true;
            // Only remembered here, because --tool may still come later on the command line; the
            // check after the loop decides.
            setEventSwitch = a;
        } else if (a == "--fin-cs") {
            o.toolFinCs = true;
            setEventSwitch = a;
        } else if (a == "--road-trip") {
            if (!value(v)) return false;
            if (!parseNumber(v, o.toolRoadTrip)) { error = "--road-trip takes a whole number, not \"" + v + "\""; return false; }
            setEventSwitch = a;
        } else if (a == "--main-menu") {
            o.mainMenu = true;
        } else if (a == "--place") {
            o.place = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
            if (o.scene.empty()) { error = "--scene takes a scene's name, not an empty name"; return false; }
        } else if (a == "--dump") {
            // An empty value is let through for --dump, --content, --input, --screenshot and
            // --shots: run() treats it as the option not being given.
            if (!value(o.dumpFile)) return false;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return false;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
            // An empty folder would look like no folder at all, and the story tools could then
            // rewrite the player's own save.
            if (o.dataDir.empty()) { error = "--data-dir takes a folder, not an empty name"; return false; }
        } else if (a == "--width" || a == "--height") {
            int n;
            if (!value(v)) return false;
            // One branch serves both sizes; a supplies the option's name for the message and picks
            // the field to set. Both ends of the range are allowed.
            if (!parseNumber(v, n) || n < 16 || n > 16384) { error = a + " takes a whole number of pixels in 16..16384, not \"" + v + "\""; return false; }
            (a == "--width" ? o.width : o.height) = n;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return false;
        } else if (a == "--shots") {
            if (!value(o.shotsDir)) return false;
        } else if (a == "--shot-every") {
            double s;
            if (!value(v)) return false;
            // Zero has to be refused: after a picture run() adds this interval until the next
            // moment lies ahead of the clock, which would never happen with a step of 0.
            if (!parseNumber(v, s) || !(s > 0.0)) { error = "--shot-every takes a number of seconds > 0, not \"" + v + "\""; return false; }
            o.shotEvery = s;
            // shotEvery has a default, so its value cannot tell whether the option was given; the
            // check after the loop needs this flag.
            shotEveryGiven = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // An explicit --frames is already a whole number that fits and overrides the length in
    // seconds. The check also covers runs that will open a window, as that is not known yet.
    if (!o.frames) {
        // Checked here, as a double, before the count becomes an integer: a huge --seconds or a
        // tiny --dt (also under the default length) would otherwise make a count no integer holds.
        const double seconds = o.seconds.value_or(kHeadlessSeconds);
        const double n = std::ceil(seconds / o.dt - 1e-9);
        // Written as a negated comparison on the double, so a quotient that overflows to infinity,
        // such as 1e308 s at a delta of 1e-10, is refused as well.
        if (!(n <= static_cast<double>(kMaxFrames))) {
            char buf[160];
            // The message names the default length when --seconds was not given, since a tiny --dt
            // alone can lead here.
            std::snprintf(buf, sizeof buf, "%s %g at --dt %g makes %g frames, more than a run can count (at most %lld)",
                          o.seconds ? "--seconds" : "the default run length of", seconds, static_cast<double>(o.dt), n,
                          static_cast<long long>(kMaxFrames));
            error = buf;
            return false;
        }
    }
    // Checked after the loop so that the order of options does not matter: "--fin-cs --tool
    // set-event NAME" passes, while "--tool start-race PART --play" is refused. With several such
    // switches the message names the last.
    if (!setEventSwitch.empty() && o.tool != "set-event") {
        error = setEventSwitch + " belongs to --tool set-event";
        return false;
    }
    // An interval without a folder would have no effect, so it is reported instead of ignored.
    if (shotEveryGiven && o.shotsDir.empty()) {
        error = "--shot-every needs --shots DIR";
        return false;
    }
    return true;
}

}  // namespace app
