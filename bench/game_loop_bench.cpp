// The whole game loop's input script played in-process as
//   duskrover --headless --scene first --seed 1 --date 2025-03-07 --ads fill
//             --input content/input/game_loop.json --log-story
// plays it (headless, nothing drawn, a fresh temporary data folder): from the language screen
// through the splash, the places, rides, road trips, the shop, the roulette and the daily.
// Every frame's heap allocations are counted and put under the frame's phase: the interface's
// current screen group while the game scene runs ("game" is the ride), else the scene's name.
// A ride is a run of frames on the "game" screen; its first 120 frames (the road, the pools and
// the riders settling in) are left out of the steady figure. Reports only: the target for a
// steady ride frame is no allocation at all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Options.h"
#include "app/RunDataFolder.h"
#include "app/ScreenSizeFeed.h"
#include "bench/support/alloc_counter.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/TemporaryDataFolder.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/services/Ads.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/local_date.h"
#include "game/story/s_main.h"
#include "game/ui/nui.h"

namespace {

// The run's command line, read by the front end's own parser.
const std::vector<std::string> kLoopArgs = {"--headless", "--scene", "first", "--seed", "1", "--date", "2025-03-07",
                                            "--ads", "fill", "--input", "content/input/game_loop.json", "--log-story"};
// Frames at the start of each ride that are not yet steady.
constexpr long long kRideSettleFrames = 120;

// The global switches the run sets, put back when it ends (later benchmarks in the process start clean).
struct loop_run_scope {
    eng::RewardedAds::Settings ads = eng::RewardedAds::defaults();
    bool urls = eng::Device::urlRecording();
    bool story = s_main::log_story;
    std::optional<local_date::date> date = local_date::fixed();
    ~loop_run_scope() {
        eng::RewardedAds::defaults() = ads;
        eng::Device::setUrlRecording(urls);
        s_main::log_story = story;
        local_date::fix(date);
    }
};

// The frame's phase: the screen group of the running game scene, else "scene " and the scene's
// name (the first scene, built at start-up rather than switched to, by the name it was started by).
std::string phase_of(const eng::World& world, const std::string& first_scene) {
    if (const nui* ui = G::get(&G::NUI); ui && !ui->cur_group.empty()) return ui->cur_group;
    return "scene " + (world.sceneName().empty() ? first_scene : world.sceneName());
}

void BM_game_loop_allocations(benchmark::State& state) {
    app::Options opt;
    std::string error;
    if (!app::parseOptions(kLoopArgs, opt, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    opt.inputFile = (eng::Content::defaultRoot() / "input" / "game_loop.json").string();
    eng::Log::setMinimumLevel(eng::LogLevel::Error);

    std::map<std::string, bench::frame_allocations> phases;
    bench::frame_allocations steady_ride;
    std::vector<std::pair<std::int64_t, long long>> steady_allocating;  // frame, allocations
    long long rides = 0;
    std::int64_t frames = 0;
    const bool tracing = bench::tracing_requested();
    // DUSKROVER_ALLOC_TRACE_FRAME=N narrows the trace to the steady frame N (a frame of the list below).
    const char* trace_frame_text = std::getenv("DUSKROVER_ALLOC_TRACE_FRAME");
    const std::int64_t trace_frame = trace_frame_text && *trace_frame_text ? std::atoll(trace_frame_text) : -1;
    for (auto _ : state) {
        loop_run_scope scope;
        auto script = std::make_unique<eng::InputScript>();
        if (!script->load(opt.inputFile, error, opt.dt)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const double script_end = script->repeats() ? 0.0 : script->lastTime(opt.dt);
        frames = opt.headlessFrames(script_end);

        s_main::log_story = opt.logStory;
        local_date::fix(local_date::parse_iso(opt.date));
        eng::PlatformOptions po;
        po.headless = true;
        po.quiet = true;
        po.width = opt.width;
        po.height = opt.height;
        po.offscreenContext = false;
        eng::Platform platform(po);
        eng::Input::reset();
        eng::Device::setUrlRecording(true);
        // A fresh folder: the loop starts as a first run of the game, whatever other benchmarks saved.
        eng::TemporaryDataFolder fresh;
        app::RunDataFolder data(fresh.path(), false);
        eng::Device::lockFolder(eng::Device::dataPath());

        eng::Content content{eng::Content::defaultRoot()};
        eng::Diagnostics diag;
        if (!content.load(diag)) {
            state.SkipWithError("the content does not load");
            return;
        }
        eng::Random::seed(opt.seed);
        eng::World world;
        world.setContent(&content);
        {
            eng::RewardedAds::Settings& ads = eng::RewardedAds::defaults();
            ads.simulateNoFill = opt.ads == "nofill";
            ads.simulateShowFailure = opt.ads == "fail";
            ads.closeEarly = opt.ads == "early-close";
            ads.autoClose = true;
        }
        world.system<eng::InputSystem>().setScript(std::move(script));
        world.system<app::ScreenSizeFeed>();
        world.beginLoad();
        if (!content.buildScene(opt.scene, world, diag)) {
            state.SkipWithError("the first scene does not build");
            return;
        }
        world.endLoad();

        // The game scene loaded from the splash is the player's game: straight to its place.
        const G* configured = nullptr;
        auto configure_game_start = [&] {
            if (G::AME == configured) return;
            configured = G::AME;
            if (debug* dbg = G::get(&G::DBG)) {
                dbg->skip_main_menu = true;
                dbg->free_ride = false;
            }
        };

        phases.clear();
        steady_ride = {};
        steady_allocating.clear();
        rides = 0;
        long long ride_frame = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (std::int64_t f = 0; f < frames; ++f) {
            const std::string phase = phase_of(world, opt.scene);
            const bool riding = phase == "game";
            if (riding) rides += ride_frame == 0;
            ride_frame = riding ? ride_frame + 1 : 0;
            // A steady ride frame counts for its phase and for the steady figure (counting nests:
            // the outer count sees exactly the inner one's allocations).
            bench::frame_allocations& counted = phases[phase];
            auto step = [&] { world.step(opt.dt); };
            if (riding && ride_frame > kRideSettleFrames) {
                const long long before = steady_ride.total;
                bench::trace_allocations(tracing && (trace_frame < 0 || trace_frame == f));
                steady_ride.frame([&] { counted.frame(step); });
                bench::trace_allocations(false);
                if (steady_ride.total > before) steady_allocating.push_back({f, steady_ride.total - before});
            } else {
                counted.frame(step);
            }
            configure_game_start();
        }
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        world.clearScene();
    }

    std::string worst_name;
    const bench::frame_allocations* worst = nullptr;
    for (const auto& [name, p] : phases)
        if (!worst || p.per_frame() > worst->per_frame()) worst_name = name, worst = &p;
    steady_ride.report(state);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["rides"] = static_cast<double>(rides);
    state.counters["steady_ride_frames"] = static_cast<double>(steady_ride.frames);
    state.counters["worst_phase_allocs_per_frame"] = worst ? worst->per_frame() : 0.0;
    state.SetLabel("worst phase: " + (worst ? worst_name : std::string("none")));
    // The whole account, phase by phase, for whoever hunts the allocations down.
    std::fprintf(stderr, "game loop: %lld steady ride frames in %lld rides, %.2f allocations per frame (worst %lld)\n",
                 steady_ride.frames, rides, steady_ride.per_frame(), steady_ride.worst);
    for (const auto& [name, p] : phases)
        std::fprintf(stderr, "  %-28s %7lld frames %10lld allocations %9.2f per frame, worst %lld, %lld allocating\n",
                     name.c_str(), p.frames, p.total, p.per_frame(), p.worst, p.allocating);
    std::fprintf(stderr, "  steady ride frames that allocated (frame:allocations):");
    for (const auto& [f, made] : steady_allocating) std::fprintf(stderr, " %lld:%lld", static_cast<long long>(f), made);
    std::fprintf(stderr, "\n");
    if (tracing) bench::print_traced_allocations();
}
BENCHMARK(BM_game_loop_allocations)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
