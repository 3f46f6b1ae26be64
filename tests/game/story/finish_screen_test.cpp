// The finish screen of a road trip (the hero stops beside the road, the camera's finish view, the
// collected line, the Next button into the next road trip or through the fader into a fresh
// ride), the fail screen, and the event's label with its road-trip counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/game_state.h"
#include "game/core/pool_controller.h"
#include "game/core/audio.h"
#include "game/core/localization.h"
#include "game/core/symbols.h"
#include "game/player/_fader.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/shop/item.h"
#include "game/shop/item_type.h"
#include "game/shop/item_type_presets.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/fail_roadtrip.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event.h"
#include "game/story/s_event_race.h"
#include "game/story/s_roadtrip.h"
#include "game/ui/nui.h"
#include "game/ui/nui_pl_state_controller_v2.h"
#include "game/world/road.h"
#include "game/world/theme_controller.h"
#include "tests/game/player/ride_world.h"

namespace {

// The ride under way in the "game" group.
struct finish_ride : ride_testing::ride_world {
    // The initialisers of ui and fin read g, which the ride_world base has set up before any
    // member here is built. ev and the trips live in the fixture itself, and tests hand their
    // addresses to the game.
    nui* ui = g->NUI.get();
    fin_roadtrip* fin = g->FINRT.get();
    s_event ev;
    s_roadtrip trip1, trip2, trip3;

    finish_ride() {
        ev.perk_wheel_enable = false;  // the roulette would stand between the finish and the ride
        // Opening the group, pressing and running 30 frames, half a second, gets the bike moving
        // before a test's body begins. No event is made current here: a test that wants one sets
        // EVENT->current itself, and the others run as a free ride.
        ui->show_group("game");
        press(1);
        step(30);
        ev.name = "s_event_test";
        trip1.name = "trip1";
        trip2.name = "trip2";
        trip3.name = "trip3";
    }
    // EVENT->current may hold the address of ev. This body runs before the members are destroyed
    // and before the base takes the world down, so the teardown finds no current event instead of
    // one whose memory is gone.
    ~finish_ride() { g->EVENT->current = nullptr; }
    eng::GameObject* group(const std::string& name) const { return world.find("ui/groups/" + name); }
    eng::GameObject* next_btn() const { return fin->next_btn.get(); }
    // Frames until the Next button shows (at most 20 s).
    int run_to_next() {
        int frames = 0;
        // A frame is 1/60 s, so 1200 of them make the 20 s. Reaching the cap is not a failure in
        // itself: the loop just ends, and a test that depends on the button has to check
        // activeSelf() afterwards.
        while (!next_btn()->activeSelf() && frames < 1200) {
            step();
            ++frames;
        }
        return frames;
    }
    // Invokes the handler directly, with no pointer input and no look at whether the button shows.
    // Tests call run_to_next() first, so that the lines have been counted and the trip booked by
    // the time Next runs.
    void press_next() { next_btn()->getComponent<eng::Button>()->onClick.invoke(); }
    item_type_presets* its() const { return g->ITS.get(); }
    float stat(const char* name) const { return g->GSTATE->get_stat_count(name); }
    // A reward item of the named type.
    item* reward(const std::string& name, const std::string& type, int count) {
        // Each item is allocated on its own, so its address survives the growth of the vector. The
        // trips' reward lists keep the raw pointers returned here, and a later call must not move
        // the earlier items.
        items.push_back(std::make_unique<item>());
        item* it = items.back().get();
        it->name = name;
        it->TYPE = its()->GET(type);
        it->count = count;
        return it;
    }
    // The lines as "type id count", in order.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        // A line added under an unknown type name has a null type, which is written as "-". Such a
        // line then reads "- odd 1".
        for (const auto& l : fin->statlines)
            out.push_back((l.type ? l.type->name : std::string("-")) + " " + l.id + " " + std::to_string(l.count));
        return out;
    }
    std::vector<std::unique_ptr<item>> items;
    // Frames until the fader has run its action (at most 2 s).
    int run_fader() {
        _fader* F = PL->FADER.get();
        int frames = 0;
        // Goes on while either of the two is still set. The cap turns a fader that does not finish
        // into a failed check in the caller rather than a hang.
        while ((F->EV || F->INVOKE) && frames < 120) {
            step();
            ++frames;
        }
        return frames;
    }
};

