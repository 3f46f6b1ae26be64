#include "app/App.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <memory>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/RunDataFolder.h"
#include "app/RunLog.h"
#include "app/ScreenSizeFeed.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/dev_perks.h"
#include "game/services/ad_pur_holder.h"
#include "game/shop/coinprice.h"
#include "game/ui/dev_message.h"
#include "game/ui/message_window.h"
#include "game/tasks/combat_script_check.h"
#include "game/screens/cutscene/cutscene_script_check.h"
#include "game/story/game_event_reporters.h"
#include "game/story/event_controller.h"
#include "game/core/local_date.h"
#include "game/story/s_event.h"
#include "game/story/s_event_race.h"
#include "game/world/road.h"
#include "game/world/roads_group.h"
#include "game/story/s_roadtrip.h"
#include "game/story/legacy/story_tools.h"
#include "game/story/roadtrip_rules_tool.h"
#include "game/story/s_main.h"
#include "game/story/story_dump.h"
#include "game/world/coin.h"
#include "game/tasks/task_controller.h"
#include "engine/audio/AudioPlayReport.h"
#include "game/player/dev_autopilot_riders.h"
#include "game/enemies/dev_aim_points.h"
#include "game/world/dev_fly_camera.h"
#include "engine/content/Content.h"
#include "engine/content/KindList.h"
#include "engine/content/WorldDump.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/time/Random.h"

namespace app {

namespace {

// A race started by name has not been laid out by the place menu: its first part starts on a
// racing start road of its roads group, and comes back to it once per lap (its road trip's
// last-part rule repeats the trip).
// The story's race template is generated as the place menu would offer it (its log line with
// --log-story names laps, parts and bikes).
void prepare_dev_race(s_event& ev) {
    if (s_main* story = G::get(&G::STORY); story && ev.is_race() && story->race_template == &ev) {
        if (ev.is_race()->generate_race()) ev.seed_btn_prepare(0);
        return;
    }
    s_roadtrip* rt = ev.is_race() ? ev.get_cur_roadtrip() : nullptr;
    if (!rt || rt->parts.empty()) return;
    roads_group* group = rt->use_roads_group;
    if (!group)
        if (s_main* story = G::get(&G::STORY)) group = story->all_roads;
    if (road* start = group ? group->GETracing_start_road() : nullptr) rt->parts[0].road_ = start;
}

}  // namespace

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

void printErrors(const eng::Diagnostics& diag) {
    for (const auto& e : diag.errors()) std::fprintf(stderr, "%s\n", e.c_str());
}

void printWarnings(const eng::Diagnostics& diag) {
    for (const auto& w : diag.warnings()) std::fprintf(stderr, "warning: %s\n", w.c_str());
}

// Notes the moment the fixed steps (physics) of a frame are over: the input phase comes next.
class PhaseProbe : public eng::WorldSystem {
public:
    explicit PhaseProbe(eng::World&) {}
    void input(eng::World&) override { fixedDone = eng::Platform::current() ? eng::Platform::current()->now() : 0.0; }
    double fixedDone = 0.0;
};

// Milliseconds per frame, split into logic, fixed steps (physics) and drawing, and the frames
// per second the loop ran at (from the wall time of whole frames, presenting and waiting included).
class FrameStats {
public:
    void add(double total, double physics, double drawing, double wall) {
        ++frames_;
        total_ += total;
        wall_ += wall;
        physics_ += physics;
        drawing_ += drawing;
        worst_ = std::max(worst_, total);
    }
    void print(const char* label) const {
        if (frames_ == 0) return;
        double n = static_cast<double>(frames_);
        double logic = std::max(0.0, total_ - physics_ - drawing_);
        std::printf("stats (%s): %lld frames, %.1f FPS, %.2f ms per frame (logic %.2f, physics %.2f, drawing %.2f), worst %.2f ms\n",
                    label, static_cast<long long>(frames_), wall_ > 0 ? n / wall_ : 0.0, total_ / n * 1e3, logic / n * 1e3,
                    physics_ / n * 1e3, drawing_ / n * 1e3, worst_ * 1e3);
        std::fflush(stdout);
    }
    void reset() { *this = FrameStats{}; }

private:
    std::int64_t frames_ = 0;
    double total_ = 0, physics_ = 0, drawing_ = 0, worst_ = 0, wall_ = 0;
};

bool writeFrame(const eng::Renderer& renderer, const std::string& path) {
    eng::PixelImage img = renderer.readFrame();
    if (img.empty()) return false;
    return eng::Device::writePng(path, img.width, img.height, img.rgba);
}

// The scene a run starts unless --scene names another; content without it is broken.
constexpr const char* kGameScene = "game";
// The scene the player's game starts from in a window: the language screen, then the splash.
constexpr const char* kFirstScene = "first";

// A window opens on the first scene unless the command line asks for something the game scene
// must have from its first frame (a developer start, statistics, the menu, a place).
bool starts_from_first_scene(const Options& opt, bool windowed) {
    return windowed && opt.scene.empty() && opt.task.empty() && opt.event.empty() && !opt.fly && opt.statValues.empty() &&
           opt.message.empty() && opt.perks.empty() && opt.autopilotBikes == 0 && !opt.autopilotHero && opt.aim.empty() &&
           !opt.devAdAt && !opt.mainMenu && !opt.place && !opt.devBlasts && !opt.devHotkeys && !opt.devTruck &&
           !opt.devNoTraffic && !opt.logCombat;
}

// The command line's developer switches on a game scene's debug object.
void apply_developer_switches(debug& dbg, const Options& opt) {
    if (opt.devBlasts) dbg.blast_hotkeys = true;
    if (opt.devTruck) dbg.truck_each_section = true;
    if (opt.devNoTraffic) dbg.disable_traffic = true;
    if (opt.logCombat) dbg.log_combat = true;
}

void requireGameScene(const eng::Content& content, eng::Diagnostics& diag) {
    if (!content.hasScene(kGameScene))
        diag.error((content.root() / "scenes" / (std::string(kGameScene) + ".json")).string(), "", "",
                   "missing: the game's own scene (the engine demo runs only with --scene demo)");
}
}  // namespace

