// The gun-aiming markers over the targets: hidden during the slow-motion ramp and shown in the
// frame the ramp is full, placed over each target's aiming point with its heart row, the jolt
// on a change of the row, more targets than markers and fewer, a dead target, and the extra
// marker kept off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/property.h"
#include "game/enemies/aim_point.h"
#include "game/player/biker.h"
#include "game/ui/ga_aims.h"
#include "game/ui/nui_part.h"
#include "game/world/obj.h"
#include "tests/game/enemies/aim_ride.h"

using ride_testing::aim_ride;

namespace {

// The hero riding toward his gun aim point with `targets` enemies ahead and a marker component
// of `markers` markers (their animations stand still unless a test moves them).
struct marker_ride : aim_ride {
    marker_ride(int markers, int target_count) {
        for (int i = 0; i < target_count; ++i) add_target(8 + 2.0f * i, 0.5f * i, 2);
        eng::GameObject* root = world.createObject("aims");
        root->setActive(false);
        root->addComponent<eng::RectTransform>();
        aims = root->addComponent<ga_aims>();
        for (int i = 0; i <= markers; ++i) {
            eng::GameObject* m = world.createObject("marker" + std::to_string(i));
            m->transform()->setParent(root->transform(), false);
            ga_aims::_aim a;
            a.GO = m;
            a.RT = m->addComponent<eng::RectTransform>();
            a.TXT = m->addComponent<eng::Text>();
            a.NP = m->addComponent<nui_part>();
            a.NP->speed = 0;
            a.NP->ignore_move = true;
            if (i < markers) aims->AIMS.push_back(a);
            else aims->target = a;
        }
        root->setActive(true);
        ap = point("gun_aiming");
    }
    bool shown(int i) const { return aims->AIMS[i].GO->activeSelf(); }
    std::string text(int i) const { return aims->AIMS[i].TXT->text; }
    // The life of the aim point's target i.
    property& life(int i) const { return *ap->target_objs[i]->life_prop_ID; }

    // Rides into the aiming; every frame, the markers show exactly when the ramp the markers saw
    // (the aim point's value before the frame) was full.
    void ride_in() {
        ap->transform()->setPosition(bike_pos() + eng::Vec3{2, 0, 0});
        ap->gameObject()->setActive(true);
        bool ramp_seen = false;
        for (int f = 0; f < 200 && !(hero->aimpoint && ap->start_aim_timer == 1 && shown(0)); ++f) {
            if (!hero->aimpoint) {
                eng::Vec3 p = ap->transform()->position();
                p.z = bike_pos().z;
                ap->transform()->setPosition(p);
            }
            const float seen = hero->aimpoint ? ap->start_aim_timer : 0.0f;
            ramp_seen |= seen > 0 && seen < 1;
            step();
            EXPECT_EQ(shown(0), seen == 1) << "frame " << f << ", ramp " << seen;
        }
        EXPECT_TRUE(ramp_seen);
        ASSERT_TRUE(shown(0));
    }

    ga_aims* aims = nullptr;
    aim_point* ap = nullptr;
};

TEST(AimMarkers, TheMarkersAppearWhenTheSlowMotionIsFullyInWithTheTargetsHearts) {
    marker_ride r(2, 2);
    EXPECT_FALSE(r.aims->target.GO->activeSelf());
    r.ride_in();
    ASSERT_EQ(r.ap->target_objs.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(r.shown(i));
        EXPECT_EQ(r.text(i), "ΨΨ");
        const obj* o = r.ap->target_objs[i].get();
        const eng::Vec2 at = r.g->WP2SP(o->aiming_point->position());
        // The camera follows the hero after the markers were placed: a little way off.
        EXPECT_NEAR(r.aims->AIMS[i].GO->transform()->localPosition().x, at.x, 2);
        EXPECT_NEAR(r.aims->AIMS[i].GO->transform()->localPosition().y, at.y, 2);
    }
    EXPECT_FALSE(r.aims->target.GO->activeSelf());
}

TEST(AimMarkers, AChangedHeartRowSetsTheAnimationBackByThreeQuarters) {
    marker_ride r(2, 2);
    r.ride_in();
    struct Case { float phase_before; float phase_after; } cases[] = {{1.0f, 0.25f}, {0.5f, 0.0f}};
    float life = 2;
    for (const Case& c : cases) {
        nui_part* np = r.aims->AIMS[0].NP.get();
        np->phase = c.phase_before;
        life -= 0.5f;
        r.life(0).count = life;
        r.step();
        EXPECT_EQ(np->phase, c.phase_after) << c.phase_before;
        r.step();  // an unchanged row leaves the animation alone
        EXPECT_EQ(np->phase, c.phase_after);
        EXPECT_EQ(r.aims->AIMS[1].NP->phase, 0.0f);
    }
    EXPECT_EQ(r.text(0), "Ψ");
    EXPECT_EQ(r.text(1), "ΨΨ");
}

TEST(AimMarkers, ADeadTargetsMarkerGoesInTheNextFrame) {
    marker_ride r(2, 2);
    r.ride_in();
    r.life(1).count = 0;
    r.step();
    EXPECT_TRUE(r.shown(0));
    EXPECT_FALSE(r.shown(1));
}

TEST(AimMarkers, TargetsPastTheLastMarkerGetNoneAndSpareMarkersHide) {
    {
        marker_ride r(2, 3);
        r.ride_in();
        ASSERT_EQ(r.ap->target_objs.size(), 3u);
        EXPECT_TRUE(r.shown(0));
        EXPECT_TRUE(r.shown(1));
    }
    {
        marker_ride r(3, 1);
        r.ride_in();
        EXPECT_TRUE(r.shown(0));
        EXPECT_FALSE(r.shown(1));
        EXPECT_FALSE(r.shown(2));
    }
}

}  // namespace
