// The special-place task on the ride: the place set down at the road's end, the approach with its
// guards and its slow zone, the entrance into the place at full black and the arrival after it,
// and the finish screen in any other event.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/enemies/gun_props.h"
#include "game/player/_fader.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_type.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_special_place.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/story/s_main.h"
#include "game/story/place.h"
#include "game/ui/nui.h"
#include "game/ui/nui_game.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

namespace {

using eng::Vec3;

// The ride under way in the "game" group, with no other task on the road; a place event can be
// made the running event.
struct place_ride : ride_testing::ride_world {
    // Both pointers are borrowed from g. The ride_world base is built before these members, so g
    // is already usable when their initialisers run.
    task_controller* TASK = g->TASK.get();
    nui* ui = g->NUI.get();
    s_event_type place_type;
    // The running event will point at this member, so it must not be read after the fixture is
    // gone; the destructor clears the pointer.
    s_event place_ev;

    // Clears the slots first, so that no other task reacts while the bike gets under way. The
    // press and the 30 frames, half a second at 60 a second, bring the hero to a running ride,
    // which the approach needs before it does anything.
    place_ride() {
        TASK->clear_slots();
        ui->show_group("game");
        press(1);
        step(30);
        place_type.name = "place";
        place_ev.name = "s_event_place_test";
        // The event points at a sibling member, so a copy of the fixture would still refer to the
        // first one's type; pass it by reference, as run_arrival does.
        place_ev.TYPE = &place_type;
    }
    // The body runs before the members are destroyed, so the running event is reset while place_ev
    // still exists. Line keeping is switched off here as well, so a test that turned it on can
    // stop early without leaving it on for the next.
    ~place_ride() {
        g->EVENT->current = nullptr;
        TASK->clear_slots();
        eng::Log::keepLines(0);
    }
    // Looks the task up in the list without starting it. A test that wants another place or
    // place_name changes it here before start(), since the place is chosen at the start.
    task_special_place* catalogue(const std::string& name = "task_sp_motel") const {
        task* t = TASK->task_from_list(name);
        return t ? t->get_task_special_place() : nullptr;
    }
    // Reads the task back from the active slot instead of trusting the call. The result is null
    // when the slot stayed empty or holds a task of another kind, so the tests assert it before
    // use.
    task_special_place* start(const std::string& name = "task_sp_motel") {
        TASK->start_task(name);
        return TASK->active_task ? TASK->active_task->get_task_special_place() : nullptr;
    }
    // Only sets the pointer; no event is started, so nothing but the task's choice between
    // entrance and finish screen is meant to change.
    void in_place_event() { g->EVENT->current = &place_ev; }
    // Puts the task's place `d` ahead of the hero.
    static void place_ahead(task_special_place* t, const bike* B, float d) {
        // Moves the place and not the hero. With y and z taken from the bike the distance is
        // exactly d, so 4.5 means 4.5 units and no height difference blurs the thresholds.
        t->PLACE->transform()->setPosition(B->transform()->position() + Vec3{d, 0, 0});
    }
    // Returns a pointer into the pool's own list, or null when no ring has that name.
    pool_controller::_pool* ring(const std::string& name) const {
        for (auto& r : g->POOL->pool)
            if (r.name == name) return &r;
        return nullptr;
    }
    // Gives -1 for a missing ring, so that a misspelt name cannot pass for a ring with 0 active
    // copies. Empty entries of the ring are skipped.
    int active_copies(const std::string& name) const {
        const auto* r = ring(name);
        return r ? static_cast<int>(std::count_if(r->GOS.begin(), r->GOS.end(), [](const auto& go) { return go && go->activeSelf(); }))
                 : -1;
    }
};

// The start has to be compared with the state before it: the road's end and the number of points
// are read first, and the poison and the crash flag are set to the opposite of what the start
// should leave.
TEST(SpecialPlace, StartSetsThePlaceDownWhereTheRoadEndsAndMovesTheRoadOnBeyondIt) {
    place_ride r;
    r.hero->PROPS->SET_COUNT("poisoned", 1);
    // Taken before start(), because the start itself moves road_pos 100 units on; read afterwards
    // it would no longer be where the place stands.
    const Vec3 end = r.BLD->road_pos;
    const size_t points = r.BLD->spline_points.size();
    r.B->ignor_crash = false;

    task_special_place* t = r.start();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->PLACE);
    EXPECT_FALSE(t->in_place);
    EXPECT_EQ(t->PLACE->gameObject()->name, "sp_motel") << "a copy of the ring named by place_name";
    EXPECT_TRUE(t->PLACE->gameObject()->activeSelf());
    EXPECT_EQ(t->PLACE->transform()->position(), end);
    EXPECT_FLOAT_EQ(r.BLD->road_pos.x, end.x + 100);
    EXPECT_FLOAT_EQ(r.BLD->road_pos.y, end.y);
    EXPECT_TRUE(r.B->ignor_crash) << "from now on the hero does not crash";
    EXPECT_EQ(r.hero->PROPS->GET_ID("poisoned")->count, 0);