TEST(FinishScreen, TheHeroStopsBesideTheRoadTheViewSwingsAndTheCollectedLineCountsUp) {
    finish_ride r;
    r.fin->add_statline_collected_gold(7);
    // The bike is moved before the screen opens because the side is settled in show_group: the
    // checks below follow it without a single frame. An offset of +0.5 gives side 1.75, and the
    // autopilot takes the same value as its distance from the centre line.
    r.B->transform()->setPosition(r.centre_at_bike() + eng::Vec3{0, 0, 0.5f});  // left of the centre line
    r.ui->show_group("fin_roadtrip");
    EXPECT_TRUE(r.fin->appear);
    EXPECT_TRUE(r.group("fin_roadtrip_top/screen")->activeSelf()) << "the title strip comes with it";
    EXPECT_FALSE(r.next_btn()->activeSelf());
    EXPECT_FALSE(r.fin->stats_GO->activeSelf());
    EXPECT_FLOAT_EQ(r.fin->side, 1.75f) << "he stops on the side he rides on";
    EXPECT_TRUE(r.B->autopilot);
    EXPECT_FLOAT_EQ(r.B->autopilot_z_offset, 1.75f);
    EXPECT_TRUE(r.B->ignor_crash && r.B->ignor_crash_falling);
    EXPECT_EQ(r.fin->stats_GO->getComponent<eng::RectTransform>()->anchoredPosition.x, 270) << "the panel on his side";

    int frames = 0;
    // The camera does not change with the opening but some frames later, when the bike is down.
    // 300 frames allow 5 s for it, and the check after the loop reports a miss.
    while (r.PL->camera_mode != "fin_roadtrip" && frames < 300) {
        r.step();
        ++frames;
    }
    EXPECT_EQ(r.PL->camera_mode, "fin_roadtrip") << "the finish view takes the camera once the bike is on the ground";
    EXPECT_FALSE(r.B->start_ride);
    r.step(30);
    EXPECT_GT(r.PL->fin_roadtrip_phase, 0) << "and swings toward the hero's side";

    r.run_to_next();
    ASSERT_TRUE(r.next_btn()->activeSelf());
    EXPECT_TRUE(r.fin->stats_GO->activeSelf());
    // A counted line is its label, two spaces, the glyph, the amount and a newline, so a panel
    // with several lines holds them simply joined together.
    EXPECT_EQ(r.fin->stats_gold_TXT->text, localization::text("collected") + "  " + r.g->SYM->coin + "7\n");
    // The stop is measured from the centre line and not as a fixed z, so the centre is read again
    // at the place the bike has reached. The tolerance accepts offsets from 1.45 to 2.05.
    EXPECT_NEAR(r.B->transform()->position().z - r.centre_at_bike().z, 1.75f, 0.3f) << "standing beside the road";
    EXPECT_EQ(r.ui->cur_group, "fin_roadtrip");
}

TEST(FinishScreen, NextInTheFreeRideStartsAFreshRideAfterTheFader) {
    finish_ride r;
    // Five seconds of riding carry the bike along x. The position taken just before Next then
    // tells a restart from a ride that merely went on: a restarted bike ends more than 10 behind
    // it.
    r.step(300);  // well into the ride
    r.fin->add_statline_collected_gold(3);
    r.ui->show_group("fin_roadtrip");
    r.run_to_next();
    ASSERT_TRUE(r.next_btn()->activeSelf());
    const float x = r.bike_pos().x;

    r.press_next();
    // Next works in two steps. The title strip, the lines and the panel go within the call, while
    // the group, the camera and the new ride wait for the fader's action. Five frames later the
    // group must still be the old one, or the change would be seen before the picture is black.
    EXPECT_FALSE(r.group("fin_roadtrip_top/screen")->activeSelf());
    EXPECT_EQ(r.fin->get_statline_collected_gold(), 0) << "the lines are reset";
    EXPECT_FALSE(r.fin->stats_GO->activeSelf());
    EXPECT_TRUE(r.PL->FADER->gameObject()->activeSelf());
    r.step(5);
    EXPECT_EQ(r.ui->cur_group, "fin_roadtrip") << "nothing changes before full black";
    r.run_fader();
    EXPECT_EQ(r.ui->cur_group, "game");
    EXPECT_EQ(r.PL->camera_mode, "game");
    EXPECT_LT(r.bike_pos().x, x - 10) << "the ride starts again";
    // The opening set this flag, as the first test checks. The restart has to take it back, or it
    // would carry over into the fresh ride.
    EXPECT_FALSE(r.B->ignor_crash);
}