int run(const std::vector<std::string>& args) {
    eng::shareOneHeap();
    Options opt;
    std::string error;
    if (!parseOptions(args, opt, error)) {
        std::fprintf(stderr, "duskrover: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (opt.listKinds) {
        std::fputs(eng::describeKinds().c_str(), stdout);
        return 0;
    }

    eng::Content content(opt.contentDir.empty() ? eng::Content::defaultRoot() : std::filesystem::path(opt.contentDir));
    eng::Diagnostics diag;
    if (opt.checkContent) {
        bool ok = content.checkAll(diag);
        requireGameScene(content, diag);
        check_combat_scripts(content, diag);
        check_cutscene_scripts(content, diag);
        if (ok) game_events::check_game_event_reporters(content, diag);
        check_coin_prices(content, diag);
        ok = ok && diag.count() == 0;
        printErrors(diag);
        printWarnings(diag);
        if (!ok) {
            std::fprintf(stderr, "content check: %zu error(s)\n", diag.count());
            return 2;
        }
        if (diag.warnings().empty()) std::printf("content check: ok (%zu scenes)\n", content.sceneNames().size());
        else
            std::printf("content check: ok (%zu scenes), %zu warning(s)\n", content.sceneNames().size(), diag.warnings().size());
        return 0;
    }
    if (!content.load(diag)) {
        printErrors(diag);
        return 2;
    }

    if (opt.scene.empty()) {
        requireGameScene(content, diag);
        if (diag.count() > 0) {
            printErrors(diag);
            return 2;
        }
    }
    std::string scene = opt.scene.empty() ? kGameScene : opt.scene;
    if (!content.hasScene(scene)) {
        std::fprintf(stderr, "duskrover: no scene \"%s\" in %s\n", scene.c_str(), content.root().string().c_str());
        return 2;
    }

    // An authoring tool works on the content and the built scene; no platform, ride or data folder.
    if (opt.tool == "autodetect-perks") {
        std::vector<std::string> perks;
        if (!roadtrip_rules_tool::autodetect_perks(content, scene, opt.toolTarget, perks, error)) {
            std::fprintf(stderr, "duskrover: --tool autodetect-perks: %s\n", error.c_str());
            return 2;
        }
        std::string line = opt.toolTarget + " _perks_in_roll:";
        for (const std::string& perk : perks) line += " " + perk;
        if (perks.empty()) line += " (empty: the roulette offers every perk)";
        std::printf("%s\n", line.c_str());
        return 0;
    }
    // The story tools rewrite the save of the data folder: the named one, else the one a window
    // would use (the player's own), since setting the player's story is what an author runs them for.
    if (opt.tool == "set-event" || opt.tool == "start-race") {
        RunDataFolder data(opt.dataDir, true);
        std::vector<std::string> written, notes;
        const story_tools::outcome done = opt.tool == "set-event"
                            ? story_tools::set_event(content, scene, opt.toolTarget, opt.toolPlay, opt.toolFinCs,
                                                     opt.toolRoadTrip, written, notes, error)
                            : story_tools::start_race(content, scene, opt.toolTarget, written, notes, error);
        if (done != story_tools::outcome::done) {
            std::fprintf(stderr, "duskrover: --tool %s: %s\n", opt.tool.c_str(), error.c_str());
            return done == story_tools::outcome::write_failed ? 1 : 2;
        }
        std::printf("%s %s: wrote %zu keys to %s\n", opt.tool.c_str(), opt.toolTarget.c_str(), written.size(),
                    eng::Device::dataPath().c_str());
        for (const std::string& line : written) std::printf("  %s\n", line.c_str());
        for (const std::string& note : notes) std::printf("note: %s\n", note.c_str());
        return 0;
    }

    // The developer's first task must be a task of the content, known before anything starts.
    if (!opt.task.empty() && !content.asset<task>(opt.task)) {
        std::fprintf(stderr, "duskrover: --task: no task \"%s\" in %s\n", opt.task.c_str(), content.root().string().c_str());
        return 2;
    }

    // The developer's event must be an event of the content, known before anything starts.
    s_event* dev_event = opt.event.empty() ? nullptr : content.asset<s_event>(opt.event);
    if (!opt.event.empty() && !dev_event) {
        std::fprintf(stderr, "duskrover: --event: no event \"%s\" in %s\n", opt.event.c_str(), content.root().string().c_str());
        return 2;
    }

    // The developer's message must be a message preset of the content, known before anything starts.
    if (!opt.message.empty() && !content.asset<message_window>(opt.message)) {
        std::fprintf(stderr, "duskrover: --message: no message preset \"%s\" in %s\n", opt.message.c_str(),
                     content.root().string().c_str());
        return 2;
    }

    // The input script is checked before anything starts.
    std::unique_ptr<eng::InputScript> script;
    if (!opt.inputFile.empty()) {
        script = std::make_unique<eng::InputScript>();
        std::string why;
        if (!script->load(opt.inputFile, why, opt.dt)) {
            std::fprintf(stderr, "duskrover: %s\n", why.c_str());
            return 2;
        }
    }

    // A write past the file-size limit fails like any failed write instead of ending the run.
    eng::Device::ignoreFileSizeSignal();
    eng::AudioPlayReport::setEnabled(opt.logSound);
    s_main::log_story = opt.logStory;
    local_date::fix(opt.date.empty() ? std::nullopt : local_date::parse_iso(opt.date));

    // Without a window only the pictures asked for are drawn: with none asked for, no GL
    // context is opened at all.
    const bool wantPictures = !opt.screenshotFile.empty() || !opt.shotsDir.empty();
    eng::PlatformOptions po;
    po.headless = opt.headless;
    po.width = opt.width;
    po.height = opt.height;
    po.offscreenContext = wantPictures;
    // Lines wait from here until it is known whether a window opened (see RunLog).
    RunLog runLog;
    eng::Platform platform(po);
    eng::Input::reset();

    // A run without a window opens no browser: a link a button opens is logged and written down.
    struct UrlRecordingScope {
        bool saved = eng::Device::urlRecording();
        ~UrlRecordingScope() { eng::Device::setUrlRecording(saved); }
    } urlRun;
    eng::Device::setUrlRecording(!platform.windowed());

    // Known once the platform says whether a window opened; declared before the world, so that
    // the world's last writes (the save store's flush) land in it before a temporary one goes.
    RunDataFolder data(opt.dataDir, platform.windowed());
    if (!data.ok()) {
        std::fprintf(stderr, "duskrover: %s\n", data.error().c_str());
        return 1;
    }
    // One copy of the game writes to the data folder at a time (two would cut each other's save
    // short); this copy holds it for the whole run, or plays on without saving (lockFolder says so).
    const eng::Device::FolderLock lock = eng::Device::lockFolder(eng::Device::dataPath());
    // The log file goes beside the save, in a folder that is kept, and only for the copy that
    // holds it (another copy's log stays whole).
    runLog.route(opt, platform.windowed(), eng::Device::dataPath(),
                 !data.temporary() && lock == eng::Device::FolderLock::Held);

    if (starts_from_first_scene(opt, platform.windowed()) && content.hasScene(kFirstScene)) scene = kFirstScene;

    eng::Random::seed(opt.seed);
    eng::World world;
    world.setContent(&content);
    // --analytics-log: every report also goes to the file, timed by the game clock; the recorder's
    // settings end with the run (declared after the world, so undone before it goes).
    struct AnalyticsRunScope {
        ~AnalyticsRunScope() {
            eng::Analytics::setLogFile("");
            eng::Analytics::setClock(nullptr);
            eng::Analytics::setKey("");
        }
    } analyticsRun;
    if (!opt.analyticsLog.empty()) {
        eng::Analytics::setLogFile(opt.analyticsLog);
        eng::Analytics::setClock([&world] { return world.clock().unscaledTime; });
    }
    // --ads: what the rewarded-ads stand-in does with every ad the game loads; without a window
    // nobody presses the close button, so a watched ad closes by itself. Undone with the run.
    struct AdsRunScope {
        eng::RewardedAds::Settings saved = eng::RewardedAds::defaults();
        ~AdsRunScope() { eng::RewardedAds::defaults() = saved; }
    } adsRun;
    {
        eng::RewardedAds::Settings& ads = eng::RewardedAds::defaults();
        ads.simulateNoFill = opt.ads == "nofill";
        ads.simulateShowFailure = opt.ads == "fail";
        ads.closeEarly = opt.ads == "early-close";
        ads.autoClose = !platform.windowed();
    }
    auto& probe = world.system<PhaseProbe>();
    auto& input = world.system<eng::InputSystem>();
    // A script that plays once sets the default length: the run goes on until it is played.
    const double scriptEnd = script && !script->repeats() ? script->lastTime(opt.dt) : 0.0;
    if (script) input.setScript(std::move(script));
    world.system<ScreenSizeFeed>();
    auto& renderer = world.system<eng::Renderer>();
    renderer.setFinishFrames(opt.stats);
    if (wantPictures && !platform.canDraw())
        eng::Log::warning("no GL context: no pictures will be written (" + platform.fallbackReason() + ")");
    // The scene is built whole and checked before any of its callbacks run.
    world.beginLoad();
    bool built = content.buildScene(scene, world, diag);
    if (!built) {
        printErrors(diag);
        return 2;
    }
    world.endLoad();
    if (!world.startupFailures().empty()) {
        std::fprintf(stderr, "duskrover: scene \"%s\" cannot start: %s\n", scene.c_str(), world.startupFailures().front().c_str());
        return 2;
    }
    // --stat: over the progress the hub has just loaded, before the first frame; only the game's
    // own saves (a purchase, a finish) ever write it.
    if (!opt.statValues.empty()) {
        game_state* state = G::get(&G::GSTATE);
        for (const auto& [name, count] : opt.statValues) {
            if (!state || !state->get_stat(name)) {
                std::fprintf(stderr, "duskrover: --stat: the progress state has no statistic \"%s\"\n", name.c_str());
                return 2;
            }
            state->set_stat_count(name, count);
        }
    }
    if (opt.fly) world.createObject("dev_fly")->addComponent<dev_fly_camera>()->speed = *opt.fly;
    // The story's cursor as loaded: the current part and event, its label and rewards.
    if (opt.logStory)
        if (s_main* story = G::get(&G::STORY)) story->get_cur_event();
    // A window opens on the main menu; a headless run (tests, scripts, pictures) and a developer
    // start of a task, an event or the fly-through begin in the ride, unless --main-menu asks.
    const bool straight_to_ride = !platform.windowed() || !opt.task.empty() || !opt.event.empty() || opt.fly;
    // The player's game (a window, or --place headless) goes to a place; other headless runs and
    // the developer's task, event and fly-through ride the road freely instead.
    const bool developer_ride = !opt.task.empty() || !opt.event.empty() || opt.fly;
    const bool free_ride = developer_ride || (!platform.windowed() && !opt.place);
    // A game scene loaded later (from the splash, after clearing progress) starts as this run's
    // first one does; reached through the first screens it is the player's game, at a place.
    const bool started_in_game = G::AME != nullptr;
    // Every game scene of the run gets the developer switches, the first one and one loaded
    // later (from the splash, after clearing progress) alike; they are set before its first
    // frame, except the hot keys, which the debug object clears when it starts: they wait for
    // the end of that frame.
    const G* configured_hub = nullptr;
    const G* hotkeys_hub = nullptr;
    auto configure_game_start = [&] {
        if (G::AME == configured_hub) return;
        configured_hub = G::AME;  // none while another scene runs, so a new hub is always seen
        if (debug* dbg = G::get(&G::DBG)) {
            dbg->skip_main_menu = straight_to_ride && !opt.mainMenu;
            dbg->free_ride = started_in_game ? free_ride : developer_ride;
            apply_developer_switches(*dbg, opt);
            if (opt.devHotkeys) hotkeys_hub = configured_hub;
        }
    };
    auto arm_hotkeys = [&] {
        if (!hotkeys_hub) return;
        if (hotkeys_hub == G::AME)
            if (debug* dbg = G::get(&G::DBG)) dbg->enable_hotkeys = true;
        hotkeys_hub = nullptr;
    };
    configure_game_start();
    if (task* first = opt.task.empty() ? nullptr : content.asset<task>(opt.task)) {
        // A task asset outside the scene's catalogue joins it, as a start by asset does.
        task_controller* TASK = G::get(&G::TASK);
        if (TASK && !TASK->task_from_list(opt.task)) TASK->tasks_list.push_back(first);
        if (debug* dbg = G::get(&G::DBG)) dbg->first_task = opt.task;
    }
    if (!opt.message.empty())
        world.createObject("dev_message")->addComponent<dev_message>()->preset = opt.message;
    if (!opt.perks.empty()) {
        dev_perks* perks = world.createObject("dev_perks")->addComponent<dev_perks>();
        for (const auto& [name, count] : opt.perks) perks->perks.push_back({name, count});
    }
    if (opt.autopilotBikes > 0 || opt.autopilotHero) {
        auto* company = world.createObject("dev_autopilot_riders")->addComponent<dev_autopilot_riders>();
        company->count = opt.autopilotBikes;
        company->hero_too = opt.autopilotHero;
    }
    if (!opt.aim.empty()) world.createObject("dev_aim")->addComponent<dev_aim_points>()->kind = opt.aim;

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const bool windowed = platform.windowed();
    // A window runs --seconds by its clock (checked in the loop), not by a frame count.
    const std::int64_t frames = windowed && !opt.frames ? -1 : opt.headlessFrames(scriptEnd);
    int exitCode = 0;
    eng::Application::reset();
    bool shotFailed = false;
    double nextShot = opt.shotEvery;
    std::int64_t f = 0;
    bool devAdAsked = false;
    if (!windowed) {
        // The frames a picture is taken of: each --shots moment, and the last frame for
        // --screenshot (a headless run always has a set end).
        renderer.setFrameFilter([&] {
            if (!opt.screenshotFile.empty() && f + 1 == frames) return true;
            return !opt.shotsDir.empty() && world.clock().time + 1e-9 >= nextShot;
        });
    }
    FrameStats periodStats, runStats;
    double nextStatsPrint = platform.now() + 5.0;
    double frameStart = platform.now();
    platform.takeFrameDelta();
    for (; (frames < 0 || f < frames) && !g_stop; ++f) {
        // A window runs in real time; headless runs take the fixed delta.
        float delta = opt.dt;
        if (windowed) {
            platform.pollEvents();
            if (platform.quitRequested()) break;
            if (auto focus = platform.takeFocusChange()) world.applicationFocus(*focus);
            if (auto paused = platform.takePauseChange()) world.applicationPause(*paused);
            delta = platform.takeFrameDelta();
        }
        const double t0 = platform.now();
        probe.fixedDone = t0;
        world.step(delta);
        arm_hotkeys();
        configure_game_start();
        if (eng::Application::quitRequested()) {
            eng::Log::info("the game asked to quit");
            break;
        }
        // The developer's event starts once the game's own start-up ride has begun.
        if (f == 0 && dev_event)
            if (event_controller* EV = G::get(&G::EVENT)) {
                prepare_dev_race(*dev_event);
                EV->start_event(dev_event);
            }
        // The developer's rewarded advertisement, once its moment of game time has come.
        if (opt.devAdAt && !devAdAsked && world.clock().time + 1e-9 >= *opt.devAdAt)
            if (ad_pur_holder* ads = G::get(&G::ADPUR)) {
                ads->ad_reward([] { eng::Log::info("dev advertisement: reward granted"); }, "dev");
                devAdAsked = true;
            }
        const double t1 = platform.now();
        if (windowed) {
            platform.swapBuffers();
            platform.limitFrameRate();
        }
        if (opt.stats) {
            double physics = std::max(0.0, probe.fixedDone - t0), drawing = renderer.lastRenderSeconds();
            const double frameEnd = platform.now();
            periodStats.add(t1 - t0, physics, drawing, frameEnd - frameStart);
            runStats.add(t1 - t0, physics, drawing, frameEnd - frameStart);
            frameStart = frameEnd;
            if (t1 >= nextStatsPrint) {
                periodStats.print("last 5 s");
                periodStats.reset();
                nextStatsPrint = t1 + 5.0;
            }
        }
        if (!opt.shotsDir.empty() && platform.canDraw() && world.clock().time + 1e-9 >= nextShot) {
            char name[32];
            std::snprintf(name, sizeof name, "shot_%06lld.png", static_cast<long long>(world.clock().frameCount));
            std::string path = (std::filesystem::path(opt.shotsDir) / name).string();
            if (!writeFrame(renderer, path) && !shotFailed) {
                std::fprintf(stderr, "duskrover: cannot write %s\n", path.c_str());
                shotFailed = true;
                exitCode = 1;
            }
            while (world.clock().time + 1e-9 >= nextShot) nextShot += opt.shotEvery;
        }
        if (windowed && opt.seconds && !opt.frames && world.clock().time + 1e-9 >= *opt.seconds) break;
    }
    if (opt.stats) runStats.print("whole run");
    if (opt.logSound) eng::Log::info(eng::LogTopic::Sound, eng::AudioPlayReport::summary());
    // The account of what plays ends with the run (a later run in the same process asks afresh).
    eng::AudioPlayReport::setEnabled(false);
    if (!opt.screenshotFile.empty()) {
        if (!platform.canDraw()) {
            std::fprintf(stderr, "duskrover: no GL context, %s not written\n", opt.screenshotFile.c_str());
            exitCode = 1;
        } else if (!writeFrame(renderer, opt.screenshotFile)) {
            std::fprintf(stderr, "duskrover: cannot write %s\n", opt.screenshotFile.c_str());
            exitCode = 1;
        }
    }

    if (!opt.dumpFile.empty()) {
        std::ofstream out(opt.dumpFile);
        // Coins left behind write their turn only when asked: the dump shows them turned.
        for (coin* c : world.findComponents<coin>(true)) c->settle();
        nlohmann::ordered_json dump = eng::dumpWorld(world);
        // The story is shared assets, not scene objects: its cursor gets a section of its own.
        if (const s_main* story = G::get(&G::STORY)) dump["story"] = dump_story(*story);
        out << dump.dump(1) << "\n";
        if (!out) {
            std::fprintf(stderr, "duskrover: cannot write %s\n", opt.dumpFile.c_str());
            return 1;
        }
    }
    return exitCode;
}

}  // namespace app
