// From the splash's load of the game scene to the motel's screen shown, headless: the game
// scene built and started, the player's game sent to its place (as the app does for a game
// reached through the first screens), and the arrival ridden frame by frame until the place's
// screen (its menu, or its first visit's cut-scene) is up. Target 1.5 s or less of wall time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/ui/nui.h"

namespace {

void BM_splash_to_motel_menu(benchmark::State& state) {
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    eng::Content content{eng::Content::defaultRoot()};
    eng::Diagnostics diag;
    content.load(diag);
    int frames = 0;
    bool reached = false;
    for (auto _ : state) {
        eng::Random::seed(1);
        eng::World world;
        world.setContent(&content);
        const auto t0 = std::chrono::steady_clock::now();
        world.loadSceneNow("game");
        if (debug* dbg = G::get(&G::DBG)) {
            dbg->skip_main_menu = true;
            dbg->free_ride = false;
        }
        reached = false;
        for (frames = 0; frames < 60 * 30 && !reached; ++frames) {
            world.step(1.0f / 60.0f);
            const nui* ui = G::get(&G::NUI);
            reached = ui && (ui->cur_group == "special_place" || ui->cur_group == "special_place_cutscene");
        }
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        world.clearScene();
    }
    if (!reached) state.SkipWithError("the motel's screen never showed");
    state.counters["frames"] = frames;
    state.counters["game_s"] = frames / 60.0;
}
BENCHMARK(BM_splash_to_motel_menu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