TEST(FinishScreen, AnEventsRoadTripsAreBookedAndRiddenOnUntilTheLastGoesBackThroughTheFader) {
    finish_ride r;
    r.ev.roadtrips = {&r.trip1, &r.trip2};
    r.g->EVENT->current = &r.ev;

    // Mirrors the first test: -0.5 turns the sign of both results, giving side -1.75 and the panel
    // at x = -270.
    r.B->transform()->setPosition(r.centre_at_bike() + eng::Vec3{0, 0, -0.5f});  // right of the centre line
    r.ui->show_group("fin_roadtrip");
    EXPECT_FLOAT_EQ(r.fin->side, -1.75f);
    EXPECT_EQ(r.fin->stats_GO->getComponent<eng::RectTransform>()->anchoredPosition.x, -270);
    r.run_to_next();
    // Booking belongs to the count-up and not to Next, so the index has gone from 0 to 1 before
    // the button is pressed. With two trips the event is finished when the index reaches 2, which
    // is why the finish is played twice: the first Next rides on and the second takes the fader.
    EXPECT_EQ(r.ev.cur_roadtrip, 1) << "booked when the count-up ends";
    EXPECT_FALSE(r.ev.event_finished);
    r.press_next();
    EXPECT_FALSE(r.fin->appear) << "the ride goes on into the next road trip";
    EXPECT_FALSE(r.next_btn()->activeSelf());
    EXPECT_EQ(r.ev.cur_roadtrip_part, -1);
    EXPECT_FALSE(r.B->ignor_crash);
    EXPECT_FALSE(r.PL->FADER->gameObject()->activeSelf());
    int frames = 0;
    // Without the fader the way back is spread over frames: appear is false as soon as Next is
    // pressed, but the group stays until the view has swung back.
    while (r.ui->cur_group != "game" && frames < 300) {
        r.step();
        ++frames;
    }
    EXPECT_EQ(r.ui->cur_group, "game") << "the finish view swings back and hands over";
    EXPECT_EQ(r.PL->camera_mode, "game");

    r.press(1);
    r.step(30);
    r.ui->show_group("fin_roadtrip");
    r.run_to_next();
    EXPECT_EQ(r.ev.cur_roadtrip, 2);
    EXPECT_TRUE(r.ev.event_finished);
    r.press_next();
    EXPECT_TRUE(r.PL->FADER->gameObject()->activeSelf()) << "the event is over: back through the fader";
    EXPECT_TRUE(r.g->AUDIO->fade_off);
    r.run_fader();
    EXPECT_EQ(r.ui->cur_group, "game");
}

TEST(FinishScreen, TheFailScreenTitlesTheLossAndShowsItsButtonAfterHalfASecond) {
    struct Case {
        const char* what;
        bool event, arcade;
        const char* title_id;
    };
    for (Case c : {Case{"free ride", false, false, "failure"}, Case{"story event", true, false, "failure"},
                   Case{"arcade event", true, true, "the_end"}}) {
        SCOPED_TRACE(c.what);
        // Every case gets a fixture of its own, because the fail screen can stop the hero and a
        // case must not start from what the one before it left. The event and its arcade flag are
        // set before the opening, since the title is checked right after it.
        finish_ride r;
        r.ev.arcade = c.arcade;
        if (c.event) r.g->EVENT->current = &r.ev;
        r.ui->show_group("fail_roadtrip");
        fail_roadtrip* fail = r.group("fail_roadtrip/screen")->getComponent<fail_roadtrip>();
        ASSERT_NE(fail, nullptr);
        EXPECT_EQ(fail->failureTXT->text, "-" + localization::text(c.title_id) + "-");
        eng::GameObject* leave = r.group("fail_roadtrip/screen/leave");
        EXPECT_FALSE(leave->activeSelf());
        EXPECT_EQ(r.B->start_ride, !c.event) << "with an event the hero stops riding";
        // 27 frames are 0.45 s and 32 are about 0.53 s, so the two checks close in on the half
        // second from both sides with a few frames to spare.
        r.step(27);
        EXPECT_FALSE(leave->activeSelf());
        r.step(5);
        EXPECT_TRUE(leave->activeSelf());
    }
}