    // The centre line goes on across the place, one point per unit, and the road beyond it is
    // read at the right place.
    ASSERT_EQ(r.BLD->spline_points.size(), points + 100);
    // A half unit lies between two of the one-per-unit points, so this checks the look-up between
    // points and not just a stored one.
    EXPECT_NEAR(r.g->line_pos(end.x + 50.5f).x, end.x + 50.5f, 1e-3);
    EXPECT_NEAR(r.g->line_pos(end.x + 50.5f).y, end.y, 1e-3);
    // Fetched while the task still holds its slot; the steps below use only the place, which stays
    // in the world after the slots are cleared.
    place* P = t->PLACE.get();
    r.TASK->clear_slots();  // the hero rides on past the place
    r.step(420);            // and the road builder lays the parts beyond it
    // (The world's origin has been moved back meanwhile, the place with it.)
    const Vec3 at = P->transform()->position();
    // Makes sure the look-up at 105 falls on road that has been laid: the place covers the first
    // 100 units, and 110 leaves a margin of 5 behind the point asked for.
    ASSERT_GE(r.BLD->road_pos.x, at.x + 110);
    EXPECT_NEAR(r.g->line_pos(at.x + 50.5f).y, at.y, 1e-3);
    EXPECT_NEAR(r.g->line_pos(at.x + 105).x, at.x + 105, 1e-3) << "the first road part after the place";
}

// Covers the branch in which the asset brings its own place. The ring must then be left untouched,
// which is checked both by its position counter and by the absence of active copies.
TEST(SpecialPlace, APlaceSetInTheAssetIsUsedAndThePoolLeftAlone) {
    place_ride r;
    eng::GameObject* own = r.world.createObject("own_place");
    place_taverna* mine = own->addComponent<place_taverna>();
    // Must come before start(), which takes a copy from the ring only when no place is set.
    r.catalogue()->PLACE = mine;
    const int cur = r.ring("sp_motel")->cur;

    task_special_place* t = r.start();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->PLACE.get(), mine);
    EXPECT_EQ(r.ring("sp_motel")->cur, cur);
    EXPECT_EQ(r.active_copies("sp_motel"), 0);
    // By now road_pos has already moved on by 100, so subtracting 100 gives back the road's end at
    // which the place was put down.
    EXPECT_EQ(own->transform()->position(), (r.BLD->road_pos - Vec3{100, 0, 0}));
}

// A missing ring must not stop the ride: the task stays in its slot, the road is not lengthened,
// and the updates that follow do nothing visible.
TEST(SpecialPlace, WithoutAPlaceTheTaskIdlesAndSaysSoOnce) {
    place_ride r;
    r.catalogue()->place_name = "no_such_ring";
    // Keeping begins before the start, so the count below covers the start and the 30 frames after
    // it. A message repeated on each update would push it above 1.
    eng::Log::keepLines(200);
    eng::Log::clearKept();
    const Vec3 end = r.BLD->road_pos;

    task_special_place* t = r.start();
    ASSERT_NE(t, nullptr) << "the task keeps its slot";
    EXPECT_FALSE(t->PLACE);
    EXPECT_EQ(r.BLD->road_pos, end) << "the road is not moved on for a place that is not there";
    r.step(30);
    const auto& lines = eng::Log::keptLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("no place") != std::string::npos; }), 1);
    EXPECT_EQ(r.ui->cur_group, "game");
    EXPECT_EQ(r.TASK->active_task.get(), t);
}

