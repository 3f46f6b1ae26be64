// The developer's M key on a ride: it skips the song and stops the hero's bike, and only while
// developer keys are on.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/player/bike.h"
#include "tests/game/player/ride_world.h"

TEST(AudioOnTheRoad, TheMKeyStopsTheHerosRideOnlyWithDeveloperKeys) {
    for (bool keys : {false, true}) {
        ride_testing::ride_world r;
        r.g->DBG->enable_hotkeys = keys;
        r.B->start_ride = true;
        eng::Input::queue(eng::InputEvent::keyEvent(eng::Key::M, true));
        r.step();
        eng::Input::queue(eng::InputEvent::keyEvent(eng::Key::M, false));
        EXPECT_EQ(r.B->start_ride, !keys) << (keys ? "developer keys on" : "developer keys off");
        r.step();
    }
}
