// Playing an input script back, frame by frame at 60 frames a second: the cost of a frame's feed
// (finding the events due in it and queueing them) over the whole of a long script, the
// whole-loop script the README's longest example plays (930 events over about an hour), and a
// made-up one of 4 000 events. Each iteration plays the script from its start to its end.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/time/Time.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void play(benchmark::State& state, eng::InputScript& script) {
    const double end = script.lastTime(kFrame);
    long long frames = 0;
    for (auto _ : state) {
        eng::Clock clock;
        eng::InputScript copy = script;
        while (clock.unscaledTime <= end + kFrame) {
            clock.advance(static_cast<float>(kFrame));
            copy.feed(clock);
            eng::Input::commitFrame();
            ++frames;
        }
        benchmark::DoNotOptimize(copy.finished());
    }
    eng::Input::reset();
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["time_per_frame"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_input_script_game_loop(benchmark::State& state) {
    eng::InputScript script;
    std::string error;
    if (!script.load((eng::Content::defaultRoot() / "input" / "game_loop.json").string(), error, kFrame)) {
        state.SkipWithError(error.c_str());
        return;
    }
    play(state, script);
}
BENCHMARK(BM_input_script_game_loop)->Unit(benchmark::kMillisecond);

// A tap (press and release) every half second, 2 000 of them, listed in time order.
void BM_input_script_2000_taps(benchmark::State& state) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 2000; ++i) {
        list.push_back({{"t", 0.5 * i}, {"key", "space"}});
        list.push_back({{"t", 0.5 * i + 0.1}, {"key", "space"}, {"down", false}});
    }
    eng::InputScript script;
    std::string error;
    if (!script.parse(list, error, kFrame)) {
        state.SkipWithError(error.c_str());
        return;
    }
    play(state, script);
}
BENCHMARK(BM_input_script_2000_taps)->Unit(benchmark::kMillisecond);

}  // namespace