// Each distance would trigger something if the guard were not there: 4 is inside the entrance's 5
// units and 9 inside the finish's 10. One guard is broken at a time, so an unchanged state is owed
// to that guard alone.
TEST(SpecialPlace, TheApproachWaitsForARidingLivingHeroAndAShownGroup) {
    struct Case {
        const char* what;
        bool place_event;
        float ahead;
    };
    for (Case c : {Case{"place event, within the entrance", true, 4}, Case{"other event, within the finish", false, 9}}) {
        for (const char* guard : {"no group", "not riding", "dead"}) {
            SCOPED_TRACE(std::string(c.what) + ", " + guard);
            // A new ride for each combination, because a guard such as the emptied life count
            // would otherwise still hold in the next one.
            place_ride r;
            task_special_place* t = r.start();
            ASSERT_NE(t, nullptr);
            if (c.place_event) r.in_place_event();
            place_ride::place_ahead(t, r.B, c.ahead);
            // Starting from 0 makes any easing visible, since easing would raise the limit to the
            // bike's speed.
            r.B->prop_speed_limit = 0;
            // Wrapping one side in std::string compares the text; two plain character pointers
            // would be compared by address.
            const std::string group = guard == std::string("no group") ? "" : "game";
            r.ui->show_group(group);
            if (guard == std::string("not riding")) r.B->start_ride = false;
            if (guard == std::string("dead")) r.hero->OBJ->life_prop_ID->count = 0;

            // The task is updated directly and not through step(), so no other part of the ride
            // can change the screen group, the limit or the fader in between.
            t->update_task();
            EXPECT_EQ(r.ui->cur_group, group);
            EXPECT_EQ(r.B->prop_speed_limit, 0) << "no easing";
            EXPECT_FALSE(r.PL->FADER->gameObject()->activeSelf()) << "no entrance";
            EXPECT_FALSE(t->in_place);
        }
    }
}

// Checks both sides of the 37.5 unit border and then the easing itself. Direct updates keep the
// bike in place, so the distance stays 37 however often the task is updated.
TEST(SpecialPlace, TheLastStretchEasesTheHeroDownToTen) {
    place_ride r;
    task_special_place* t = r.start();
    ASSERT_NE(t, nullptr);
    r.B->prop_speed = 20;
    r.B->prop_speed_limit = 0;
    place_ride::place_ahead(t, r.B, 38);
    t->update_task();
    EXPECT_EQ(r.B->prop_speed_limit, 0) << "outside the 37.5 units";

    place_ride::place_ahead(t, r.B, 37);
    t->update_task();
    EXPECT_EQ(r.B->prop_speed_limit, 20) << "the limit starts at the bike's speed";
    // No frame is stepped after this, so the frame time stays the same for the updates that
    // follow. At 1/60 s the first one takes the limit from 20 to about 19.83.
    const float dt = eng::Time::deltaTime();
    t->update_task();
    EXPECT_NEAR(r.B->prop_speed_limit, 20 - 10 * dt, 1e-4) << "then moves toward 10 by the frame time";
    // 600 updates stand for ten seconds of frames. The check leaves a small tolerance, so the
    // limit may come close to 10 without landing on it exactly.
    for (int i = 0; i < 600; ++i) t->update_task();
    EXPECT_NEAR(r.B->prop_speed_limit, 10, 1e-3);
}

