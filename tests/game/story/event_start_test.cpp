// Starting an event: the resumed road trip, the place events, the music and the roulette, the
// restart of a race, the ways back to a place and the hero's bike, rider and passenger.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/core/save_load.h"
#include "game/player/_fader.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/place.h"
#include "game/story/s_bike.h"
#include "game/story/s_event.h"
#include "game/story/s_event_place.h"
#include "game/story/s_event_race.h"
#include "game/story/s_main.h"
#include "game/story/s_npc.h"
#include "game/story/s_part.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_special_place.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

namespace {

// The base ride_world is built first, so g is already there when these members fetch the
// controllers from it. Each test or table row makes its own start_world, which keeps what one
// start leaves behind out of the next.
struct start_world : ride_testing::ride_world {
    event_controller* EVENT = g->EVENT.get();
    nui* ui = g->NUI.get();
    s_main* story = g->STORY;
    debug* DBG = g->DBG.get();

    // Runs before the base world is torn down, so no event is still current while the base's own
    // objects go.
    ~start_world() { EVENT->current = nullptr; }
    s_event* event(const std::string& name) { return content.asset<s_event>(name); }
    // Steps until the fader has run its action (at most 2 s).
    void run_fader() {
        // Returns at once when the fader has nothing pending. On a timeout it returns without
        // failing, so callers check the result of the fade themselves.
        _fader* F = PL->FADER.get();
        for (int i = 0; i < 120 && (F->EV || F->INVOKE); ++i) step();
    }
    // Asked for afresh at each use: a start can put another rider and bike in place, so a pointer
    // kept from before start_event may no longer be the hero's.
    bike* hero_bike() const { return PL->hero_bike(); }
};

}  // namespace

// Starts two events in one world on purpose: the motel's start has to undo the rider and passenger
// that the tavern run's second road trip brought in.
TEST(EventStart, AStoryEventResumesAtItsSavedRoadTripAndAPlaceAtItsFirst) {
    start_world w;
    s_event* run = w.event("ev_tavern_run");
    ASSERT_NE(run, nullptr);
    // The two saved indexes are treated differently: the road trip (1) must survive the start,
    // while the part inside it (3) must go back to 0, so the trip is ridden from its beginning.
    run->cur_roadtrip = 1;
    run->cur_roadtrip_part = 3;
    w.EVENT->start_event(run);
    EXPECT_EQ(w.EVENT->current, run);
    EXPECT_EQ(run->cur_roadtrip, 1);
    EXPECT_EQ(run->cur_roadtrip_part, 0);
    ASSERT_NE(w.EVENT->get_cur_roadtrip(), nullptr);
    EXPECT_EQ(w.EVENT->get_cur_roadtrip()->name, "rt_tavern_run_b");
    // The second road trip's own rider and passenger ride.
    ASSERT_NE(w.PL->bikerS, nullptr);
    EXPECT_EQ(w.PL->bikerS->gameObject()->name, "biker_nomad");
    ASSERT_NE(w.hero_bike(), nullptr);
    EXPECT_NE(w.hero_bike()->BACKBIKER, nullptr) << "the passenger sits behind the hero";

    s_event* motel = w.event("s_event_place_motel");
    motel->cur_roadtrip = 1;  // no place keeps a later road trip
    w.EVENT->start_event(motel);
    EXPECT_EQ(motel->cur_roadtrip, 0);
    EXPECT_EQ(w.EVENT->current, motel);
    ASSERT_NE(w.EVENT->get_cur_roadtrip(), nullptr);
    EXPECT_EQ(w.EVENT->get_cur_roadtrip()->name, "rt_place_motel");
    EXPECT_EQ(w.PL->bikerS->gameObject()->name, "biker_hero") << "the chosen rider is back";
    EXPECT_EQ(w.hero_bike()->BACKBIKER, nullptr) << "the passenger has gone";
}

