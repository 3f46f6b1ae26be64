// The place event menu on the shipped game scene: the offer order, the daily's new day, dragging
// one or several buttons and the wrap round, selecting twice, the description (road-trip counter,
// the race line, the countdown at midnight) and where Play goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/game_state.h"
#include "game/core/local_date.h"
#include "game/player/_fader.h"
#include "game/player/player.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_btn_nui.h"
#include "game/story/s_event_race.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"
#include "game/story/special_place_slider.h"
#include "game/ui/nui.h"
#include "game/ui/nui_drag_scroll.h"
#include "tests/game/player/ride_world.h"

namespace {

// Gives the menu tests a known start: no stored preferences, 7 March 2025 as today, and the
// welcome's cut-scene watched. menu, story and stats are plain pointers into this world, so a test
// must not use them once its menu_world is gone.
struct menu_world : ride_testing::ride_world {
    special_place_slider* menu = g->SPSLIDER.get();
    s_main* story = g->STORY;
    game_state* stats = g->GSTATE.get();

    menu_world() {
        // Preferences are not tied to one world. Without this, daily_attempts or new_finished_
        // entries left by an earlier test could change what is offered and what shows as new.
        OrvoPrefs::DeleteAll();
        local_date::fix(local_date::date{2025, 3, 7});
        // The motel's welcome plays its visit by itself until watched; these tests are about the menu.
        event("msg_welcome")->cutscene_finished = true;
    }
    ~menu_world() {
        local_date::fix(std::nullopt);
        // This runs before the base class is torn down, while g can still be used, and drops the
        // running event a test may have set.
        g->EVENT->current = nullptr;
    }
    s_event* event(const std::string& name) { return content.asset<s_event>(name); }
    std::vector<std::string> offered() const {
        std::vector<std::string> names;
        // An empty place or a button without an event shows as a question mark, so the list keeps
        // its length and a mismatch is reported instead of a null being followed.
        for (const auto& b : menu->btns) names.push_back(b && b->EVENT ? b->EVENT->name : "?");
        return names;
    }
    // Null means the event is not offered; the tests rely on this to check absence as well as to
    // find a button.
    s_event_btn_nui* button_of(const std::string& name) const {
        for (const auto& b : menu->btns)
            if (b && b->EVENT && b->EVENT->name == name) return b.get();
        return nullptr;
    }
    void finish_part_events(s_part* part) {
        for (s_event* ev : part->story_part_events)
            if (ev) ev->event_finished = true;
    }
    // Steps the world until both EV and INVOKE of the fader are empty. The limit of 120 steps
    // keeps a fader that does not finish from hanging the test.
    void run_fader() {
        _fader* F = PL->FADER.get();
        for (int i = 0; i < 120 && (F->EV || F->INVOKE); ++i) step();
    }
};

}  // namespace

