#pragma once
// The duskrover command line.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;  // game seconds at time scale 1: frames = ceil(seconds / dt)
    float dt = 1.0f / 60.0f;        // headless frame delta
    std::uint64_t seed = 0;
    std::string scene;              // empty: the default scene
    std::string dumpFile;
    std::string contentDir;
    std::string dataDir;            // the data folder (saves, analytics, shared pictures); empty: see App
    bool checkContent = false;
    bool listKinds = false;
    bool help = false;
    // Front end.
    int width = 1280;               // window (or headless frame) size in pixels
    int height = 720;
    std::string inputFile;          // headless input script (JSON list of timed events)
    std::string screenshotFile;     // PNG of the last frame
    std::string shotsDir;           // PNGs every shotEvery game seconds
    double shotEvery = 1.0;
    bool stats = false;             // frame time split into logic, physics and drawing
    std::optional<float> fly;       // developer fly-through: the camera rides the road at this speed
    bool devBlasts = false;         // developer keys for blasts (debug.blast_hotkeys)
    bool devHotkeys = false;        // developer keys (debug.enable_hotkeys): Backspace knocks the enemy riders off dead
    bool devTruck = false;          // the truck once per road section (debug.truck_each_section)
    bool devNoTraffic = false;      // no cars on the road (debug.disable_traffic)
    std::vector<std::pair<std::string, int>> perks;  // developer: perk bonuses given at the ride's start
    int autopilotBikes = 0;         // developer company: computer riders on autopilot beside the hero
    bool autopilotHero = false;     // developer: the hero's bike follows a lane by itself
    bool logSound = false;          // a log line per sound started and per music change
    std::string aim;                // developer switch: the hero's aim point of this kind, again and again
    std::string task;               // developer: the catalogue task the first task point starts
    std::string event;              // developer: the story event the ride starts as (e.g. a race)
    std::string message;            // developer: a message preset shown over the hero once he rides
    bool logCombat = false;         // a log line per combat action started (debug.log_combat)
    bool logStory = false;          // a log line per change of the current story event, story save and load
    bool verbose = false;           // a window prints every log line on the terminal, not only warnings and errors
    std::string date;               // developer: the local date the game reads, as YYYY-MM-DD (empty: the device's)
    std::string analyticsLog;       // every analytics report appended here as a JSON line
    bool place = false;             // headless: start as the player's game does, at a place
    bool mainMenu = false;          // open on the main menu even where the run would start in the ride
    std::string ads = "fill";       // the rewarded-ads stand-in's outcome: fill, nofill, fail or early-close
    std::optional<double> devAdAt;  // developer: game seconds at which a rewarded advertisement is asked for
    // Statistics of the progress state set at the start, after the saved progress has loaded
    // (--stat NAME=VALUE, in order; a later one of the same name wins).
    std::vector<std::pair<std::string, float>> statValues;
    // An authoring tool run instead of the game (--tool NAME TARGET); empty: the game runs.
    std::string tool;
    std::string toolTarget;
    // --tool set-event's switches: --play (kept for the author, not used), --fin-cs (the event's
    // own cut-scene counts as watched), --road-trip N (the road trip it goes on with; below 1 the first).
    bool toolPlay = false;
    bool toolFinCs = false;
    int toolRoadTrip = 0;

    // Frames a headless run takes: --frames, else ceil(seconds / dt), with kHeadlessSeconds when
    // neither is given; `scriptEnd`, the last event of an --input script that plays once, makes
    // that default run last kHeadlessSeconds past it (at most kMaxFrames).
    std::int64_t headlessFrames(double scriptEnd = 0) const;
};

// How long a headless run without --frames or --seconds lasts, in game seconds (with an input
// script, past its last event).
inline constexpr double kHeadlessSeconds = 10.0;

// The most frames a run counts (a whole number a double still holds exactly).
inline constexpr std::int64_t kMaxFrames = std::int64_t{1} << 53;

// Parses argv. On a bad option returns false with a message in `error`.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* usageText();

}  // namespace app
