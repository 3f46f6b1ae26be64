// The hero's shield in the shipped game scene: the count shown follows the shield perk (rounded,
// cut to 3), flashes on every change, plays the crash sound and ends a spin-out on a loss only;
// the charges orbit a ring placed above the hero's bike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/player/shield.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// Runs the shield inside a full ride and checks what a change of its charge count sets off. The
// fixture takes the shield and its perk from the running world; a test writes the perk, calls
// update_shields() or goes through the game state, then reads the count, the flash, the sound and
// the spin-out. The probes read shared state of the world, so an earlier flash or sound would
// count too unless a test clears it or starts a new world. The later tests let frames pass and
// measure the angles and the place of the ring.
struct shield_world : ride_world {
    shield* S = nullptr;
    game_state::_player_perks* perk = nullptr;
    shield_world() {
        step(20);  // past the crash sound's cooldown, which counts from the start
        S = PL->SHIELD.get();
        perk = g->GSTATE->player_perks_shield;
    }
    // Tells which preset was set last, not when it was set. A test that wants to pin a flash on
    // one call sets se_preset to null first.
    bool flashed() const {
        const screen_effects* fx = g->SCREENFX.get();
        return fx->se_preset && fx->se_preset->name == "se_shield" && fx->GO && fx->GO->activeSelf();
    }
    // Counts the sources playing the clip at this moment, so a sound that has run out no longer
    // shows; read it soon after the loss.
    int crash_sounds() const {
        int n = 0;
        for (const auto& c : g->AUDIO->AScontrollers)
            if (c->AS->isPlaying() && c->AS->clip && c->AS->clip->name == "sfx_hero_crash") ++n;
        return n;
    }
    void spin_out() {
        B->uncontrol_timer = 1;
        B->uncontrol_angle = 30;
        B->uncontrol_force = 4;
    }
    // One value left over is enough to count as spinning, so a spin-out has ended when all three
    // are back at zero.
    bool spinning() const { return B->uncontrol_timer != 0 || B->uncontrol_angle != 0 || B->uncontrol_force != 0; }
};

TEST(HeroShield, TheCountFollowsThePerkWithFlashesAndTheLossSound) {
    struct Case {
        const char* what;
        int held;      // the count the component holds before
        float perk;    // the perk value then
        int shown;     // the count after
        float perk_after;
        bool flash, sound, spin_ended;
    };
    // The perk is written back only when the cut applies: 2.5 shows 2 charges and stays 2.5, while
    // 3.5 and 5 both become 3. Halves go to the even number, which is why 2.5 gives 2 but 3.5
    // gives 4 before the cut.
    for (Case c : {Case{"unchanged from the constructor's 3: nothing", 3, 3, 3, 3, false, false, false},
                   Case{"from 3 down to 1: a loss", 3, 1, 1, 1, true, true, true},
                   Case{"the last charge lost: hidden", 1, 0, 0, 0, true, true, true},
                   Case{"from 0 after a disable: every charge new", 0, 2, 2, 2, true, false, false},
                   Case{"a gain flashes, no sound, the spin-out runs on", 2, 3, 3, 3, true, false, false},
                   Case{"5 is cut to 3 in the perk too", 0, 5, 3, 3, true, false, false},
                   Case{"2.5 rounds to the even 2", 0, 2.5f, 2, 2.5f, true, false, false},
                   Case{"3.5 rounds to 4, then cut to 3", 0, 3.5f, 3, 3, true, false, false}}) {
        SCOPED_TRACE(c.what);
        // A new world for each case keeps a crash sound still playing, or its cooldown, from
        // reaching the next one.
        shield_world w;
        ASSERT_NE(w.S, nullptr) << "the player took the shield from its pool ring";
        // Set directly, so the update below sees a step from this count to the perk's value.
        w.S->shields_count = c.held;
        w.perk->perk_greater = c.perk;
        w.spin_out();
        w.g->SCREENFX->se_preset = nullptr;
        w.S->update_shields();
        EXPECT_EQ(w.S->shields_count, c.shown);
        EXPECT_FLOAT_EQ(w.perk->perk_greater, c.perk_after);
        EXPECT_EQ(w.S->GO->activeSelf(), c.shown > 0);
        EXPECT_EQ(w.flashed(), c.flash);
        EXPECT_EQ(w.crash_sounds(), c.sound ? 1 : 0);
        EXPECT_EQ(!w.spinning(), c.spin_ended);
    }
}

