// Costs of the object model and the content loader.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "bench/support/alloc_counter.h"
#include "bench/support/content_5mb.h"
#include "engine/content/Content.h"
#include "engine/content/Registration.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace {

class BenchTicker : public eng::Behaviour {
public:
    float value = 0;
    template <class V> void fields(V& v) { v("value", value); }
    void update() override { value += eng::Time::deltaTime(); }
};

// A listener bound in data: each call adds one.
class BenchListener : public eng::Behaviour {
public:
    int calls = 0;
    template <class V> void fields(V&) {}
    template <class M> static void methods(M& m) { m("count_the_call_of_this_listener", &BenchListener::count); }
    void count() { ++calls; }
};

class BenchLink : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> other;
    eng::Ref<eng::Transform> anchor;
    float speed = 1;
    std::vector<eng::Vec3> points;
    template <class V> void fields(V& v) { v("other", other)("anchor", anchor)("speed", speed)("points", points); }
};

// A frame of a world of 5 000 components with trivial per-frame work.
void BM_FrameOf5000Components(benchmark::State& state) {
    eng::World world;
    for (int i = 0; i < 500; ++i) {
        auto* go = world.createObject("o" + std::to_string(i));
        for (int k = 0; k < 10; ++k) go->addComponent<BenchTicker>();
    }
    for (auto _ : state) world.step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_FrameOf5000Components)->Unit(benchmark::kMicrosecond);

// instantiate of a 20-object template with references inside it, then its destruction.
void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
    eng::ObjectStore templates;
    eng::GameObject* root = templates.create("tpl");
    std::vector<eng::GameObject*> all{root};
    for (int i = 1; i < 20; ++i) all.push_back(templates.create("part" + std::to_string(i), all[(i - 1) / 2]->transform()));
    for (int i = 0; i < 20; ++i) {
        auto* l = all[i]->addComponent<BenchLink>();
        l->other = all[(i + 7) % 20];
        l->anchor = all[(i + 3) % 20]->transform();
        l->points.assign(4, eng::Vec3{1, 2, 3});
    }
    eng::World world;
    for (auto _ : state) {
        eng::GameObject* copy = world.instantiate(root);
        benchmark::DoNotOptimize(copy);
        world.destroy(copy);
        world.step(0.0f);  // frees it
    }
}
BENCHMARK(BM_Instantiate20ObjectTemplate)->Unit(benchmark::kMicrosecond);

// JSON load of a content folder of about 5 MB (assets and templates).
void BM_LoadContent5MB(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "duskrover-bench-content" / "content";
    fs::remove_all(root.parent_path());
    fs::create_directories(root / "templates");
    size_t bytes = 0;
    std::vector<std::string> files = bench::content5MBFiles();
    for (size_t f = 0; f < files.size(); ++f) {
        std::ofstream(root / "templates" / ("t" + std::to_string(f) + ".json")) << files[f];
        bytes += files[f].size();
    }
    for (auto _ : state) {
        eng::Content content(root);
        eng::Diagnostics diag;
        bool ok = content.load(diag);
        if (!ok) state.SkipWithError(diag.errors().front().c_str());
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    fs::remove_all(root.parent_path());
}
BENCHMARK(BM_LoadContent5MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// A bound event of four calls (long method names and a text argument, which a copy of the call
// list would allocate for) invoked once per iteration. Counter: heap allocations per invoke.
void BM_EventInvokeFourCalls(benchmark::State& state) {
    eng::World world;
    eng::Event ev;
    auto* listener = world.createObject("listener")->addComponent<BenchListener>();
    for (int i = 0; i < 4; ++i)
        ev.add(listener, "count_the_call_of_this_listener", eng::EventArg::ofString("an argument longer than a short string"));
    ev.invoke();
    long long invokes = 0;
    const long long before = bench::allocations();
    bench::count_allocations(true);
    for (auto _ : state) {
        ev.invoke();
        ++invokes;
    }
    bench::count_allocations(false);
    benchmark::DoNotOptimize(listener->calls);
    state.counters["allocs_per_invoke"] = static_cast<double>(bench::allocations() - before) / static_cast<double>(invokes);
}
BENCHMARK(BM_EventInvokeFourCalls);

}  // namespace

ENG_KIND(BenchTicker)
ENG_KIND(BenchLink)
ENG_KIND(BenchListener)
