// Start-up as the game does it before its first frame: the shipped content loaded (files read
// and parsed on the loader's threads, assets and templates built), the game scene built and
// started, and its first frame stepped, which begins the first ride. The whole program's start
// (executable and libraries mapped, platform opened) adds to it; time that from outside with
// `duskrover --headless --frames 1`.
//
// Counters, read after the first frame: the heap in use, and what the process keeps resident
// once the first ride has given back what the start-up freed. They show what the start-up costs
// in memory and what a ride begins with.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <malloc.h>
#include <unistd.h>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Random.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMiB;
}

double heapInUseMiB() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / kMiB;
}

void BM_StartUp_ContentLoad(benchmark::State& state) {
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    for (auto _ : state) {
        auto content = std::make_unique<eng::Content>(eng::Content::defaultRoot());
        eng::Diagnostics diag;
        if (!content->load(diag)) state.SkipWithError("the shipped content does not load");
        state.PauseTiming();  // its release is not the start-up's
        content.reset();
        state.ResumeTiming();
    }
}

void BM_StartUp_GameSceneFirstFrame(benchmark::State& state) {
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    double heap = 0, resident = 0;
    for (auto _ : state) {
        auto content = std::make_unique<eng::Content>(eng::Content::defaultRoot());
        auto world = std::make_unique<eng::World>();
        eng::Random::seed(1);
        eng::Diagnostics diag;
        if (!content->load(diag)) state.SkipWithError("the shipped content does not load");
        world->setContent(content.get());
        world->loadSceneNow("game");
        world->step(1.0f / 60.0f);
        state.PauseTiming();
        heap = heapInUseMiB();
        resident = residentMiB();
        world.reset();
        content.reset();
        state.ResumeTiming();
    }
    state.counters["heap_MiB"] = heap;
    state.counters["resident_MiB"] = resident;
}

}  // namespace

BENCHMARK(BM_StartUp_ContentLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp_GameSceneFirstFrame)->Unit(benchmark::kMillisecond);
