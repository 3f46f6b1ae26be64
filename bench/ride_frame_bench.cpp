// A frame of a running ride: the game scene, headless and without drawing, with the camera
// flying along the road as `duskrover --headless --fly 30` does. Reports the logic time of a
// steady frame and the heap allocations it makes (counted by bench/support/alloc_counter: the global
// operator new, which also serves Bullet's fresh blocks; the target is none).
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/time/Random.h"
#include "game/world/dev_fly_camera.h"


namespace {

// The game scene as the front end starts it headless with no picture asked for.
struct headless_ride {
    eng::Content content{eng::Content::defaultRoot()};
    eng::Platform platform{[] {
        eng::PlatformOptions po;
        po.headless = true;
        po.quiet = true;
        po.offscreenContext = false;
        return po;
    }()};
    eng::World world;

    explicit headless_ride(float speed) {
        eng::Log::setMinimumLevel(eng::LogLevel::Error);
        eng::Input::reset();
        eng::Random::seed(0);
        eng::Diagnostics diag;
        content.load(diag);
        world.setContent(&content);
        world.system<eng::InputSystem>();
        world.system<eng::Renderer>();
        world.beginLoad();
        content.buildScene("game", world, diag);
        world.endLoad();
        world.createObject("dev_fly")->addComponent<dev_fly_camera>()->speed = speed;
    }
    void step() { world.step(1.0f / 60.0f); }
};

// Each iteration is one frame of the ride after `warmup` frames (start-up, the first road parts
// and the first pool fills are behind it); new road parts and atmosphere changes come as they
// come. Counters: allocations per frame, in the worst frame, the frames that allocated, and how
// many of all the allocations were fresh blocks for Bullet. With `finger`, a finger is held on the
// road through the measured frames (the interface asks each frame whether it is over a button).
void BM_ride_frame(benchmark::State& state, int warmup, bool finger) {
    headless_ride ride(30.0f);
    for (int i = 0; i < warmup; ++i) ride.step();
    if (finger) {
        eng::Input::queue(eng::InputEvent::touch(1, eng::TouchPhase::Began, {100, 100}));
        ride.step();
    }
    long long frames = 0, allocations = 0, worst = 0, allocating = 0;
    const long long bulletBefore = bench::bullet_allocations();
    for (auto _ : state) {
        long long before = bench::allocations();
        bench::count_allocations(true);
        ride.step();
        bench::count_allocations(false);
        long long made = bench::allocations() - before;
        allocations += made;
        worst = std::max(worst, made);
        allocating += made > 0;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_worst_frame"] = static_cast<double>(worst);
    state.counters["frames_allocating"] = static_cast<double>(allocating);
    state.counters["bullet_allocs"] = static_cast<double>(bench::bullet_allocations() - bulletBefore);
}
// The steady part of a 600-frame fly-through (its first two seconds are start-up), and a long
// ride after it: 100 seconds, with roads, themes and weather the first ten seconds had not shown.
BENCHMARK_CAPTURE(BM_ride_frame, frames_120_to_600, 120, false)->Unit(benchmark::kMicrosecond)->Iterations(480);
BENCHMARK_CAPTURE(BM_ride_frame, frames_600_to_6600, 600, false)->Unit(benchmark::kMicrosecond)->Iterations(6000);
BENCHMARK_CAPTURE(BM_ride_frame, held_finger_frames_120_to_600, 120, true)->Unit(benchmark::kMicrosecond)->Iterations(480);

}  // namespace
