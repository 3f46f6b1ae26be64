// The first story ride played with no steering at a few seeds, with "back to the bike" pressed after
// every knock-off: its road starts straight and its traffic leaves the hero's lane free, so that he
// loses nothing in his first seconds, and a re-seat never puts him where he falls again within two
// seconds. DUSKROVER_FAIR_SEEDS=N plays seeds 1
// to N instead (scripts/check-fair-start.sh runs 20).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/player/bike.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

namespace {

// The shipped road again: its own build scheme, its road tasks, traffic and the middle decor.
struct story_ride : ride_testing::ride_world {
    story_ride() {
        BLD->special_build_scheme.clear();
        g->DBG->disable_traffic = false;
        if (task_controller* TASK = g->TASK.get()) TASK->ts_standart = standard_scheme;
        if (pool_controller* pool = g->POOL.get()) BLD->middec_GO = pool->get("mid_dec");
    }
    ~story_ride() { g->EVENT->current = nullptr; }
    bool riding() const { return B->bike_RB && B->bike_RB->isKinematic(); }
};

std::vector<int> seeds() {
    if (const char* n = std::getenv("DUSKROVER_FAIR_SEEDS")) {
        std::vector<int> all;
        for (int s = 1; s <= std::atoi(n); ++s) all.push_back(s);
        return all;
    }
    // Seeds whose first ride once ran into a car or fell again after a re-seat: into a car in every
    // lane, or, not steering, off his lane where the road bends, into a car or the middle decor, or
    // into a stop sign; at 97 a car turned into where he rode on without steering.
    return {1, 3, 4, 6, 12, 14, 16, 21, 22, 32, 70, 97};
}

}  // namespace

TEST(FairRide, NoCarInTheHerosLaneAtTheStartAndNoFallRightAfterAReSeat) {
    constexpr int frames = 60 * 40;
    for (int seed : seeds()) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        story_ride r;
        s_event* ev = r.content.asset<s_event>("ev_p1_first_ride");
        ASSERT_NE(ev, nullptr);
        eng::Random::seed(static_cast<unsigned>(seed));
        r.g->EVENT->start_event(ev);
        r.B = r.PL->hero_bike();  // the event's own rider and bike
        ASSERT_NE(r.B, nullptr);
        int ridden = 0, last_seat = -1000, reseats = 0, early_falls = 0, start_hits = 0, start_losses = 0;
        bool was_riding = r.riding();
        eng::Log::keepLines(200);
        for (int f = 0; f < frames; ++f) {
            eng::Log::clearKept();
            r.step();
            if (r.B->start_ride && r.riding()) ++ridden;
            for (const std::string& l : eng::Log::keptLines()) {
                if (l.find("the hero runs head-on into") != std::string::npos && ridden <= 3 * 60) {
                    ++start_hits;
                    ADD_FAILURE() << "in the first 3 s of riding: " << l;
                }
                // A fence or a glance off a car in the first 4 s: the road bent before he could
                // read how to steer.
                if (l.rfind("hero: loses", 0) == 0 && ridden <= 4 * 60) {
                    ++start_losses;
                    ADD_FAILURE() << "in the first 4 s of riding: " << l;
                }
            }
            const bool now = r.riding();
            if (was_riding && !now && f - last_seat < 2 * 60) {
                ++early_falls;
                ADD_FAILURE() << "knocked off " << (f - last_seat) / 60.0 << " s after a re-seat";
            }
            was_riding = now;
            if (r.g->NUI->cur_group == "back_to_bike" || r.g->NUI->cur_group == "back_to_bike_ads") {
                r.PL->btn_back_to_bike();
                last_seat = f;
                ++reseats;
                was_riding = r.riding();
            }
        }
        eng::Log::keepLines(0);
        EXPECT_EQ(start_hits, 0);
        EXPECT_EQ(start_losses, 0);
        EXPECT_EQ(early_falls, 0) << reseats << " re-seats";
    }
}