// Follows the whole way in: easing at 6 units, the fade at 4.5, and the entrance itself only once
// the screen is black.
TEST(SpecialPlace, InAPlaceEventTheHeroEntersAtFiveUnitsThroughTheFader) {
    place_ride r;
    task_special_place* t = r.start();
    ASSERT_NE(t, nullptr);
    r.in_place_event();
    // 6 lies inside the slow zone and also inside the 10 units of the finish screen, yet with a
    // place event running only the easing may happen.
    place_ride::place_ahead(t, r.B, 6);
    r.B->prop_speed_limit = 0;
    r.step();
    EXPECT_TRUE(r.B->start_ride) << "beyond 5 units the hero rides on";
    EXPECT_GT(r.B->prop_speed_limit, 0) << "easing down meanwhile";

    // Placed again from the bike's present position, since the frame just stepped has moved it.
    place_ride::place_ahead(t, r.B, 4.5f);
    r.step();
    EXPECT_FALSE(r.B->start_ride);
    EXPECT_EQ(r.ui->cur_group, "") << "every group hidden";
    EXPECT_TRUE(r.PL->FADER->gameObject()->activeSelf());
    EXPECT_FALSE(t->in_place) << "the entrance waits for full black";
    int frames = 0;
    // The frame limit turns a fade that never reaches black into a failed check and not an endless
    // loop.
    while (!t->in_place && frames < 60) {
        r.step();
        ++frames;
    }
    EXPECT_TRUE(t->in_place);
    // A third of a second is about 20 frames at 60 a second; asking for more than 10 rules out an
    // immediate entrance without depending on the exact frame.
    EXPECT_GT(frames, 10) << "a third of a second of fading first";
    EXPECT_TRUE(r.g->NUIgame->exit_tavern);
    EXPECT_EQ(r.PL->camera_mode, "free");
}

// Calls the entrance directly, without approach or fader, so that its results can be read before
// any frame moves the bike or the camera.
TEST(SpecialPlace, TheEntrancePutsTheBikeAtTheTrailsStartAfterRestartingIt) {
    place_ride r;
    task_special_place* t = r.start();
    ASSERT_NE(t, nullptr);
    place* P = t->PLACE.get();
    // A limit left over from the slow zone; without it the later check for 0 would prove nothing.
    r.B->prop_speed_limit = 12;
    r.g->NUIgame->shop2place = true;  // back from the shop: the arrival starts near its end

    t->start_special_place_entrance();
    EXPECT_TRUE(t->in_place);
    EXPECT_EQ(r.B->prop_speed_limit, 0) << "the target speed recomputed, its limit cleared";
    EXPECT_FALSE(r.B->start_ride) << "restarted: standing on the road";
    EXPECT_TRUE(r.B->bike_RB->isKinematic());
    EXPECT_TRUE(r.g->NUIgame->exit_tavern);
    EXPECT_EQ(r.PL->camera_mode, "free");
    EXPECT_TRUE(r.PL->place_ignore_lineposfit);
    EXPECT_FLOAT_EQ(P->timer_look_at, 0.9f);
    // The entrance uses the flag up, so the next arrival runs at full length unless the shop sets
    // it again.
    EXPECT_FALSE(r.g->NUIgame->shop2place);
    // Put at the trail's start after the restart (which would have put it on the centre line).
    EXPECT_EQ(r.B->transform()->position(), P->hero_from->position());
    EXPECT_EQ(r.g->camT->position(), P->cam_from->position());
    EXPECT_FLOAT_EQ(r.g->cam->field_of_view, P->fov_from);
}

