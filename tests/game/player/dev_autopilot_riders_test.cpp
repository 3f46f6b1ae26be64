// The developer company: computer riders on autopilot beside the hero once he rides.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/dev_autopilot_riders.h"
#include "game/player/player.h"
#include "game/ui/nui.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// Adds the company component to a new object in the ride's world. A count of 0 with hero_too set
// gives a company of nobody but the hero himself, which is how the hero tests use it. The fields
// are set before the first step, so the component's frames already see them.
dev_autopilot_riders* add_company(ride_world& r, int count, bool hero_too) {
    auto* c = r.world.createObject("dev_autopilot_riders")->addComponent<dev_autopilot_riders>();
    c->count = count;
    c->hero_too = hero_too;
    c->log_lanes = false;
    return c;
}

// Null when the rider is gone or has no bike, so the tests assert on the result before they read
// through it.
bike* bike_of(const dev_autopilot_riders::company& c) { return c.rider ? c.rider->BIKE.get() : nullptr; }

}  // namespace

TEST(DevAutopilotRiders, RidersComeOnlyOnceTheHeroRidesAndThenRideBesideHimChangingLanes) {
    ride_world r;
    dev_autopilot_riders* company = add_company(r, 3, false);
    r.step(30);
    EXPECT_TRUE(company->company_list().empty()) << "nobody comes while the hero stands";
    r.press(1, 2);
    r.step(3);
    ASSERT_EQ(company->company_list().size(), 3u);
    int lane_changes = 0;
    // Holds each rider's lane offset from the frame before. Its size of 3 relies on the assertion
    // above that exactly three riders came.
    float last[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        bike* b = bike_of(company->company_list()[i]);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->autopilot);
        EXPECT_FALSE(b->simple_autopilot) << "computer riders cast ahead for obstacles";
        EXPECT_TRUE(b->start_ride);
        last[i] = b->autopilot_z_offset;
    }
    // Six seconds at 60 frames each. With a re-plan at least every 2 s, three riders make about
    // nine plans or more.
    for (int f = 0; f < 6 * 60; ++f) {
        r.press(0.01f);  // the hero rides on, nearly straight
        for (size_t i = 0; i < 3; ++i) {
            bike* b = bike_of(company->company_list()[i]);
            // A plan that keeps the same offset is not counted, which is why the minimum below is
            // 6 and not 9.
            if (b->autopilot_z_offset != last[i]) ++lane_changes;
            last[i] = b->autopilot_z_offset;
        }
    }
    EXPECT_GE(lane_changes, 6) << "each rider re-plans every 0.5 to 2 s";
    for (const auto& c : company->company_list()) {
        const float dx = bike_of(c)->transform()->position().x - r.bike_pos().x;
        EXPECT_LT(std::fabs(dx), company->far_from_hero + 1) << "kept near the hero";
    }
}

TEST(DevAutopilotRiders, ACrashedRiderIsPutBackBesideTheHeroAfterHisWait) {
    ride_world r;
    dev_autopilot_riders* company = add_company(r, 1, false);
    r.press(1, 2);
    r.step(3);
    ASSERT_EQ(company->company_list().size(), 1u);
    bike* b = bike_of(company->company_list()[0]);
    ASSERT_NE(b, nullptr);
    b->KILL();
    ASSERT_FALSE(b->bike_RB->isKinematic());
    // The wait is in seconds, so it is turned into frames at 60 a second, with 5 spare frames for
    // the rider to be seated again.
    r.step(static_cast<int>(company->crashed_wait * 60) + 5);
    EXPECT_TRUE(b->bike_RB->isKinematic()) << "seated again";
    EXPECT_TRUE(b->autopilot);
    EXPECT_NEAR(b->transform()->position().x, r.bike_pos().x + company->spacing, 2.0f);
}

// With a count of 0, nobody but the hero can be driven here, and no press is made: the ride has to
// start from the autopilot alone.
TEST(DevAutopilotRiders, TheHeroTooRidesWithoutAPressAndFollowsOnlyHisLane) {
    ride_world r;
    add_company(r, 0, true);
    const float x0 = r.bike_pos().x;
    r.step(120);
    EXPECT_TRUE(r.B->autopilot);
    EXPECT_TRUE(r.B->start_ride);
    EXPECT_GT(r.bike_pos().x, x0 + 10) << "he rides off by himself";
}

TEST(DevAutopilotRiders, AKnockedOffHeroTakesTheOfferWhileTheWorldStandsStill) {
    // While the hero lies the world's time is brought to a stop; the autopilot's wait before it
    // takes the back-to-bike offer must still run out.
    ride_world r;
    dev_autopilot_riders* company = add_company(r, 0, true);
    r.step(60);
    r.B->KILL();
    ASSERT_FALSE(r.B->bike_RB->isKinematic());
    // The offer has to be on screen before time stops, because the autopilot answers this group
    // and then leads back to "game".
    r.g->NUI->show_group("back_to_bike");
    eng::Time::setTimeScale(0);
    r.step(static_cast<int>(company->crashed_wait * 60) + 5);
    // The time scale is static, so it is put back before the checks.
    eng::Time::setTimeScale(1);
    EXPECT_TRUE(r.B->bike_RB->isKinematic()) << "back on his bike";
    EXPECT_EQ(r.g->NUI->cur_group, "game");
}