// Every flag a row depends on is written to the event before the start, so the rows don't lean on
// how the assets are set up.
TEST(EventStart, MusicAndRouletteByKindOfEvent) {
    struct Case {
        const char* what;
        const char* event;
        bool wheel, no_music;
        bool music;           // the game music plays at the start
        const char* group;    // the screen group once the start is over
        bool rides;           // the road builder's ride has started
    };
    const Case cases[] = {
        {"wheel off, music on", "ev_tavern_run", false, false, true, "game", true},
        {"wheel off, no music on start", "ev_tavern_run", false, true, false, "game", true},
        // The roulette's screen waits for the player's spin; its shot starts the ride later.
        {"wheel on: the roulette", "ev_tavern_run", true, false, false, "roulette_perks", false},
        // The motel's road trip starts its place task at once, so the place's entrance begins
        // instead of the ride's screen.
        {"a place: never music, never the roulette", "s_event_place_motel", true, false, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_world w;
        s_event* ev = w.event(c.event);
        ev->perk_wheel_enable = c.wheel;
        ev->no_music_on_start = c.no_music;
        ev->cur_roadtrip = 0;
        audio* au = w.g->AUDIO.get();
        // Music and GAME_START are cleared first, so whatever the checks find afterwards was set
        // by start_event and not by the world's own set-up.
        au->currentMUSIC = nullptr;
        w.BLD->GAME_START = false;
        eng::Log::clearKept();
        w.EVENT->start_event(ev);
        // The second half guards against null: with currentMUSIC cleared, a missing gameMUSIC
        // would compare equal to it and pass for playing music.
        EXPECT_EQ(au->currentMUSIC == au->gameMUSIC && au->gameMUSIC, c.music);
        EXPECT_EQ(w.ui->cur_group, c.group);
        EXPECT_EQ(w.BLD->GAME_START, c.rides);
        // last_group counts too, so a roulette that was opened and then replaced by another screen
        // during the start is still noticed.
        const bool roulette = w.ui->cur_group == "roulette_perks" || w.ui->last_group == "roulette_perks";
        // The last row has the wheel on, yet its event is the motel, so true && false expects no
        // roulette. The third row has the wheel on with a story event and expects one.
        EXPECT_EQ(roulette, c.wheel && std::string(c.event) != "s_event_place_motel");
    }
}

TEST(EventStart, RestartInARaceLaysAStraightStartAndHoldsTheRaceTaskAgain) {
    start_world w;
    s_event* race = w.event("race_story");
    ASSERT_NE(race, nullptr);
    w.EVENT->start_event(race);
    task_controller* TASK = w.g->TASK.get();
    ASSERT_NE(TASK->holded_task, nullptr);
    w.step(120);
    // The task held by the first start is dropped by hand, so a task found after the restart can
    // only have been put there by the restart.
    TASK->holded_task.reset();
    w.EVENT->restart_event();
    EXPECT_EQ(TASK->holded_task, nullptr) << "nothing happens before the screen is black";
    // restart_event just hands its work to the fader, so the race and its task can be checked once
    // the fader has run.
    w.run_fader();
    EXPECT_EQ(w.EVENT->current, race);
    ASSERT_NE(TASK->holded_task, nullptr);
    // Compared by name, which leaves open whether the restart holds the same task object or
    // another one.
    EXPECT_EQ(TASK->holded_task->name, race->is_race()->race_task->name);
}

// The first story ride sets off by itself, so it says at once how to steer, and the tip goes by
// itself after a few seconds of riding.
TEST(EventStart, TheFirstRideSaysHowToSteerAsItSetsOff) {
    start_world w;
    message* M = w.g->MESSAGE.get();
    ASSERT_NE(M, nullptr);
    w.EVENT->start_event(w.event("ev_p1_first_ride"));
    ASSERT_NE(M->current, nullptr);
    EXPECT_EQ(M->current->name, "mnl_first_ride_steer");
    ASSERT_TRUE(M->GO && M->GO->activeSelf());
    // 480 frames at 60 a second make the 8 s named in the message; the tip may go at any moment
    // before that.
    for (int i = 0; i < 60 * 8; ++i) w.step();
    EXPECT_FALSE(M->GO->activeSelf()) << "the tip still shows after 8 s";
}

// The choice is made in two stages: last_place is settled during the call, while the event itself
// starts when the fader runs. The table therefore gives both outcomes, and they can differ, as in
// the first row, where the story event starts but the motel is remembered.
TEST(EventStart, GoingToAPlacePicksTheEventOrThePlace) {
    struct Case {
        const char* what;
        bool immediately, autostart_cutscene, watched;
        const char* last_place;
        const char* started;     // the event the fader starts
        const char* last_after;  // last_place afterwards
    };
    const Case cases[] = {
        {"an immediately starting story event", true, false, false, "s_event_place_airport", "ev_p1_first_ride", "s_event_place_motel"},
        {"an unwatched autostart cut-scene's place", false, true, false, "s_event_place_airport", "s_event_place_tavern", "s_event_place_tavern"},
        {"a watched cut-scene: the last place", false, true, true, "s_event_place_airport", "s_event_place_airport", "s_event_place_airport"},
        {"no last place: the motel", false, false, false, "", "s_event_place_motel", "s_event_place_motel"},
        {"a last place no place bears: the motel", false, false, false, "s_event_place_gone", "s_event_place_motel", "s_event_place_gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_world w;
        // With free_ride on, the call would ride on the road and pick no event at all.
        w.DBG->free_ride = false;
        s_event* cur = w.story->get_cur_event();
        ASSERT_NE(cur, nullptr);
        // The first row expects this event by name, so the test stops here if the story begins
        // with another one.
        ASSERT_EQ(cur->name, "ev_p1_first_ride");
        cur->immediately_start = c.immediately;
        cur->cutscene_autostart = c.autostart_cutscene;
        cur->cutscene_finished = c.watched;
        // Set in all rows, so that the flags alone decide whether the tavern is chosen. The third
        // row has the same place but a watched cut-scene, and goes to the airport.
        cur->cutscene_place = w.story->get_place_event("s_event_place_tavern");
        w.EVENT->last_place = c.last_place;
        w.EVENT->start_event_fader_place(false);
        // Checked before the fader runs. An empty name is replaced by the motel's, but the unknown
        // "s_event_place_gone" stays as it is even though the motel is what starts.
        EXPECT_EQ(w.EVENT->last_place, c.last_after);
        if (c.immediately) {
            EXPECT_LT(w.PL->FADER->phase, 0.01f) << "black at once, whatever fast says";
        }
        w.run_fader();
        ASSERT_NE(w.EVENT->current, nullptr);
        EXPECT_EQ(w.EVENT->current->name, c.started);
    }
}

// With the list of places empty even the motel, the usual fallback, can't be found, so the call
// must leave the fader without an action.
TEST(EventStart, WithoutAnyPlaceEventNothingStartsAndFreeRideKeepsRiding) {
    start_world w;
    w.DBG->free_ride = false;
    w.story->places.clear();
    w.EVENT->current = nullptr;
    w.EVENT->last_place.clear();
    w.EVENT->start_event_fader_place(true);
    EXPECT_EQ(w.PL->FADER->EV, nullptr) << "no fade for nothing";
    w.run_fader();
    EXPECT_EQ(w.EVENT->current, nullptr);

    // Developer runs ride on the road instead of going anywhere.
    w.DBG->free_ride = true;
    // Another screen is opened first, so that finding "game" below shows the call switched to it.
    w.ui->show_group("pause");
    w.EVENT->start_event_fader_place(true);
    EXPECT_EQ(w.ui->cur_group, "game");
    EXPECT_TRUE(w.BLD->GAME_START);
    // The name was cleared above and the list of places is still empty, so the motel is remembered
    // by name without being looked up there.
    EXPECT_EQ(w.EVENT->last_place, "s_event_place_motel");
}

// The index may equal the number of trips, which means all are ridden. get_cur_roadtrip then gives
// null, and the start has to cope without a trip to take a rider, bike or tasks from.
TEST(EventStart, ARoadTripIndexPastTheTripsStartsWithoutTheTripsSteps) {
    start_world w;
    s_event* run = w.event("ev_tavern_run");
    run->cur_roadtrip = 2;  // both ridden: nothing at that index
    // With the wheel on, the roulette's screen would show in place of "game".
    run->perk_wheel_enable = false;
    w.ui->show_group("pause");
    w.EVENT->start_event(run);
    EXPECT_EQ(w.EVENT->current, run);
    EXPECT_EQ(w.EVENT->get_cur_roadtrip(), nullptr);
    EXPECT_EQ(w.ui->cur_group, "game") << "the ride's screen shows";
    EXPECT_NE(w.PL->bikerS, nullptr) << "the hero is still there";

    // A saved index is brought into 0..count when the story loads.
    struct Case {
        int saved, loaded;
    };
    // The upper bound is the count itself and not the last index: with two trips, 9 comes down to
    // 2 and 2 stays, since it stands for both ridden, while -4 comes up to 0.
    const Case cases[] = {{-4, 0}, {1, 1}, {2, 2}, {9, 2}};
    s_part* part = w.story->story_parts.front();
    s_event* jeeps = w.event("ev_p1_jeeps");
    // The expected values in the table hold for exactly two trips.
    ASSERT_EQ(jeeps->roadtrips.size(), 2u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // The key joins the part's name, the event's name and a suffix. Each row overwrites the
        // same key and loads again, so one world serves all of them.
        OrvoPrefs::SetInt(part->name + "_" + jeeps->name + "_cur_roadtrip", c.saved);
        w.g->SL->load_story();
        EXPECT_EQ(jeeps->cur_roadtrip, c.loaded);
    }
}

TEST(EventStart, ASetBikeWithoutAPoolRingStillGivesTheHeroThatBike) {
    start_world w;
    s_event* run = w.event("ev_tavern_run");
    s_roadtrip* trip = w.content.asset<s_roadtrip>("rt_tavern_run_a");
    ASSERT_NE(trip, nullptr);
    ASSERT_NE(trip->set_bike, nullptr);
    pool_controller* POOL = w.g->POOL.get();
    const std::string model = trip->set_bike->prefab->name;
    // The ring is renamed rather than removed, so the rest of the pool stays as it was and just
    // the lookup by the model's name fails.
    for (auto& ring : POOL->pool)
        if (ring.name == model) ring.name = "not_this_bike";  // no ring hands it out
    run->cur_roadtrip = 0;
    run->perk_wheel_enable = false;
    w.EVENT->start_event(run);
    bike* B = w.hero_bike();
    ASSERT_NE(B, nullptr);
    // rfind with position 0 is a prefix test: the bike's object may carry more after the model's
    // name, but must begin with it.
    EXPECT_EQ(B->gameObject()->name.rfind(model, 0), 0u) << B->gameObject()->name;
    EXPECT_TRUE(B->start_ride) << "the road trip starts riding";
    // When the bike has an OBJ, its speed along x must already match prop_speed right after the
    // start, with no frame stepped in between.
    EXPECT_FLOAT_EQ(B->OBJ ? B->OBJ->veloc.x : B->prop_speed, B->prop_speed);
}