TEST(PlaceMenu, OffersItsEventsInTheFixedOrder) {
    struct row {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so a setup reaches
        // what it needs through the world it is handed.
        void (*setup)(menu_world&);
        std::vector<std::string> expected;  // "SIDE" stands for the side event of the story's side number
    };
    const std::vector<row> rows = {
        {"a fresh game", [](menu_world&) {}, {"msg_welcome", "ev_p1_first_ride", "arcade_test", "ev_daily"}},
        {"the welcome read, a prize and a surprise waiting",
         [](menu_world& w) {
             // event_finished is what takes the welcome out of the offers. cutscene_finished,
             // which the fixture sets, leaves it offered.
             w.event("msg_welcome")->event_finished = true;
             w.stats->set_stat_count("prize", 1);
             w.stats->set_stat_count("surprize", 1);
         },
         {"ev_race_prize", "ev_surprize", "ev_p1_first_ride", "arcade_test", "ev_daily"}},
        {"no story event and heroism at the wall: the race, no side or low-heroism race",
         [](menu_world& w) {
             w.finish_part_events(w.story->cur_s_part());
             // Exactly at the wall the race is offered; one below it, in the next row,
             // need_more_heroism comes instead. Reaching the wall is therefore enough.
             w.stats->set_stat_count("heroism", w.story->get_race_heroism_wall());
         },
         {"msg_welcome", "race_story", "arcade_test", "ev_daily"}},
        {"no story event and heroism below the wall: the side event and the low-heroism race",
         [](menu_world& w) {
             s_part* part = w.story->cur_s_part();
             w.finish_part_events(part);
             part->side_enable = true;
             part->side_enable_after = nullptr;
             w.stats->set_stat_count("heroism", w.story->get_race_heroism_wall() - 1);
         },
         {"msg_welcome", "arcade_test", "ev_daily", "SIDE", "need_more_heroism"}},
        {"side events closed by the part: the low-heroism race alone",
         [](menu_world& w) {
             s_part* part = w.story->cur_s_part();
             w.finish_part_events(part);
             part->side_enable = false;
             w.stats->set_stat_count("heroism", 0);
         },
         {"msg_welcome", "arcade_test", "ev_daily", "need_more_heroism"}},
        {"the day's attempts used up: the next-daily message instead of the daily",
         [](menu_world&) {
             // The stored date must be today's. With another one the new-day refill would set the
             // attempts back to 3 and the daily would be offered.
             OrvoPrefs::SetString("daily_date", "07/03/2025");
             OrvoPrefs::SetInt("daily_attempts", 0);
         },
         {"msg_welcome", "ev_p1_first_ride", "arcade_test", "msg_daily_tomorrow"}},
        {"a stored attempts count above 3 reads as 0",
         [](menu_world&) {
             OrvoPrefs::SetString("daily_date", "07/03/2025");
             OrvoPrefs::SetInt("daily_attempts", 7);
         },
         {"msg_welcome", "ev_p1_first_ride", "arcade_test", "msg_daily_tomorrow"}},
        {"dailies off in the last part: neither daily nor message",
         [](menu_world& w) {
             for (s_part* p : w.story->story_parts) p->daily_enable = false;
         },
         {"msg_welcome", "ev_p1_first_ride", "arcade_test"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row gets a fresh world, because the setups change story parts, events and
        // preferences.
        menu_world w;
        ASSERT_NE(w.menu, nullptr);
        r.setup(w);
        w.menu->update_btns_list();
        // The rows are const, so SIDE is replaced in a copy by the name of the event that belongs
        // to the current side number.
        std::vector<std::string> expected = r.expected;
        for (std::string& n : expected)
            if (n == "SIDE") n = w.story->get_side_by_ID(w.story->side_id)->name;
        EXPECT_EQ(w.offered(), expected);
        // The button on the selector is selected, unless it is the read welcome: then the story's event.
        ASSERT_NE(w.menu->cur_btn, nullptr);
        s_event_btn_nui* story_btn = w.button_of("ev_p1_first_ride");
        const bool welcome_first = expected.front() == "msg_welcome";
        // In a fresh game the welcome is first, yet the story's button is selected. With the story
        // events finished story_btn is null and the welcome itself is selected. With ev_race_prize
        // in front that button wins, even though the story's event is offered too.
        EXPECT_EQ(w.menu->cur_btn.get(), welcome_first && story_btn ? story_btn : w.menu->btns.front().get());
    }
}

TEST(PlaceMenu, ANewDaySeenByTheDailyButtonRestoresTheAttemptsAndRebuilds) {
    menu_world w;
    OrvoPrefs::SetString("daily_date", "07/03/2025");
    OrvoPrefs::SetInt("daily_attempts", 0);
    w.g->NUI->show_group("special_place");
    ASSERT_EQ(w.offered().back(), "msg_daily_tomorrow");
    w.menu->manual_select_cur_btn(w.button_of("msg_daily_tomorrow"), true);
    w.step();
    EXPECT_EQ(w.button_of("ev_daily"), nullptr) << "the same day changes nothing";

    local_date::fix(local_date::date{2025, 3, 8});
    // The menu stays open across the change of date: a single step refills the keys and rebuilds
    // the list, without the group being shown again.
    w.step();
    EXPECT_EQ(OrvoPrefs::GetInt("daily_attempts"), 3);
    EXPECT_EQ(OrvoPrefs::GetString("daily_date").value_or(""), "08/03/2025");
    EXPECT_EQ(w.offered().back(), "ev_daily");
    ASSERT_NE(w.menu->cur_btn, nullptr);
    EXPECT_EQ(w.menu->cur_btn->EVENT->name, "ev_daily") << "the waiting message gave its place to the new daily";
}

TEST(PlaceMenu, OneButtonCannotBeDraggedAndSeveralWrapRound) {
    {
        menu_world w;
        // Messages, the arcade and the dailies are taken away, which leaves the story event as the
        // sole offer.
        w.story->messages.clear();
        w.story->arcade = nullptr;
        for (s_part* p : w.story->story_parts) p->daily_enable = false;
        w.menu->update_btns_list();
        ASSERT_EQ(w.offered(), std::vector<std::string>{"ev_p1_first_ride"});
        EXPECT_FALSE(w.menu->sliderSR->enabled());
    }
    menu_world w;
    w.menu->update_btns_list();
    ASSERT_EQ(w.menu->btns.size(), 4u);
    EXPECT_TRUE(w.menu->sliderSR->enabled());
    w.menu->manual_select_cur_btn(w.menu->btns[0].get(), true);  // the first button back on the selector
    // L is the length of the whole ring, four spacings. A button that wraps moves by exactly L, so
    // the gaps between neighbours stay regular.
    const float L = w.menu->btn_spacing * 4;
    const float s = w.menu->selector_TR->localPosition().y;
    s_event_btn_nui* first = w.menu->btns[0].get();
    s_event_btn_nui* last = w.menu->btns[3].get();
    // Gives the frame a size other than 0, so that the collapse checked below can be seen.
    first->set_size(54);

    // Dragged 50 below the selector the first button stays; a little further it comes round on top.
    auto* container = w.menu->slider_TR->gameObject()->getComponent<eng::RectTransform>();
    container->placeAt({0, -50, 0});
    w.menu->check_btns_borders();
    EXPECT_FLOAT_EQ(first->transform()->localPosition().y, s);
    container->placeAt({0, -51, 0});
    w.menu->check_btns_borders();
    EXPECT_FLOAT_EQ(first->transform()->localPosition().y, s + L);
    EXPECT_EQ(first->size, 0) << "its frame collapses";

    // Dragged the other way, the top button comes round below.
    container->placeAt({0, 21, 0});
    w.menu->check_btns_borders();
    // The last button stood three spacings above the selector; minus the ring's four, it ends one
    // spacing below.
    EXPECT_FLOAT_EQ(last->transform()->localPosition().y, s + 3 * w.menu->btn_spacing - L);
}

TEST(PlaceMenu, DraggingSelectsTheNearestButtonAndLettingGoSnapsItOntoTheSelector) {
    menu_world w;
    w.g->NUI->show_group("special_place");
    ASSERT_EQ(w.menu->cur_btn->EVENT->name, "ev_p1_first_ride");
    const float s = w.menu->selector_TR->localPosition().y;
    // Half a button down and a little more, finger held: the button above it is nearest.
    eng::Input::queue(eng::InputEvent::touch(0, eng::TouchPhase::Began, {150, 450}));
    w.step();
    w.menu->sliderSR->drag_by(-40);
    // The touch is queued again for each frame so that the finger counts as held. Once it ends,
    // the button settles on the selector and the slider's own offset returns to zero.
    for (int i = 0; i < 5; ++i) {
        eng::Input::queue(eng::InputEvent::touch(0, eng::TouchPhase::Stationary, {150, 410}));
        w.step();
    }
    EXPECT_EQ(w.menu->cur_btn->EVENT->name, "arcade_test");
    eng::Input::queue(eng::InputEvent::touch(0, eng::TouchPhase::Ended, {150, 410}));
    w.step(60);
    EXPECT_NEAR(w.menu->slider_TR->localPosition().y, 0, 0.05f) << "the drag moved into the buttons";
    EXPECT_NEAR(w.menu->cur_btn->transform()->localPosition().y, s, 1.0f);
    EXPECT_EQ(w.menu->cur_btn->EVENT->name, "arcade_test");
}

TEST(PlaceMenu, TheStorysCurrentEventLeadsThoughAReadMessageComesFirst) {
    // After a restart the welcome is watched but offered again, first in the offer order.
    menu_world w;
    w.g->NUI->show_group("special_place");
    ASSERT_EQ(w.offered().front(), "msg_welcome");
    ASSERT_TRUE(w.event("msg_welcome")->cutscene_finished);
    ASSERT_NE(w.menu->cur_btn, nullptr);
    EXPECT_EQ(w.menu->cur_btn->EVENT->name, "ev_p1_first_ride");
    EXPECT_NEAR(w.menu->cur_btn->transform()->localPosition().y, w.menu->selector_TR->localPosition().y, 1.0f)
        << "it sits on the selector";
    // With no story event on offer the nearest button is chosen, as before.
    w.finish_part_events(w.story->cur_s_part());
    // With the selection dropped, the rebuild has to choose afresh; otherwise the old choice could
    // simply be kept.
    w.menu->cur_btn.reset();
    w.menu->update_btns_list();
    ASSERT_NE(w.menu->cur_btn, nullptr);
    EXPECT_EQ(w.menu->cur_btn->EVENT->name, "msg_welcome");
}

TEST(PlaceMenu, AMessageOfAPlaceIsOfferedAtThatPlaceOnly) {
    menu_world w;
    s_event* welcome = w.event("msg_welcome");
    // The cases below mean something only if the welcome is tied to a place.
    ASSERT_NE(welcome->cutscene_place, nullptr);
    struct row {
        const char* place;  // the running event; empty: none
        bool offered;
    };
    for (const row r : {row{"s_event_place_motel", true}, row{"s_event_place_tavern", false},
                        row{"s_event_place_airport", false}, row{"", true}}) {
        // *r.place reads the first character, which is the terminating zero of an empty string, so
        // the last row runs with no current event.
        SCOPED_TRACE(*r.place ? r.place : "no place");
        w.g->EVENT->current = *r.place ? w.event(r.place) : nullptr;
        w.menu->update_btns_list();
        EXPECT_EQ(w.button_of("msg_welcome") != nullptr, r.offered);
        EXPECT_NE(w.button_of("ev_p1_first_ride"), nullptr);
    }
}

TEST(PlaceMenu, ACardWithNoTextIsNotShown) {
    menu_world w;
    w.g->NUI->show_group("special_place");
    s_event quiet;
    quiet.name = "quiet";
    // The leading $ is a marker and not part of the shown text, so a lone $ gives an empty
    // description.
    quiet.descriptionID = "$";
    quiet.TYPE = w.event("ev_p1_first_ride")->TYPE;
    w.menu->add_btn(&quiet);
    w.menu->manual_select_cur_btn(w.button_of("quiet"), true);
    EXPECT_EQ(w.menu->description_text(), "");
    EXPECT_FALSE(w.menu->descriptGO->activeSelf());
    w.step(60);
    EXPECT_FALSE(w.menu->descriptGO->activeSelf()) << "not even once the selector is out";
    w.menu->manual_select_cur_btn(w.button_of("ev_p1_first_ride"), true);
    w.step(60);
    EXPECT_TRUE(w.menu->descriptGO->activeSelf());
    w.menu->update_btns_list();  // no button keeps the test's own event past its end
}

TEST(PlaceMenu, TheCutSceneButtonShowsOnlyForAnEventWithACutScene) {
    menu_world w;
    w.g->NUI->show_group("special_place");
    w.menu->update_btns_list();
    eng::GameObject* info = w.menu->info_subbtn_TR->gameObject();
    EXPECT_FALSE(info->activeSelf()) << "slid in when the menu is built";
    s_event* story = w.event("ev_p1_first_ride");
    ASSERT_EQ(story->cutscene, nullptr);
    w.menu->manual_select_cur_btn(w.button_of("ev_p1_first_ride"), true);
    // 60 steps let the slide finish, so this checks the resting state and not a frame on the way
    // there.
    w.step(60);
    EXPECT_FALSE(info->activeSelf()) << "no cut-scene: pressed, it would do nothing";

    s_event watched;
    watched.name = "watched";
    watched.TYPE = story->TYPE;
    watched.cutscene = w.event("msg_welcome")->cutscene;
    // Marked as watched to show that the button depends on the event having a cut-scene, not on
    // whether it has been seen.
    watched.cutscene_finished = true;
    ASSERT_NE(watched.cutscene, nullptr);
    w.menu->add_btn(&watched);
    w.menu->manual_select_cur_btn(w.button_of("watched"), true);
    w.step(1);
    EXPECT_TRUE(info->activeSelf()) << "it slides out as soon as the event is selected";
    w.step(60);
    EXPECT_TRUE(info->activeSelf());
    w.menu->manual_select_cur_btn(w.button_of("ev_p1_first_ride"), true);
    w.step(60);
    EXPECT_FALSE(info->activeSelf()) << "and hides again once slid back in";
    w.menu->update_btns_list();  // no button keeps the test's own event past its end
}

TEST(PlaceMenu, SelectingTheSelectedButtonAgainOnlyMarksItSeen) {
    menu_world w;
    w.menu->update_btns_list();
    s_event_btn_nui* story_btn = w.button_of("ev_p1_first_ride");
    ASSERT_NE(story_btn, nullptr);
    w.menu->manual_select_cur_btn(story_btn);
    EXPECT_EQ(w.menu->cur_btn.get(), story_btn);
    EXPECT_EQ(w.menu->selector_lerp, 0);
    EXPECT_EQ(w.menu->hold_check_cur_btn, 3);
    EXPECT_EQ(OrvoPrefs::GetInt("new_finished_ev_p1_first_ride"), -1);

    // These values differ from what a full selection leaves behind, which is 0, 3 and the event's
    // own description. Finding them unchanged shows that the second selection neither restarted
    // the selector nor rewrote the text.
    w.menu->selector_lerp = 0.5f;
    w.menu->hold_check_cur_btn = 0;
    w.menu->descript->text = "kept";
    story_btn->EVENT->new_finished = false;
    w.menu->manual_select_cur_btn(story_btn);
    EXPECT_TRUE(story_btn->EVENT->new_finished);
    EXPECT_FALSE(story_btn->newGO->activeSelf());
    EXPECT_TRUE(w.menu->tap2play_GO->activeSelf()) << "it has a road trip";
    EXPECT_EQ(w.menu->descript->text, "kept");
    EXPECT_EQ(w.menu->selector_lerp, 0.5f);
    EXPECT_EQ(w.menu->hold_check_cur_btn, 0);
}

TEST(PlaceMenu, DescribesTheRoadTripCounterTheRewardsAndTheRace) {
    menu_world w;
    w.menu->update_btns_list();
    s_event* convoy = w.event("ev_p1_convoy");
    ASSERT_EQ(convoy->roadtrips.size(), 3u);
    w.menu->add_btn(convoy);
    w.menu->manual_select_cur_btn(w.button_of("ev_p1_convoy"));
    // rfind with position 0 can match only at the start, so this is a prefix test: the counter, 0
    // of 3 trips done, comes before the label.
    EXPECT_EQ(w.menu->description_text().rfind("<size=10>0/3</size>\n", 0), 0u) << w.menu->description_text();

    // A race shows heroism, laps and the speed limit instead of its label, in the game's language.
    auto* race = dynamic_cast<s_event_race*>(w.event("race_story"));
    ASSERT_NE(race, nullptr);
    // Laps and heroism level are set by hand so that the expected line does not depend on what a
    // race generation would draw.
    race->total_laps = 3;
    w.stats->set_stat_count("heroism_lvl", 2);
    w.menu->add_btn(race);
    w.menu->manual_select_cur_btn(w.button_of("race_story"));
    const std::string d = w.menu->description_text();
    EXPECT_EQ(d.rfind("<size=20>ΐ2</size>   laps: <size=20>3</size>\n", 0), 0u) << d;
    EXPECT_NE(d.find(": <size=20>Ϥ" + std::to_string(w.stats->get_speed_limit()) + "</size>"), std::string::npos) << d;
}

TEST(PlaceMenu, TheCountdownToMidnightNeverShowsADay) {
    // The time left is 86400 minus the seconds of the day: for 3661 that is 82739 seconds, or
    // 22:58:59. At 0 the full 86400 would read 24:00:00, so it has to show as 00:00:00.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "00:00:00"}, {1, "23:59:59"}, {12 * 3600, "12:00:00"}, {86399, "00:00:01"}, {3661, "22:58:59"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(special_place_slider::time_to_midnight(seconds), text) << seconds;

    // The waiting message counts down each frame: its label, then the clock.
    menu_world w;
    OrvoPrefs::SetString("daily_date", "07/03/2025");
    OrvoPrefs::SetInt("daily_attempts", 0);
    w.g->NUI->show_group("special_place");
    w.menu->manual_select_cur_btn(w.button_of("msg_daily_tomorrow"), true);
    w.step();
    const std::string d = w.menu->description_text();
    const std::string label = w.event("msg_daily_tomorrow")->get_lable() + "\n<size=20>";
    ASSERT_EQ(d.rfind(label, 0), 0u) << d;
    // The exact time is left open and the shape alone is checked: eight characters with colons at
    // 2 and 5, then the seven of the closing tag.
    const std::string clock = d.substr(label.size());
    ASSERT_EQ(clock.size(), std::string("hh:mm:ss</size>").size()) << d;
    EXPECT_EQ(clock[2], ':');
    EXPECT_EQ(clock[5], ':');
    EXPECT_EQ(clock.substr(8), "</size>");
}

TEST(PlaceMenu, PlayIsGreyedForAnEventThatHasNothingToPlay) {
    // Offered events with neither a cut-scene nor a road trip to ride: Play would do nothing.
    struct row {
        const char* event;
        bool plays;
    };
    const std::vector<row> rows = {
        {"ev_p1_first_ride", true},     // a road trip to ride
        {"msg_welcome", true},          // its cut-scene, watched or not
        {"ev_daily", true},             // a daily: its cut-scene
        {"arcade_test", true},
        {"msg_daily_tomorrow", false},  // the countdown to the next daily
        {"need_more_heroism", false},   // no cut-scene to say so
        {"ev_surprize", false},
    };
    menu_world w;
    w.g->NUI->show_group("special_place");
    eng::GameObject* play_go = w.world.find("ui/groups/special_place/play");
    ASSERT_NE(play_go, nullptr);
    auto* play = play_go->getComponent<eng::Button>();
    ASSERT_NE(play, nullptr);
    for (const row& r : rows) {
        SCOPED_TRACE(r.event);
        s_event* ev = w.event(r.event);
        ASSERT_NE(ev, nullptr);
        // Some rows are not offered in a fresh game, need_more_heroism for one, so their buttons
        // are added by hand.
        if (!w.button_of(r.event)) w.menu->add_btn(ev);
        w.menu->manual_select_cur_btn(w.button_of(r.event), true);
        w.step(2);
        EXPECT_EQ(play->interactable, r.plays);
    }
    // A road trip ridden to its end leaves nothing to ride either.
    s_event* ride = w.event("ev_p1_first_ride");
    w.menu->manual_select_cur_btn(w.button_of("ev_p1_first_ride"), true);
    // cur_roadtrip counts from 0, so a value equal to the number of trips points past the last
    // one: nothing is left to ride although the list is not empty.
    ride->cur_roadtrip = static_cast<int>(ride->roadtrips.size());
    w.step(2);
    EXPECT_FALSE(play->interactable);
    ride->cur_roadtrip = 0;
    w.step(2);
    EXPECT_TRUE(play->interactable);
    w.menu->update_btns_list();  // no button keeps the test's own events past its end
}

TEST(PlaceMenu, PlayRidesTheStoryEventAndTakesADailyToItsCutScenePlace) {
    menu_world w;
    w.g->NUI->show_group("special_place");
    w.menu->manual_select_cur_btn(w.button_of("ev_p1_first_ride"), true);
    w.menu->press_play();
    // Play leaves the change of event to the fader, so current is checked after the fade has run.
    w.run_fader();
    EXPECT_EQ(w.g->EVENT->current, w.event("ev_p1_first_ride"));

    // The daily's cut-scene plays at the tavern: from the motel the game changes place first,
    // and the tavern's menu takes the cut-scene over (passed for now, never marked watched).
    menu_world d;
    s_event* motel = d.event("s_event_place_motel");
    d.g->EVENT->current = motel;
    d.g->NUI->show_group("special_place");
    s_event* daily = d.event("ev_daily");
    place_cutscene tavern_talk;
    daily->cutscene = &tavern_talk;
    d.menu->manual_select_cur_btn(d.button_of("ev_daily"), true);
    d.menu->press_play();
    // The menu remembers the daily here across the change of place. The rebuild at the tavern
    // takes it over and clears the pointer, so a later rebuild does not find it again.
    EXPECT_EQ(d.menu->change_place_autostart_cutscene, daily);
    EXPECT_EQ(d.g->NUI->cur_group, "");
    d.run_fader();
    EXPECT_EQ(d.g->EVENT->current, d.event("s_event_place_tavern"));
    d.menu->update_btns_list();
    EXPECT_EQ(d.menu->change_place_autostart_cutscene, nullptr);
    EXPECT_FALSE(daily->cutscene_finished);
    // tavern_talk is declared after d and so is destroyed before it; the daily must not be left
    // holding its address.
    daily->cutscene = nullptr;

    // A message with nothing to ride, its cut-scene watched (the motel's welcome after the first
    // visit): Play shows the cut-scene again instead of doing nothing.
    menu_world m;
    m.g->EVENT->current = m.event("s_event_place_motel");
    m.g->NUI->show_group("special_place");
    s_event* welcome = m.event("msg_welcome");
    ASSERT_TRUE(welcome->roadtrips.empty());
    ASSERT_NE(welcome->cutscene, nullptr);
    m.menu->manual_select_cur_btn(m.button_of("msg_welcome"), true);
    m.menu->press_play();
    // Checked without running the fader: showing the cut-scene at the same place does not wait for
    // a fade.
    EXPECT_EQ(m.g->NUIplacecutscene->CUTSCENE, welcome->cutscene);
}

TEST(PlaceMenu, AnAutostartingRoadTripPlaysOnceUnlessTheWayBackSuppressesIt) {
    for (bool suppressed : {false, true}) {
        SCOPED_TRACE(suppressed ? "back from a ride" : "fresh");
        menu_world w;
        s_event* ev = w.event("ev_p1_first_ride");
        ev->roadtrips_autostart = true;
        // Has to be set before show_group, because building the menu is what triggers the
        // autostart.
        w.menu->skip_roadtrips_autostart = suppressed;
        w.g->NUI->show_group("special_place");
        EXPECT_EQ(w.menu->cur_btn->EVENT, ev) << "selected either way; played only when not suppressed";
        // No autostart request is left pending in either case, so later steps have none to act on.
        EXPECT_FALSE(w.menu->rt_autostart);
        w.run_fader();
        // One comparison serves both runs: after the fade the event must be running when fresh and
        // must not be when suppressed.
        EXPECT_EQ(w.g->EVENT->current == ev, !suppressed);
    }
}
