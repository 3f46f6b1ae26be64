// The engine sound: pitch targets by speed and pose, the fade with the riding state, 2D for the
// hero and the time scale.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "game/player/bike.h"
#include "game/player/bike_sound_controller.h"
#include "game/player/bike_sound_scheme.h"
#include "game/player/player.h"
#include "game/world/obj.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

// The inputs are written straight onto the bike and pitch_target() is asked at once. No frame runs
// in between that could overwrite them with the ride's real state.
TEST(EngineSound, PitchTargetOnTheGroundInTheAirAndAtAWheelieStart) {
    ride_world r;
    bike_sound_controller* s = r.B->BSC.get();
    ASSERT_NE(s, nullptr);
    // Speeds are multiples of the player's normal speed, so the table holds whatever that speed is
    // set to.
    const float n = r.PL->normal_bike_speed;
    struct Case {
        const char* what;
        bool land;
        float hold, vx, vz, pitch;
    } cases[] = {
        {"ground at normal speed", true, 0, n, 0, 1},
        {"air at normal speed", false, 0, n, 0, 1.5f},
        {"side speed lowers it", true, 0, n, 10, 0.8f},
        {"standing: floor", true, 0, 0, 0, 0.5f},
        {"fast on the ground: cap", true, 0, 3 * n, 0, 1.5f},
        {"fast in the air: cap", false, 0, 3 * n, 0, 1.5f},
        {"wheelie starting", true, 0.3f, n, 0, 1 + 0.75f * 0.7f},
        {"wheelie starting, very fast: higher cap", true, 0.3f, 10 * n, 0, 5},
        {"wheelie held past its start", true, 0.9f, n, 0, 1},
        {"wheelie in the air counts as air", false, 0.3f, n, 0, 1.5f},
    };
    // A wheelie start raises the target by 0.75 times what is left of the hold: at 0.3 that is 1 +
    // 0.75 * 0.7 = 1.525, already above the 1.5 cap of plain riding. At 0.9 the extra is gone and
    // the target is 1 again.
    for (const Case& c : cases) {
        r.B->old_land = c.land;
        r.B->back_wheel_hold = c.hold;
        r.B->OBJ->veloc = {c.vx, 0, c.vz};
        EXPECT_NEAR(s->pitch_target(), c.pitch, 1e-5f) << c.what;
    }
}

TEST(EngineSound, RidingFadesInAndAStandingBikeFadesOutInAFifthOfASecond) {
    ride_world r;
    bike_sound_controller* s = r.B->BSC.get();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->AS);
    ASSERT_NE(s->BSC, nullptr);
    EXPECT_EQ(s->AS->clip, s->BSC->engine_loop);
    EXPECT_TRUE(s->AS->loop);
    EXPECT_TRUE(s->AS->isPlaying()) << "the loop runs from the bike's enable, silent until it rides";
    r.B->start_ride = true;
    // 13 frames are about 0.217 s, one frame more than the fade of 0.2 s needs.
    r.step(13);
    EXPECT_TRUE(s->engine_on);
    EXPECT_FLOAT_EQ(s->engine_phase, 1);
    EXPECT_EQ(s->AS->spatialBlend, 0) << "the hero hears his own engine flat";
    EXPECT_FLOAT_EQ(s->AS->volume, s->BSC->engine_loop_vol * 0.25f);
    r.B->start_ride = false;
    // Six frames are 0.1 s, half the fade: engine_on drops at once while the phase is still on its
    // way down. The seven frames after that finish it.
    r.step(6);
    EXPECT_FALSE(s->engine_on);
    EXPECT_GT(s->engine_phase, 0);
    r.step(7);
    EXPECT_EQ(s->engine_phase, 0);
    EXPECT_EQ(s->AS->volume, 0);
    // Reset puts both the pitch and its target back to the floor of 0.5 but leaves the loop
    // playing.
    s->reset();
    EXPECT_EQ(s->engine_pitch, 0.5f);
    EXPECT_EQ(s->engine_pitch_go, 0.5f);
    EXPECT_TRUE(s->AS->isPlaying());
}

TEST(EngineSound, SlowMotionLowersThePitchAndFastForwardLeavesIt) {
    ride_world r;
    bike_sound_controller* s = r.B->BSC.get();
    ASSERT_NE(s, nullptr);
    eng::Time::setTimeScale(0.5f);
    r.step();
    EXPECT_FLOAT_EQ(s->AS->pitch, s->engine_pitch * 0.5f);
    // An odd value set by hand: if it survives the next frame, the controller did not write the
    // pitch at all at time scale 2.
    s->AS->pitch = 0.123f;
    eng::Time::setTimeScale(2);
    r.step();
    EXPECT_EQ(s->AS->pitch, 0.123f);
}