TEST(EventLabel, TheCurrentTripsLabelOrTheEventsWithItsCounter) {
    struct Case {
        const char* what;
        const char* event_id;
        int trips;
        const char* trip_id;  // the current road trip's label
        int cur;
        const char* group;
        bool appear;
        std::string label;  // "*": the localised text of "collected"
    };
    for (const Case& c : {
             // The counter is cur_roadtrip during the ride and one more on the finish screen,
             // capped at the number of trips: cur 1 of 3 reads 1/3 or 2/3, and cur 3 stays at 3/3
             // instead of 4/3. An event with one trip has no counter, and a trip's own label
             // replaces the event's label and counter together.
             Case{"one trip, localised", "collected", 1, "", 0, "game", true, "*"},
             Case{"literal, every $ removed", "Big $$ride$", 1, "", 0, "game", true, "Big ride"},
             Case{"three trips: the counter", "$Grand tour", 3, "", 1, "game", true, "Grand tour 1/3"},
             Case{"in the place screen: none", "$Grand tour", 3, "", 0, "special_place", true, "Grand tour"},
             Case{"on the finish screen the trip counts", "$Grand tour", 3, "", 1, "fin_roadtrip", true, "Grand tour 2/3"},
             Case{"the finish screen gone", "$Grand tour", 3, "", 1, "fin_roadtrip", false, "Grand tour 1/3"},
             Case{"after the last trip, no more than all", "$Grand tour", 3, "", 3, "fin_roadtrip", true, "Grand tour 3/3"},
             Case{"the trip's own label", "$Grand tour", 3, "$Coast road", 0, "game", true, "Coast road"},
         }) {
        SCOPED_TRACE(c.what);
        finish_ride r;
        s_roadtrip* trips[] = {&r.trip1, &r.trip2, &r.trip3};
        r.ev.roadtrips.assign(trips, trips + c.trips);
        r.ev.descriptionID = c.event_id;
        // The own label is given to the first trip alone, so the case that expects it has cur 0.
        r.trip1.descriptionID = c.trip_id;
        r.ev.cur_roadtrip = c.cur;
        r.ui->show_group(c.group);
        // Set after show_group because opening the finish screen raises the flag itself. The group
        // and the flag are varied apart: "game" with the flag up and "fin_roadtrip" with it down
        // both read 1/3, so the extra trip needs both.
        r.fin->appear = c.appear;
        EXPECT_EQ(r.ev.get_lable(), c.label == "*" ? localization::text("collected") : c.label);
    }
}


// ---- The statistics lines ---------------------------------------------------------------------

TEST(FinishLines, TheLineSetOfAnOpeningMergesByTypeAndLabelAndOrdersGoldHeroismTheRest) {
    struct Case {
        const char* what;
        int collected;                       // coins of the ride, 0: none
        std::vector<const char*> rewards;    // "type:count" of the road trip's reward items
        bool arcade, crashed;
        int level;
        std::vector<std::string> expected;
    };
    // The arcade heroism is 1 + 1 x 0.5 x level, halves to the even neighbour.
    for (const Case& c : {
             // Lines merge when type and label both match, so "collected" and "reward" stay apart
             // while 10 and 15 make 25. Level 1 gives 1.5, rounded to 2, and with the reward of 4
             // the line reads 6. Level 3 gives 2.5, which also becomes 2, where rounding halves up
             // would give 3.
             Case{"collected and a gold reward stay two lines", 5, {"gold:10"}, false, false, 0,
                  {"gold collected 5", "gold reward 10"}},
             Case{"two gold rewards merge", 0, {"gold:10", "gold:15"}, false, false, 0, {"gold reward 25"}},
             Case{"the arcade reward merges with a heroism reward", 0, {"heroism:4"}, true, false, 1,
                  {"heroism reward 6"}},
             Case{"2.5 goes to 2", 0, {}, true, false, 3, {"heroism reward 2"}},
             Case{"a crashed arcade finish earns no heroism", 0, {"heroism:4"}, true, true, 1, {"heroism reward 4"}},
             Case{"another type: the special type under the item's name", 0, {"gun:1", "heroism:3", "gold:2"}, false,
                  false, 0, {"gold reward 2", "heroism reward 3", "special reward_gun 1"}},
             Case{"nothing at all", 0, {}, false, false, 0, {}},
         }) {
        SCOPED_TRACE(c.what);
        finish_ride r;
        r.ev.roadtrips = {&r.trip1};
        r.ev.arcade = c.arcade;
        for (const char* given : c.rewards) {
            // "gold:10" is split at the colon into the type gold, the count 10 and an item named
            // reward_gold. The item's name reaches a line for the third kind of type, as in
            // "special reward_gun"; gold and heroism rewards go under "reward".
            const std::string t(given);
            const auto colon = t.find(':');
            r.trip1.rewards.push_back(r.reward("reward_" + t.substr(0, colon), t.substr(0, colon), std::stoi(t.substr(colon + 1))));
        }
        // The three inputs of the arcade heroism are pinned, so the expected amounts do not hang
        // on the scene's values. They come before show_group because the lines are built there:
        // the list is checked without stepping a frame.
        r.g->ARCADE->arcade_heroism = 1;
        r.g->ARCADE->arcade_heroism_lvl_greater = 0.5f;
        r.g->ARCADE->CURLVL = c.level;
        r.g->EVENT->current = &r.ev;
        if (c.collected) r.fin->add_statline_collected_gold(c.collected);
        // A bike body that is no longer kinematic stands for the crash. The arcade heroism is then
        // left out, so the reward of 4 stays 4.
        if (c.crashed) r.B->bike_RB->setKinematic(false);
        r.ui->show_group("fin_roadtrip");
        EXPECT_EQ(r.lines(), c.expected);
        EXPECT_EQ(r.fin->cur_statline, 0);
        EXPECT_FALSE(r.next_btn()->activeSelf());
    }
}

