// The finish screen of a road trip (the hero stops beside the road, the camera's finish view, the
// collected line, the Next button into the next road trip or through the fader into a fresh
// ride), the fail screen, and the event's label with its road-trip counter.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/localization.h"
#include "game/core/symbols.h"
#include "game/player/_fader.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/fail_roadtrip.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event.h"
#include "game/story/s_roadtrip.h"
#include "game/ui/nui.h"
#include "tests/game/player/ride_world.h"

namespace {

// The ride under way in the "game" group.
struct finish_ride : ride_testing::ride_world {
    nui* ui = g->NUI.get();
    fin_roadtrip* fin = g->FINRT.get();
    s_event ev;
    s_roadtrip trip1, trip2, trip3;

    finish_ride() {
        ev.perk_wheel_enable = false;  // the roulette would stand between the finish and the ride
        ui->show_group("game");
        press(1);
        step(30);
        ev.name = "s_event_test";
        trip1.name = "trip1";
        trip2.name = "trip2";
        trip3.name = "trip3";
    }
    ~finish_ride() { g->EVENT->current = nullptr; }
    eng::GameObject* group(const std::string& name) const { return world.find("ui/groups/" + name); }
    eng::GameObject* next_btn() const { return fin->next_btn.get(); }
    // Frames until the Next button shows (at most 20 s).
    int run_to_next() {
        int frames = 0;
        while (!next_btn()->activeSelf() && frames < 1200) {
            step();
            ++frames;
        }
        return frames;
    }
    void press_next() { next_btn()->getComponent<eng::Button>()->onClick.invoke(); }
    // Frames until the fader has run its action (at most 2 s).
    int run_fader() {
        _fader* F = PL->FADER.get();
        int frames = 0;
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
    EXPECT_EQ(r.fin->stats_gold_TXT->text, localization::text("collected") + "  " + r.g->SYM->coin + "7\n");
    EXPECT_NEAR(r.B->transform()->position().z - r.centre_at_bike().z, 1.75f, 0.3f) << "standing beside the road";
    EXPECT_EQ(r.ui->cur_group, "fin_roadtrip");
}

TEST(FinishScreen, NextInTheFreeRideStartsAFreshRideAfterTheFader) {
    finish_ride r;
    r.step(300);  // well into the ride
    r.fin->add_statline_collected_gold(3);
    r.ui->show_group("fin_roadtrip");
    r.run_to_next();
    ASSERT_TRUE(r.next_btn()->activeSelf());
    const float x = r.bike_pos().x;

    r.press_next();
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
    EXPECT_FALSE(r.B->ignor_crash);
}

TEST(FinishScreen, AnEventsRoadTripsAreBookedAndRiddenOnUntilTheLastGoesBackThroughTheFader) {
    finish_ride r;
    r.ev.roadtrips = {&r.trip1, &r.trip2};
    r.g->EVENT->current = &r.ev;

    r.B->transform()->setPosition(r.centre_at_bike() + eng::Vec3{0, 0, -0.5f});  // right of the centre line
    r.ui->show_group("fin_roadtrip");
    EXPECT_FLOAT_EQ(r.fin->side, -1.75f);
    EXPECT_EQ(r.fin->stats_GO->getComponent<eng::RectTransform>()->anchoredPosition.x, -270);
    r.run_to_next();
    EXPECT_EQ(r.ev.cur_roadtrip, 1) << "booked when the count-up ends";
    EXPECT_FALSE(r.ev.event_finished);
    r.press_next();
    EXPECT_FALSE(r.fin->appear) << "the ride goes on into the next road trip";
    EXPECT_FALSE(r.next_btn()->activeSelf());
    EXPECT_EQ(r.ev.cur_roadtrip_part, -1);
    EXPECT_FALSE(r.B->ignor_crash);
    EXPECT_FALSE(r.PL->FADER->gameObject()->activeSelf());
    int frames = 0;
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
        r.trip1.descriptionID = c.trip_id;
        r.ev.cur_roadtrip = c.cur;
        r.ui->show_group(c.group);
        r.fin->appear = c.appear;
        EXPECT_EQ(r.ev.get_lable(), c.label == "*" ? localization::text("collected") : c.label);
    }
}

}  // namespace