// Runs the arrival once undisturbed and once with taps. Both must end in the same pose, with the
// same group handed over; only the number of frames may differ.
TEST(SpecialPlace, TheArrivalRunsItsTimelineAndShowsThePlacesGroup) {
    struct Case {
        const char* what;
        bool tap;
    };
    for (Case c : {Case{"no tap: 2.3 s", false}, Case{"a tap speeds it up", true}}) {
        SCOPED_TRACE(c.what);
        place_ride r;
        task_special_place* t = r.start();
        ASSERT_NE(t, nullptr);
        r.in_place_event();
        t->start_special_place_entrance();
        place* P = t->PLACE.get();
        // Set after the entrance, so the taps act on the arrival's timeline and nothing before it.
        r.g->DBG->autoplay = c.tap;  // the developer's autoplay taps as soon as it may
        int frames = 0;
        while (P->timer_look_at < place::timeline_end && frames < 300) {
            r.step();
            ++frames;
        }
        EXPECT_EQ(r.g->NUIplacecutscene->next_nui_group, "special_place") << "handed to the cut-scene player with its group";
        EXPECT_EQ(P->speed_up, 1);
        if (c.tap) EXPECT_LT(frames, 100);
        else EXPECT_NEAR(frames, 138, 2);
        EXPECT_LT((r.g->camT->position() - P->cam_to->position()).length(), 1e-3) << "the rig at its trail's end";
        EXPECT_NEAR(r.g->cam->field_of_view, P->fov_to, 1e-3);
        EXPECT_LT((r.B->transform()->position() - P->hero_to->position()).length(), 0.05f);
        // Half a second more shows that the timeline stops at its end and that the bike does not
        // drift away from its final position.
        r.step(30);
        EXPECT_FLOAT_EQ(P->timer_look_at, place::timeline_end) << "ended: only the bike's pose is kept";
        EXPECT_LT((r.B->transform()->position() - P->hero_to->position()).length(), 0.05f);
    }
}

// 9 is inside the finish's 10 units and 10.5 just outside. The pause row shows that distance alone
// is not enough: with another group on screen the hero is eased down and the group is left as it
// is.
TEST(SpecialPlace, InAnyOtherEventTheFinishScreenShowsOnlyFromTheRideGroup) {
    struct Case {
        const char* group;
        float ahead;
        const char* after;
        bool eased;
    };
    for (Case c : {Case{"game", 9, "fin_roadtrip", false}, Case{"game", 10.5f, "game", true},
                   Case{"pause", 9, "pause", true}}) {
        SCOPED_TRACE(std::string(c.group) + " at " + std::to_string(c.ahead));
        place_ride r;
        task_special_place* t = r.start();
        ASSERT_NE(t, nullptr);
        r.ui->show_group(c.group);
        place_ride::place_ahead(t, r.B, c.ahead);
        r.B->prop_speed_limit = 0;
        t->update_task();
        EXPECT_EQ(r.ui->cur_group, c.after);
        // The update that brings up the finish screen leaves the limit at 0, so finish and easing
        // exclude each other within one update.
        EXPECT_EQ(r.B->prop_speed_limit > 0, c.eased);
        EXPECT_FALSE(t->in_place);
        EXPECT_FALSE(r.PL->FADER->gameObject()->activeSelf());
    }
}

// The arrival from a given start of its timeline: the frames until its end, the braking marks
// seen, and how often it handed over to the cut-scene player (its log line, once per arrival).
struct arrival_run {
    int frames = 0;
    bool braked = false;
    int hand_offs = 0;
};

// Sets the timeline to the given start and steps until its end. Passing the place's own timer
// value leaves the start as the entrance chose it. When the limit is reached, frames equals it,
// and the caller's check of the length fails.
arrival_run run_arrival(place_ride& r, place* P, float start, int limit = 400) {
    eng::Log::keepLines(400);
    eng::Log::clearKept();
    // The flag is static and outlives the test, so its old value is put back before returning.
    const bool logged = s_main::log_story;
    s_main::log_story = true;
    P->timer_look_at = start;
    arrival_run out;
    while (P->timer_look_at < place::timeline_end && out.frames < limit) {
        r.step();
        ++out.frames;
        // Looked at after each frame, because the value wears off; sampling only at the end would
        // miss the mark.
        if (r.B->add_dirt > 0.5f) out.braked = true;  // set to 0.7 at the mark, then wearing off
    }
    r.step(20);  // the arrival has ended: nothing more is handed over
    for (const std::string& l : eng::Log::keptLines())
        if (l.find("arrival done, cut-scenes next") != std::string::npos) ++out.hand_offs;
    s_main::log_story = logged;
    eng::Log::keepLines(0);
    return out;
}