TEST(FinishLines, AddingAndReadingLines) {
    finish_ride r;
    // The half second of riding in the fixture must not count, so the sums below start from an
    // empty list.
    r.fin->reset_statlines();
    EXPECT_EQ(r.fin->get_statline_collected_gold(), 0);
    r.fin->add_statline_collected_gold(3);
    r.fin->add_statline_collected_gold(4);
    // The type can be given by name or by pointer, and both ways find the same line: 2 + 5 = 7. An
    // unknown name is not refused but makes a line with a null type.
    r.fin->add_statline("heroism", "reward", 2);
    r.fin->add_statline(r.its()->heroism, "reward", 5);
    r.fin->add_statline("no_such_type", "odd", 1);
    EXPECT_EQ(r.lines(), (std::vector<std::string>{"gold collected 7", "heroism reward 7", "- odd 1"}));
    EXPECT_EQ(r.fin->get_statline_collected_gold(), 7);
    EXPECT_EQ(r.fin->get_statline("heroism", "reward").count, 7);
    // A lookup that finds nothing answers with a blank line, a null type and a count of 0, and the
    // list must keep its three lines.
    const fin_roadtrip::_statline none = r.fin->get_statline("gold", "reward");
    EXPECT_EQ(none.type, nullptr);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(r.fin->statlines.size(), 3u) << "a line asked for is not added";
    EXPECT_EQ(r.stat("gold"), 0) << "coins reach the gold only through the count-up";
    r.fin->reset_statlines();
    EXPECT_TRUE(r.fin->statlines.empty());
}

TEST(FinishLines, EachLineCountsUpIntoItsStatisticOnItsSubPanelAndIsBookedOnce) {
    finish_ride r;
    r.ev.roadtrips = {&r.trip1, &r.trip2};
    // Together with the two lines added below, the opening yields five, in this order: gold
    // collected 7, gold reward 3, heroism reward 5, odd 4, special shield 2. The gold reward of 0
    // merges into the 3. cur_statline counts through them from 0.
    r.trip1.rewards = {r.reward("reward_gold", "gold", 3), r.reward("reward_hero", "heroism", 5),
                       r.reward("shield", "gun", 2), r.reward("reward_none", "gold", 0)};
    r.g->EVENT->current = &r.ev;
    r.fin->add_statline_collected_gold(7);
    r.fin->add_statline("no_such_type", "odd", 4);  // counted with no statistic, glyph or sound
    const float gold = r.stat("gold"), heroism = r.stat("heroism");
    // Booking is observed through the log. It is emptied before the opening, so nothing from the
    // setup gets into the comparison, and keeping is switched off again at the end because the
    // setting is not tied to this fixture.
    eng::Log::keepLines(200);
    eng::Log::clearKept();
    r.ui->show_group("fin_roadtrip");

    // The heroism sub-panel comes when its first line is reached, and 0.2 s passes before it counts.
    int frames = 0;
    while (!r.fin->stats_heroism_GO->activeSelf() && frames < 1200) {
        r.step();
        ++frames;
    }
    ASSERT_TRUE(r.fin->stats_heroism_GO->activeSelf());
    EXPECT_EQ(r.stat("gold"), gold + 10) << "the gold lines are counted";
    EXPECT_EQ(r.stat("heroism"), heroism);
    EXPECT_EQ(r.fin->stats_gold_TXT->text, localization::text("collected") + "  Θ7\n" + localization::text("reward") + "  Θ3\n");
    // 11 frames are 0.18 s and 14 are 0.23 s, on either side of the 0.2 s pause.
    r.step(11);
    EXPECT_TRUE(r.fin->stats_heroism_TXT->text.empty());
    r.step(3);
    EXPECT_FALSE(r.fin->stats_heroism_TXT->text.empty());

    // A line without a type shows its label and amount alone in the gold panel's place.
    frames = 0;
    // Index 4 means that the line without a type, index 3, is done while its text still stands.
    // Waiting any longer would find the shield's line in the panel instead.
    while (r.fin->cur_statline < 4 && frames < 1200) {
        r.step();
        ++frames;
    }
    EXPECT_EQ(r.fin->stats_gold_TXT->text, "$odd  4\n");
    r.run_to_next();
    ASSERT_TRUE(r.next_btn()->activeSelf());
    EXPECT_EQ(r.stat("heroism"), heroism + 5);
    EXPECT_EQ(r.stat("gold"), gold + 10) << "the empty gold reward merged into the reward line";
    EXPECT_EQ(r.fin->stats_heroism_TXT->text, localization::text("reward") + "  ϒ5\n");
    // The lines of a third type take the gold panel's place, with the special glyph.
    EXPECT_EQ(r.fin->stats_gold_TXT->text, localization::text("shield") + "  Π2\n");
    EXPECT_EQ(r.ev.cur_roadtrip, 1);

    // The screen opens again over the same lines: it counts up from 0 again, books nothing twice
    // and the road trip stays booked once.
    r.ui->show_group("game");
    r.ui->show_group("fin_roadtrip");
    EXPECT_EQ(r.lines().size(), 5u) << "no rewards added again";
    r.run_to_next();
    EXPECT_EQ(r.stat("gold"), gold + 10);
    EXPECT_EQ(r.stat("heroism"), heroism + 5);
    EXPECT_EQ(r.ev.cur_roadtrip, 1);
    std::vector<std::string> booked;
    // Each entry is cut from "finish screen" on, so whatever the log puts before it does not
    // matter. Four entries after two count-ups show that the second one booked nothing, and the
    // line without a type leaves no entry.
    for (const std::string& l : eng::Log::keptLines())
        if (l.find("finish screen: line") != std::string::npos) booked.push_back(l.substr(l.find("finish screen")));
    eng::Log::keepLines(0);
    EXPECT_EQ(booked, (std::vector<std::string>{"finish screen: line gold collected 7 booked", "finish screen: line gold reward 3 booked",
                                                 "finish screen: line heroism reward 5 booked",
                                                 "finish screen: line special shield 2 booked"}));
}

