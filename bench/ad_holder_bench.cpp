// The advertisement holder's frame in the game's own scene (target 1 us, report only): idle, and
// in the wait phase while an advertisement shows; beside it a rewarded slot's frame while its
// advertisement shows (the stand-in's count-down). Neither allocates once the request runs.
#include <benchmark/benchmark.h>

#include "bench/support/alloc_counter.h"
#include "bench/support/ride_bench_world.h"
#include "engine/services/Ads.h"
#include "game/services/ADmob_controller.h"
#include "game/services/ad_pur_holder.h"

namespace {

using bench::ride_bench_world;

// Arg 0: the holder is idle; arg 1: it waits for the outcome of a showing advertisement.
void BM_ad_holder_frame(benchmark::State& state) {
    ride_bench_world w(10);
    ad_pur_holder* holder = w.g->ADPUR.get();
    if (!holder) {
        state.SkipWithError("no ad holder in the scene");
        return;
    }
    if (state.range(0) == 1) {
        holder->ad_reward([] {}, "bench");
        w.step(40);  // the show phase is over: the advertisement shows
        holder->hide_timer = 1e9f;  // and the wait never ends
    }
    bench::frame_allocations allocs;
    for (auto _ : state) allocs.frame([&] { holder->update(); });
    benchmark::DoNotOptimize(holder->hide_timer);
    allocs.report(state);
}
BENCHMARK(BM_ad_holder_frame)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// A slot's frame while its advertisement shows and counts down (never closing).
void BM_ad_slot_frame_showing(benchmark::State& state) {
    const eng::RewardedAds::Settings saved = eng::RewardedAds::defaults();
    eng::RewardedAds::defaults().adLengthSeconds = 1e9f;
    {
        ride_bench_world w(10);
        ADmob_controller* ads = w.g->ADMOB.get();
        if (!ads || ads->Rewardeds.empty()) {
            state.SkipWithError("no rewarded slots in the scene");
        } else {
            ads->ShowRewarded();
            ADmob_rewarded* slot = ads->Rewardeds[static_cast<size_t>(ads->rewarded_cur)].get();
            w.step(2);
            if (!slot->rewardedAd || !slot->rewardedAd->showing()) state.SkipWithError("the advertisement does not show");
            bench::frame_allocations allocs;
            for (auto _ : state) allocs.frame([&] { slot->update(); });
            allocs.report(state);
        }
    }
    eng::RewardedAds::defaults() = saved;
}
BENCHMARK(BM_ad_slot_frame_showing)->Unit(benchmark::kNanosecond);

}  // namespace