TEST(PlaceArrival, TheTimelineStartDecidesTheBrakingAndTheLengthAndItHandsOverOnce) {
    struct Case {
        const char* what;
        bool from_shop;  // the shop was just left for this place: the arrival starts at 0.9
        float set_to;    // a change of place sets the timeline from outside; < 0: not
        int frames;      // at 60 frames a second, speed 1
        bool braked;
    };
    for (Case c : {Case{"a full arrival: 2.3 s", false, -1, 138, true}, Case{"just left the shop: 0.5 s", true, -1, 30, false},
                   Case{"a change of place: 0.3 s", false, 1, 18, false}}) {
        SCOPED_TRACE(c.what);
        place_ride r;
        task_special_place* t = r.start();
        ASSERT_NE(t, nullptr);
        r.in_place_event();
        // Set before the entrance, which reads the flag, picks the start of the timeline by it and
        // clears it.
        r.g->NUIgame->shop2place = c.from_shop;
        t->start_special_place_entrance();
        place* P = t->PLACE.get();
        // Removes dirt left from the ride, so that a value above 0.5 can only come from the
        // arrival.
        r.B->add_dirt = 0;
        const arrival_run a = run_arrival(r, P, c.set_to >= 0 ? c.set_to : P->timer_look_at);
        EXPECT_NEAR(a.frames, c.frames, 1);
        EXPECT_EQ(a.braked, c.braked);
        EXPECT_EQ(a.hand_offs, 1) << "the cut-scene player is called exactly once";
    }
}

TEST(PlaceArrival, ATapCountsOnlyAfterTheFirstTenthAndWhileNoneRuns) {
    place_ride r;
    task_special_place* t = r.start();
    ASSERT_NE(t, nullptr);
    r.in_place_event();
    t->start_special_place_entrance();
    place* P = t->PLACE.get();
    r.g->DBG->autoplay = true;  // taps every frame it may
    // One frame adds less than 0.01, so the timeline is still below 0.1 when the tap is tested.
    P->timer_look_at = 0.05f;
    r.step();
    EXPECT_EQ(P->speed_up, 1) << "in the first tenth a tap is ignored";
    P->timer_look_at = 0.2f;
    r.step();
    // The first accepted tap shows up as 1.1 after one frame. If a later tap were accepted too,
    // the factor would fall back to this value, and the comparison in the loop below would catch
    // it.
    EXPECT_FLOAT_EQ(P->speed_up, 1.1f);
    float last = P->speed_up, top = 1;
    while (P->timer_look_at <= 0.75f) {
        r.step();
        EXPECT_GE(P->speed_up, last) << "climbing toward 4 up to 0.75, no further tap resets it";
        EXPECT_LT(P->speed_up, 4);
        last = P->speed_up;
        top = std::max(top, P->speed_up);
    }
    EXPECT_GT(top, 2);
    // Read just after the timeline has passed 0.75, which makes it the level from which the factor
    // has to fall.
    const float at_turn = P->speed_up;
    r.step(3);
    EXPECT_LT(P->speed_up, at_turn) << "past 0.75 it sinks back toward 1";
    while (P->timer_look_at < place::timeline_end) r.step();
    EXPECT_EQ(P->speed_up, 1) << "and is 1 at the end";
}

TEST(PlaceArrival, InDebugTheTimelineRunsAndHandsOverButNothingMoves) {
    place_ride r;
    task_special_place* t = r.start();
    ASSERT_NE(t, nullptr);
    r.in_place_event();
    t->start_special_place_entrance();
    place* P = t->PLACE.get();
    // Switched on only after the entrance, which has already put the bike and the camera at the
    // start of their trails. Any later movement would therefore be the timeline's doing.
    P->debug = true;
    // Measured from the place: the world's origin may be moved back meanwhile.
    auto from_place = [&](Vec3 p) { return p - P->transform()->position(); };
    const Vec3 rig = from_place(r.g->camT->position()), bike_at = from_place(r.B->transform()->position());
    const arrival_run a = run_arrival(r, P, P->timer_look_at);
    EXPECT_EQ(a.hand_offs, 1);
    EXPECT_TRUE(a.braked) << "the marks still fire";
    EXPECT_LT((from_place(r.g->camT->position()) - rig).length(), 1e-3);
    EXPECT_FLOAT_EQ(r.g->cam->field_of_view, P->fov_from);
    // Once ended, the bike's final pose is kept each frame even in debug.
    EXPECT_LT((r.B->transform()->position() - P->hero_to->position()).length(), 0.05f);
    // Shows that the trail's two ends are more than a unit apart; otherwise the final pose could
    // be met by a bike that never moved.
    EXPECT_GT((bike_at - from_place(P->hero_to->position())).length(), 1);
}