TEST(FinishLines, WithNoLinesTheFirstCountingFrameBooksAndShowsNext) {
    finish_ride r;
    r.ev.roadtrips = {&r.trip1, &r.trip2};
    r.g->EVENT->current = &r.ev;
    r.ui->show_group("fin_roadtrip");
    ASSERT_TRUE(r.fin->statlines.empty());
    int frames = 0;
    // Stops in the first frame that has the gold panel active. No step follows before the checks,
    // so the button and the booking are required in that same frame and not one later.
    while (!r.fin->stats_gold_GO->activeSelf() && frames < 1200) {
        r.step();
        ++frames;
    }
    EXPECT_TRUE(r.next_btn()->activeSelf()) << "in the frame the gold panel opens";
    EXPECT_EQ(r.ev.cur_roadtrip, 1);
}

TEST(FinishLines, AScreenWithNothingToCountShowsNoEmptyPanel) {
    for (const bool with_line : {false, true}) {
        finish_ride r;
        if (with_line) r.fin->add_statline_collected_gold(3);
        r.ui->show_group("fin_roadtrip");
        r.run_to_next();
        ASSERT_TRUE(r.next_btn()->activeSelf()) << with_line;
        // The panel's image is checked and not whether its object is active. Both passes run on to
        // the Next button, so the empty one goes through the whole reveal too.
        EXPECT_EQ(r.fin->stats_GO->getComponent<eng::Image>()->enabled(), with_line);
    }
}

TEST(FinishScreen, TheGoalThisRideReachedIsNamedUnderTheTitle) {
    finish_ride r;
    eng::GameObject* won = r.fin->won_TXT->gameObject();
    // A game event with no caption names nothing; the last goal before the screen is the win.
    r.g->ARCADE->challenge_event("ch_jump");
    r.ui->show_group("fin_roadtrip");
    EXPECT_FALSE(won->activeSelf());
    // The win's line is settled when the screen opens, so the ride has to come back and the screen
    // open again before new reports can show.
    r.ui->show_group("game");
    r.g->ARCADE->challenge_event("ge_jeep_killed");
    r.g->ARCADE->challenge_event("ge_boss_killed");
    r.ui->show_group("fin_roadtrip");
    EXPECT_TRUE(won->activeSelf());
    EXPECT_EQ(r.fin->won_TXT->text, localization::text("fin_won_ge_boss_killed"));
    // Comparing with localization::text alone would also pass if the entry were missing, as both
    // sides would carry the same fallback. The written-out sentence pins the entry itself.
    EXPECT_EQ(r.fin->won_TXT->text, "The king is beaten!");
    // Reports while the screen shows change nothing; Next forgets the win with the lines, and the
    // line goes with the title strip (the next road trip's label would stand over it).
    r.g->ARCADE->challenge_event("ge_reach_tavern");
    EXPECT_EQ(r.fin->won_by, "ge_boss_killed");
    r.run_to_next();
    r.press_next();
    EXPECT_TRUE(r.fin->won_by.empty());
    EXPECT_FALSE(won->activeSelf());
}