TEST(HeroShield, PerksAppliedAndHitsAbsorbedRefreshTheShield) {
    shield_world w;
    EXPECT_FALSE(w.S->GO->activeSelf()) << "no charges at the start of a ride";
    w.g->GSTATE->set_player_perks_greater("shield", 2);
    // This call carries the perk to the shield; the test does not call update_shields() itself
    // here.
    w.g->GSTATE->update_game_props();
    EXPECT_EQ(w.S->shields_count, 2);
    EXPECT_TRUE(w.S->GO->activeSelf());
    w.hero->OBJ->change_life(-1, "test");
    EXPECT_EQ(w.S->shields_count, 1) << "the charge that took the hit is gone from the ring";
    EXPECT_EQ(w.crash_sounds(), 1);
    // Hidden and shown again: the component counts the charges as new.
    w.S->GO->setActive(false);
    // Hiding the object clears the count at once, without a frame. The perk still holds 1, so the
    // next update is a gain from 0 to 1 and flashes.
    EXPECT_EQ(w.S->shields_count, 0);
    w.g->SCREENFX->se_preset = nullptr;
    w.S->update_shields();
    EXPECT_EQ(w.S->shields_count, 1);
    EXPECT_TRUE(w.flashed());
}

TEST(HeroShield, ChargesOrbitEvenlyAboveTheBikeAndTrailsSpinBothWays) {
    for (int count : {1, 2, 3}) {
        SCOPED_TRACE(count);
        shield_world w;
        w.perk->perk_greater = static_cast<float>(count);
        w.S->update_shields();
        w.press(1);
        w.step(40);
        ASSERT_GE(w.S->shields.size(), 3u);
        // All parts are placed by this spacing, even those beyond the count: with 2 charges the
        // parts stand at 0, 180 and 360, so the third falls on the first.
        const float spacing = 360.0f / static_cast<float>(count);
        const float yaw0 = w.S->shields[0]->localEulerAngles().y;
        for (size_t i = 1; i < w.S->shields.size(); ++i) {
            const float gap = eng::math::wrap360(w.S->shields[i]->localEulerAngles().y - yaw0);
            const float expected = eng::math::wrap360(spacing * static_cast<float>(i));
            // Takes the shorter way round the circle: a gap of 359.98 against an expected 0 is off
            // by 0.02, not by 359.98.
            EXPECT_NEAR(std::fmin(std::fabs(gap - expected), 360 - std::fabs(gap - expected)), 0, 0.05f) << "part " << i;
            EXPECT_LE(std::fabs(w.S->shields[i]->localPosition().y), 0.05f + 1e-5f) << "a small bob only";
        }
        ASSERT_GE(w.S->trails.size(), 2u);
        const float t0 = w.S->trails[0]->localEulerAngles().y, t1 = w.S->trails[1]->localEulerAngles().y;
        // Opposite turns cancel: 40 and 320 add up to 360, which wraps to 0.
        EXPECT_NEAR(eng::math::wrap360(t0 + t1), 0, 0.05f) << "the second trail turns the other way";
        const eng::Vec3 above = w.bike_pos() + eng::Vec3{0, 0.4f, 0};
        EXPECT_NEAR((w.S->TR->position() - above).length(), 0, 1e-3f) << "the ring rides above the bike";
        EXPECT_NEAR(w.S->TR->eulerAngles().z, 0, 1e-3f) << "level road: no tilt";
    }
}

TEST(HeroShield, TheRingTiltsWithTheSlopeOfTheRoad) {
    shield_world w;
    w.BLD->special_build_scheme = "";  // hills from the next parts on
    w.BLD->road_bld_Ysmooth = w.BLD->road_bld_Zsmooth = 1;
    w.perk->perk_greater = 3;
    w.S->update_shields();
    w.press(1);
    float steepest = 0;
    int checked = 0;
    for (int i = 0; i < 8 * 60; ++i, ++checked) {
        w.step();
        const float x = w.S->TR->position().x;
        // Samples the road half a unit to each side of the ring. A value of 0.02 asks for a tilt
        // of -0.9 degrees, and deltaAngle accepts that when it reads back as 359.1.
        const float drop = w.g->line_normal(x - 0.5f, x + 0.5f);
        steepest = std::max(steepest, std::fabs(drop));
        const float tilt = w.S->TR->eulerAngles().z;
        EXPECT_NEAR(std::fabs(eng::math::deltaAngle(tilt, -45 * drop)), 0, 0.05f) << "frame " << i;
        if (!w.B->bike_RB->isKinematic()) break;  // a crash ends the ride; the ring stays with the bike
    }
    // On a flat road both sides of the comparison would be zero and the loop would prove nothing.
    EXPECT_GT(steepest, 0.02f) << "the ride met a slope";
    EXPECT_GT(checked, 120) << "over a stretch of road";
}

}  // namespace