TEST(PlaceArrival, WhileACutSceneShowsTheFieldOfViewIsLeftAlone) {
    place_ride r;
    task_special_place* t = r.start();
    ASSERT_NE(t, nullptr);
    r.in_place_event();
    t->start_special_place_entrance();
    place* P = t->PLACE.get();
    // Written directly and not through show_group, so only the name the arrival looks at changes
    // and no cut-scene is really started.
    r.ui->cur_group = "special_place_cutscene";
    r.g->cam->field_of_view = 33;
    // At half a unit of timeline a second these 30 frames add about 0.25, enough to pass the 0.2
    // checked below.
    r.step(30);
    EXPECT_FLOAT_EQ(r.g->cam->field_of_view, 33);
    EXPECT_GT(P->timer_look_at, 0.2f) << "the arrival itself goes on";
}

TEST(PlaceArrival, TheAirportShowsItsPlaneOnlyWhenTheStoryAsksAndKeepsItsHideObjectGone) {
    place_ride r;
    eng::GameObject* go = r.world.createObject("airport");
    place_airport* A = go->addComponent<place_airport>();
    eng::GameObject* plane = r.world.createObject("plane");
    eng::GameObject* hide = r.world.createObject("hide");
    A->plane = plane;
    A->hide_go = hide;
    s_main* story = r.g->STORY;
    ASSERT_NE(story, nullptr);
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible ? "the story's event wants the plane" : "it does not");
        // The story's current or last event: asked through the story's own look-up.
        s_event* asked = story->get_last_cur_event();
        ASSERT_NE(asked, nullptr);
        // The event belongs to the story and not to this test, so its value is remembered and put
        // back at the end of each pass.
        const bool was = asked->visible_plane_in_angar;
        asked->visible_plane_in_angar = visible;
        hide->setActive(false);
        A->speed_up = 3;
        go->setActive(false);
        // Called by hand on an object that was just switched off, so the results come from this
        // handler alone. The hide object and the factor 3 are set beforehand to show that the
        // handler leaves them as they were.
        A->onEnable();
        EXPECT_EQ(plane->activeSelf(), visible);
        EXPECT_FALSE(hide->activeSelf()) << "the airport's own handler does not show the hide object";
        EXPECT_EQ(A->speed_up, 3) << "nor does it touch the tap acceleration";
        asked->visible_plane_in_angar = was;
    }
}

// The first case hides nothing and proves that bike and gun are normally visible; the other two
// set one flag each, which shows that neither flag affects the other object.
TEST(PlaceArrival, TheStorysCurrentEventMayHideTheBikeAndTheGunInThePlace) {
    struct Case {
        bool biker, weapon;
    };
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.biker ? "biker hidden " : "") + (c.weapon ? "weapon hidden" : ""));
        place_ride r;
        task_special_place* t = r.start();
        ASSERT_NE(t, nullptr);
        s_event* cur = r.g->STORY->get_cur_event();
        ASSERT_NE(cur, nullptr);
        ASSERT_NE(r.hero->gunS.get(), nullptr);
        const bool biker_was = cur->hide_place_biker, weapon_was = cur->hide_place_weapon;
        // Both flags must be set before the entrance, which decides the visibility; afterwards the
        // event gets its old values back.
        cur->hide_place_biker = c.biker;
        cur->hide_place_weapon = c.weapon;
        t->start_special_place_entrance();
        // The biker flag is checked on the bike's own object, so it is the bike that disappears.
        EXPECT_EQ(r.B->gameObject()->activeSelf(), !c.biker);
        EXPECT_EQ(r.hero->gunS->gameObject()->activeSelf(), !c.weapon);
        cur->hide_place_biker = biker_was;
        cur->hide_place_weapon = weapon_was;
    }
}

}  // namespace