// The screen opens in a ride's last frame: its title, the win's caption and the player's lines are
// written into room their texts got at the hub's creation, so the opening builds none of them.
TEST(FinishScreen, TheFirstOpeningWritesItsTextsIntoRoomMadeAtTheHubsCreation) {
    finish_ride r;
    eng::Text* title = r.world.find("ui/groups/fin_roadtrip_top/screen/strip/title")->getComponent<eng::Text>();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(r.fin->NPSC2 && r.fin->NPSC2->TXT);
    struct Kept {
        const char* what;
        eng::Text* text;
        const char* room;
    };
    // The buffer addresses are taken before the opening. A std::string keeps its buffer while the
    // new text fits its capacity and allocates another when it does not, so an unchanged address
    // shows that the room was enough. A very short text may sit inside the string object and prove
    // nothing, hence the length check below.
    const Kept kept[] = {{"title", title, title->text.data()},
                         {"win", r.fin->won_TXT.get(), r.fin->won_TXT->text.data()},
                         {"lines", r.fin->NPSC2->TXT.get(), r.fin->NPSC2->TXT->text.data()}};
    r.g->ARCADE->challenge_event("ge_reach_airport");
    r.ui->show_group("fin_roadtrip");
    EXPECT_EQ(title->text, localization::text("fin_title"));
    EXPECT_EQ(r.fin->won_TXT->text, "You made it to the airport!");
    EXPECT_GT(r.fin->NPSC2->TXT->text.size(), 15u);  // longer than a text holds without room of its own
    for (const Kept& k : kept) EXPECT_EQ(k.text->text.data(), k.room) << k.what << ": the text was made anew";
}

// ---- The screen with the world ----------------------------------------------------------------

TEST(FinishScreen, WithoutTheHeroNoAutopilotAndTheCountUpStartsHalfASecondAfterOpening) {
    enum What { Race, BikeOff, RiderOff };
    for (What w : {Race, BikeOff, RiderOff}) {
        SCOPED_TRACE(w);
        finish_ride r;
        // race is declared after r and so is destroyed before it. The fixture's destructor would
        // clear EVENT->current too late, which is why the pass does it by hand at its end.
        s_event_race race;
        s_event* ev = w == Race ? &race : &r.ev;
        ev->perk_wheel_enable = false;
        ev->roadtrips = {&r.trip1, &r.trip2};
        r.g->EVENT->current = ev;
        if (w == BikeOff) r.B->setEnabled(false);
        if (w == RiderOff) r.hero->gameObject()->setActive(false);
        // Cleared first, so that finding it still false after the opening shows the screen did not
        // switch the autopilot on.
        r.B->autopilot = false;
        r.ui->show_group("fin_roadtrip");
        EXPECT_TRUE(r.fin->without_hero_mod);
        EXPECT_FALSE(r.B->autopilot);
        EXPECT_FLOAT_EQ(r.fin->side, 1.75f);
        // 29 frames are 0.48 s, just short of the half second.
        r.step(29);
        EXPECT_FALSE(r.fin->stats_GO->activeSelf()) << "half a second first";
        r.run_to_next();
        EXPECT_TRUE(r.next_btn()->activeSelf());
        EXPECT_EQ(ev->cur_roadtrip, 1);
        r.B->setEnabled(true);
        r.hero->gameObject()->setActive(true);
        r.g->EVENT->current = nullptr;
    }
}

// The hero's rider goes while the screen shows: the frames leave the bike alone, the screen
// reveals and counts as without a hero, and the way back after Next does nothing.
TEST(FinishScreen, TheHeroGoneWhileItShowsTheFramesLeaveTheBikeAlone) {
    finish_ride r;
    r.ev.roadtrips = {&r.trip1, &r.trip2};
    r.g->EVENT->current = &r.ev;
    r.fin->add_statline_collected_gold(4);
    r.ui->show_group("fin_roadtrip");
    ASSERT_FALSE(r.fin->without_hero_mod);
    r.step(5);
    biker* hero = r.PL->bikerS.get();
    // Clears the player's reference alone. The biker object lives on in the scene, and the saved
    // pointer is put back at the end so that the world is taken down with its player complete.
    r.PL->bikerS = nullptr;
    r.run_to_next();
    EXPECT_TRUE(r.next_btn()->activeSelf());
    EXPECT_EQ(r.ev.cur_roadtrip, 1);
    r.press_next();
    EXPECT_FALSE(r.fin->appear);
    r.step(5);
    r.PL->bikerS = hero;
}

