// The finale plane from its pool ring on the empty test road: its entry, the speed law around its
// slot, where it aims while following, the attack mode without a king, and its leaving.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/enemies/plain_kiwi.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "tests/game/player/ride_world.h"

using eng::Vec3;

namespace {

struct plane_ride : ride_testing::ride_world {
    plain_kiwi* P = nullptr;
    plane_ride() {
        step(5);
        eng::GameObject* go = g->POOL->get("plain_kiwi");
        EXPECT_NE(go, nullptr);
        P = go ? go->getComponent<plain_kiwi>() : nullptr;
        if (P) P->prepare_add_back(0);
    }
    float hero_x() const { return hero->transform()->position().x; }
    // Puts the plane `e` ahead of its slot at `dz` beside the centre line, heading along the road.
    void put(float e, float dz = 0) {
        // By the hero, not by the centre line: the test road starts just behind him.
        const Vec3 h = hero->transform()->position();
        const float z = g->line_pos(h.x).z;
        P->TR->setPosition({h.x + P->fly_dist + e, h.y + 6, z + dz});
        P->axis_yaw = 90;
        P->TR->setEulerAngles({0, 90, 0});
    }
};

}  // namespace

TEST(FinalePlane, EntersBehindOnTheCentreLineWithItsSlotDistances) {
    plane_ride r;
    ASSERT_NE(r.P, nullptr);
    EXPECT_TRUE(r.P->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(r.P->aim_dist, -3);
    EXPECT_FLOAT_EQ(r.P->mid_dist, -7);
    EXPECT_FLOAT_EQ(r.P->hold_dist, -25);
    EXPECT_FLOAT_EQ(r.P->axis_yaw, 90);
    EXPECT_EQ(r.P->special, "");
    const Vec3 p = r.P->TR->position();
    const Vec3 c = r.g->line_pos(r.hero_x() - 90);
    EXPECT_NEAR(p.x, c.x, 0.5f);
    EXPECT_NEAR(p.y, c.y + 10, 1e-3f);
    EXPECT_NEAR(p.z, c.z, 1e-3f);
    ASSERT_NE(r.P->ep1fin_GO.get(), nullptr);
    EXPECT_FALSE(r.P->ep1fin_GO->activeSelf()) << "the pickup shows only in the pickup mode";
    // The plane is on the hero's side: it never joins the player's enemies.
    for (npc* n : r.PL->npcs) EXPECT_NE(n, r.P);
}

TEST(FinalePlane, FliesSlowerAheadOfItsSlotFasterBehindAndAimsBesideTheHeroWhenFarBehind) {
    struct row {
        const char* what;
        float e;        // placed this far ahead of the slot (clamped to -20..8 by the plane)
        float dz;       // beside the centre line
        bool hold;      // the waiting slot instead of the fighting one
        float speed_off;  // flown speed minus the bike's
        float aim_z;      // the flying target's offset from the hero's z
    };
    for (const row w : {row{"far ahead", 12, 0, false, -8, 0}, row{"at e = 8", 8, 0, false, -8, 0},
                        row{"far behind, left", -30, 3, false, 20, 5}, row{"far behind, right", -30, -3, false, 20, -5},
                        row{"far behind the waiting slot", -30, 3, true, 20, 0}}) {
        SCOPED_TRACE(w.what);
        plane_ride r;
        ASSERT_NE(r.P, nullptr);
        if (w.hold) r.P->follow_hold_dist();
        else r.P->follow_mid_dist();
        r.put(w.e, w.dz);
        const Vec3 before = r.P->TR->position();
        r.P->control_flight();
        const float moved = Vec3::distance(before, r.P->TR->position());
        EXPECT_NEAR(moved, (r.B->prop_speed + w.speed_off) * eng::Time::deltaTime(), 1e-3f);
        const Vec3 h = r.hero->transform()->position();
        EXPECT_NEAR(r.P->flying_targetV3.z, h.z + w.aim_z, 1e-4f);
        EXPECT_NEAR(r.P->flying_targetV3.y, h.y + r.P->alt, 1e-4f);
    }
}

TEST(FinalePlane, WithoutAKingTheAttackKeepsItsLastTarget) {
    plane_ride r;
    ASSERT_NE(r.P, nullptr);
    r.P->follow_mid_dist();
    r.put(0);
    r.P->special = "attack_king";
    const Vec3 target = r.P->TR->position() + Vec3{40, 5, 0};
    r.P->flying_targetV3 = target;
    r.step(10);
    EXPECT_EQ(r.P->flying_targetV3, target);
    EXPECT_EQ(r.P->special, "attack_king");
}

TEST(FinalePlane, LeavesAheadAndSwitchesOffPastFortyFiveOrTwentyFiveRidingBackwards) {
    struct row {
        float ahead;
        bool reverse;
        bool gone;
    };
    for (const row w : {row{44, false, false}, row{46, false, true}, row{24, true, false}, row{26, true, true}}) {
        SCOPED_TRACE(w.ahead);
        plane_ride r;
        ASSERT_NE(r.P, nullptr);
        r.PL->reverse_ride_mode = w.reverse;
        r.P->TR->setPosition(r.g->line_pos(r.hero_x() + w.ahead) + Vec3{0, 5, 0});
        r.P->remove_front();
        EXPECT_FLOAT_EQ(r.P->fly_dist, 100);
        EXPECT_FLOAT_EQ(r.P->alt, 5);
        EXPECT_EQ(!r.P->gameObject()->activeSelf(), w.gone);
        r.PL->reverse_ride_mode = false;
    }
}