TEST(FinishScreen, ACrashedHeroIsPutBackOnTheRoadAfterASecondAndStopsLikeARidingOne) {
    finish_ride r;
    r.ui->show_group("fin_roadtrip");
    ASSERT_FALSE(r.fin->without_hero_mod);
    r.B->bike_RB->setKinematic(false);
    // The timer is set by hand and lateUpdate called directly, so no other frame work comes
    // between cause and check. 0.5 s leaves him lying, and 1.1 s is past the second and puts him
    // back.
    r.hero->RBS->death_timer = 0.5f;
    r.fin->lateUpdate();
    EXPECT_FALSE(r.B->bike_RB->isKinematic()) << "he lies a second first";
    r.hero->RBS->death_timer = 1.1f;
    r.fin->lateUpdate();
    EXPECT_TRUE(r.B->bike_RB->isKinematic()) << "back on the road";
    EXPECT_TRUE(r.B->start_ride);
    r.run_to_next();
    EXPECT_TRUE(r.next_btn()->activeSelf());
    EXPECT_EQ(r.PL->camera_mode, "fin_roadtrip");
}

TEST(FinishScreen, TheRoadAheadIsClearedAtTheRevealButNotOnASpecialPlacesRoad) {
    for (bool place : {false, true}) {
        SCOPED_TRACE(place ? "special place" : "open road");
        finish_ride r;
        theme_controller* themes = r.g->THEME.get();
        ASSERT_TRUE(themes->cur_road);
        eng::GameObject* marker = r.world.createObject("place_marker");
        if (place) themes->cur_road->place = marker;
        r.ui->show_group("fin_roadtrip");
        int frames = 0;
        while (!r.fin->stats_GO->activeSelf() && frames < 600) {
            r.step();
            ++frames;
        }
        ASSERT_TRUE(r.fin->stats_GO->activeSelf());
        // A coin put down just ahead of the stopped bike before the next frame's clear.
        eng::GameObject* coin = r.g->POOL->get("coin");
        ASSERT_NE(coin, nullptr);
        coin->transform()->setPosition(r.bike_pos() + eng::Vec3{5, 3, 0});
        coin->setActive(true);
        // Hiding the panel makes the next lateUpdate take the reveal again, and the clearing with
        // it. Calling it directly instead of stepping a frame keeps the rest of the game from
        // touching the coin. It must be gone on the open road and still there when the road has a
        // place.
        r.fin->stats_GO->setActive(false);  // reveal once more
        r.fin->lateUpdate();
        EXPECT_EQ(coin->activeSelf(), place);
        themes->cur_road->place = nullptr;
    }
}

TEST(FinishScreen, NextInAnArcadeEventRidesOnAndAStoryEventLeavesNoPart) {
    for (bool arcade : {false, true}) {
        SCOPED_TRACE(arcade ? "arcade" : "story");
        finish_ride r;
        r.ev.arcade = arcade;
        r.ev.roadtrips = {&r.trip1, &r.trip2};
        r.g->EVENT->current = &r.ev;
        r.ui->show_group("fin_roadtrip");
        r.run_to_next();
        ASSERT_TRUE(r.next_btn()->activeSelf());
        // Set after the count-up and just before the press, so the values below show what Next
        // does to it: a story event drops it to -1, an arcade event keeps the 1.
        r.ev.cur_roadtrip_part = 1;
        r.press_next();
        EXPECT_FALSE(r.fin->appear) << "the ride goes on";
        EXPECT_TRUE(r.fin->statlines.empty());
        EXPECT_EQ(r.ev.cur_roadtrip_part, arcade ? 1 : -1);
        EXPECT_EQ(r.ev.cur_roadtrip, arcade ? 0 : 1) << "an arcade finish goes to the next level, not the next trip";
    }
}

TEST(FinishScreen, TheBottleShootersNextEndsTodaysDailyAndLeavesTheEventAlone) {
    finish_ride r;
    r.ev.roadtrips = {&r.trip1, &r.trip2};
    r.g->EVENT->current = &r.ev;
    OrvoPrefs::SetInt("daily_attempts", 3);
    r.ui->show_group("special_place_cutscene");
    // add_group lays the screen over the cutscene instead of replacing it, so cur_group stays the
    // cutscene's throughout and Next has just the overlay to hide.
    r.ui->add_group("fin_roadtrip");
    EXPECT_TRUE(r.fin->without_hero_mod) << "inside a place the hero stays where he stands";
    r.run_to_next();
    ASSERT_TRUE(r.next_btn()->activeSelf());
    // Read after the count-up, so the comparison covers the press alone. The part staying 0 tells
    // this path from the story's Next, which would set it to -1.
    const int trip = r.ev.cur_roadtrip;
    r.press_next();
    EXPECT_EQ(OrvoPrefs::GetInt("daily_attempts"), 0);
    EXPECT_EQ(r.ev.cur_roadtrip, trip);
    EXPECT_EQ(r.ev.cur_roadtrip_part, 0);
    EXPECT_FALSE(r.group("fin_roadtrip/screen")->activeSelf()) << "the overlay goes";
    EXPECT_EQ(r.ui->cur_group, "special_place_cutscene");
}

}  // namespace
