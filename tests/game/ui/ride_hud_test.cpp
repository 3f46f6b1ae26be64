// The ride HUD of the shipped scene: the "game" group's bindings and its layout in HUD units, the
// start of a ride by where the player comes from (reset, special-place entrance, music, camera
// button), the holdable buttons, and the warning arrows for threats the camera does not show.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/enemies/ene_king.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"
#include "game/tasks/task_controller.h"
#include "game/story/place.h"
#include "game/tasks/task_special_place.h"
#include "game/ui/nui.h"
#include "game/ui/nui_ene_gun_aiming.h"
#include "game/ui/nui_game.h"
#include "game/ui/nui_group.h"
#include "game/world/allert_marker.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// Puts a whole ride world under the HUD tests and keeps raw shortcuts to the hub's screen groups,
// HUD and audio. The members are initialised in the order they are declared, so r must stay first:
// the three pointers below it are read out of r.g. They own nothing and are good only as long as r
// lives.
struct hud_ride {
    ride_world r;
    nui* ui = r.g->NUI.get();
    nui_game* hud = r.g->NUIgame.get();
    audio* au = r.g->AUDIO.get();

    // The kept log lines are how these tests see a reset: its reason appears there as "ride reset:
    // ...". EXPECT_NE does not stop the constructor, so a missing HUD is reported here and the
    // test body still runs on with the null pointer.
    hud_ride() {
        EXPECT_NE(hud, nullptr);
        eng::Log::keepLines(200);
    }
    // The line count is set through a static call, so it would outlast this object. Setting it
    // back to 0 keeps one test's log lines from reaching the next.
    ~hud_ride() { eng::Log::keepLines(0); }

    // Where a switch into "game" from `from` leaves the screen groups.
    void come_from(const std::string& from) {
        // The names are written straight into the hub, past show_group, so no start or end
        // callback runs and nothing is hidden. The test then calls start_game itself and sees the
        // effects of that one call.
        ui->last_group = from;
        ui->cur_group = "game";
    }
    // Compares whole lines, so the reason must match to its end: "ride reset: start_game + shop"
    // is not found by looking for "ride reset: start_game".
    bool logged(const std::string& line) const {
        const auto& lines = eng::Log::keptLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // A search backwards from position 0 can match only at the start of the line, which makes it a
    // prefix test. It finds a reset for whatever reason, and so can also prove that there was
    // none.
    bool logged_reset() const {
        for (const std::string& line : eng::Log::keptLines())
            if (line.rfind("ride reset: ", 0) == 0) return true;
        return false;
    }
};

// A HUD with threats around a hero whose aiming point H stands at (0, 1, 0), so that a threat's
// distance behind him is exact.
struct marker_ride : hud_ride {
    // The base class is complete before this member is initialised, so r.world can already create
    // objects here.
    eng::GameObject* aim = r.world.createObject("test_aim");
    std::vector<eng::GameObject*> threats;

    // The hero's own aiming point is replaced by a fixed object. Offsets given to threat() are
    // then the distances the HUD measures, whatever the bike's pose: offset (-1.3, 0, 1) is 1.3
    // behind and 1 to the side.
    marker_ride() {
        aim->transform()->setPosition({0, 1, 0});
        r.hero->OBJ->aiming_point = aim->transform();
    }
    eng::Vec3 H() const { return aim->transform()->position(); }

    // A world marker at H + offset (its own place is what the arrow points at).
    allert_marker* threat(eng::Vec3 offset, bool only_reverse = false, float life = -1) {
        // A negative life leaves the object without an obj, which stands for a threat that is no
        // living thing. From 0 up it gets an obj whose life property holds that count, so 0 makes
        // a dead one. The object is noted in threats, and clear_threats removes it from there.
        eng::GameObject* go = r.world.createObject("threat");
        go->transform()->setPosition(H() + offset);
        if (life >= 0) {
            lives.push_back(std::make_unique<property>());
            lives.back()->count = life;
            go->addComponent<obj>()->life_prop_ID = lives.back().get();
        }
        auto* m = go->addComponent<allert_marker>();
        m->only_reverse = only_reverse;
        threats.push_back(go);
        return m;
    }
    // The tests call check_allert_markers right after this without stepping a frame, so a
    // destroyed marker has to be out of the running at once. The list is emptied too, since its
    // pointers are of no use after the destruction.
    void clear_threats() {
        for (eng::GameObject* go : threats) r.world.destroy(go);
        threats.clear();
    }
    eng::RectTransform& arrow(size_t k) const { return *hud->allert_markers[k]; }
    bool on(size_t k) const { return hud->allert_markers_go[k]->activeSelf(); }
    // on(k) adds 1 for each arrow that is active, so arrows switched on by someone other than the
    // HUD are counted as well.
    int arrows_on() const {
        int n = 0;
        for (size_t k = 0; k < hud->allert_markers_go.size(); ++k) n += on(k);
        return n;
    }

    // Owns the life properties, because obj is given only a plain pointer. Each property has its
    // own allocation, so growing the vector does not move one an obj points to, and clear_threats
    // leaves them alive while the objects go.
    std::vector<std::unique_ptr<property>> lives;
};

}  // namespace

TEST(RideHud, TheGameGroupRunsTheHudAndLaysItOutInHudUnits) {
    hud_ride h;
    eng::GameObject* game = h.r.world.find("ui/groups/game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getComponent<nui_game>(), h.hud);
    EXPECT_EQ(h.r.PL->nuiGAME.get(), h.hud) << "the hub and the player reach the same HUD";
    auto* group = game->getComponent<nui_group>();
    ASSERT_NE(group, nullptr);
    // The bindings are read as data, by target and method name, because the scene ties the HUD to
    // its group only through these names. The order of the two update calls counts too: arrows
    // first, then controls.
    ASSERT_EQ(group->start_event.calls.size(), 1u);
    EXPECT_EQ(group->start_event.calls[0].target.get(), h.hud);
    EXPECT_EQ(group->start_event.calls[0].method, "start_game");
    ASSERT_EQ(group->update_event.calls.size(), 2u);
    EXPECT_EQ(group->update_event.calls[0].target.get(), h.hud);
    EXPECT_EQ(group->update_event.calls[0].method, "check_allert_markers");
    EXPECT_EQ(group->update_event.calls[1].target.get(), h.hud);
    EXPECT_EQ(group->update_event.calls[1].method, "update_controls");
    EXPECT_EQ(group->pause_control, nui_group::_pause_control::unpause);
    EXPECT_FALSE(group->hide_info);
    EXPECT_FALSE(group->click_sound);

    // The start event is the ride's start.
    h.hud->fast_travel_start = true;
    // Calling the event, not start_game, proves that the stored method name really leads to the
    // method: the flag set above is cleared and the logged reason names it.
    group->start_event.invoke();
    EXPECT_FALSE(h.hud->fast_travel_start);
    EXPECT_TRUE(h.logged("ride reset: start_game + fast_travel_start"));

    // Eight arrows, the three lists naming the same ones in one order, all inside the HUD.
    ASSERT_EQ(h.hud->allert_markers.size(), 8u);
    ASSERT_EQ(h.hud->allert_markers_go.size(), 8u);
    ASSERT_EQ(h.hud->allert_markers_tr.size(), 8u);
    // The marker tests read an arrow's rectangle, its switch and its transform from three separate
    // lists by one index. If the lists differed in order, one arrow would be switched on and
    // another one moved.
    for (size_t k = 0; k < 8; ++k) {
        ASSERT_TRUE(h.hud->allert_markers[k] && h.hud->allert_markers_go[k] && h.hud->allert_markers_tr[k]);
        EXPECT_EQ(h.hud->allert_markers[k]->gameObject(), h.hud->allert_markers_go[k].get());
        EXPECT_EQ(h.hud->allert_markers_tr[k].get(), h.hud->allert_markers_go[k]->transform());
        EXPECT_TRUE(h.hud->allert_markers_tr[k]->isChildOf(game->transform()));
    }
    ASSERT_EQ(h.hud->holdable_btns.size(), 2u);
    ASSERT_TRUE(h.hud->camera_btn && h.hud->ENE_GUN_AIMING && h.hud->mainmenu_music);
    EXPECT_NE(h.r.world.find("ui/groups/game/labels"), nullptr);

    // The hub's conversion answers in HUD units: the screen's centre is (0, 0), its upper right
    // corner (400, 225).
    h.ui->show_group("game");
    // One frame passes between showing the group and reading the canvas and the camera.
    h.r.step();
    ASSERT_EQ(h.r.g->CANVAS.get(), h.ui->CANVAS.get());
    EXPECT_EQ(h.r.g->CANVAS->gameObject()->name, "hud_space");
    EXPECT_FLOAT_EQ(h.r.g->CANVAS->rect().width, 800);
    EXPECT_FLOAT_EQ(h.r.g->CANVAS->rect().height, 450);
    eng::Camera* cam = h.r.g->cam.get();
    const float w = static_cast<float>(cam->pixelWidth()), ht = static_cast<float>(cam->pixelHeight());
    // A screen point is taken into the world 20 in front of the camera and back through WP2SP, so
    // the expected answer follows from the canvas alone: 800 by 450 around a centre of (0, 0) puts
    // the upper right corner at 800 / 2 = 400 and 450 / 2 = 225.
    const eng::Vec2 centre = h.r.g->WP2SP(cam->screenToWorldPoint({w / 2, ht / 2, 20}));
    const eng::Vec2 corner = h.r.g->WP2SP(cam->screenToWorldPoint({w, ht, 20}));
    EXPECT_NEAR(centre.x, 0, 0.5f);
    EXPECT_NEAR(centre.y, 0, 0.5f);
    EXPECT_NEAR(corner.x, 400, 0.5f);
    EXPECT_NEAR(corner.y, 225, 0.5f);
}

TEST(RideHud, FromTheMainMenuWithASpecialPlaceAheadTheRideIsResetAndThePlaceEnteredToTheMenuMusic) {
    hud_ride h;
    task_controller* TASK = h.r.g->TASK.get();
    // The reset's first road parts reach their task point, where the special place starts.
    G::get(&G::DBG)->first_task = "task_sp_motel";
    // From here to the call each value is set to the opposite of what is checked afterwards: both
    // holds on, the buttons frozen, the aiming sight and one arrow showing, the game music
    // current. A start_game that skipped one of them would leave it standing.
    h.r.BLD->force_hold_road = true;
    h.r.BLD->force_hold_tasks = true;
    h.r.hero->transform()->setPosition({30, 0, 0});
    h.hud->enable_holdable(false);
    h.hud->ENE_GUN_AIMING->gameObject()->setActive(true);
    h.hud->allert_markers_go[0]->setActive(true);
    h.au->currentMUSIC = h.au->gameMUSIC;
    // Emptied so that a clip found here later can only have been requested during start_game.
    h.au->request_clip = nullptr;
    h.come_from("main_menu");

    h.hud->start_game();

    EXPECT_TRUE(h.logged("ride reset: start_game + main_menu"));
    EXPECT_FALSE(h.r.BLD->force_hold_road);
    EXPECT_FALSE(h.r.BLD->force_hold_tasks);
    EXPECT_EQ(h.r.BLD->special_build_scheme, "");
    EXPECT_FALSE(h.hud->is_holded());
    EXPECT_FALSE(h.hud->ENE_GUN_AIMING->gameObject()->activeSelf());
    EXPECT_FALSE(h.hud->allert_markers_go[0]->activeSelf());
    // Without an active task the pointer becomes null and the assertion below ends the test,
    // before place is used.
    task_special_place* place = TASK->active_task ? TASK->active_task->get_task_special_place() : nullptr;
    ASSERT_NE(place, nullptr) << "the special place is the active task";
    EXPECT_TRUE(place->in_place) << "its entrance has started";
    // Reset to the start, then put at the start of the place's arrival trail by the entrance.
    ASSERT_TRUE(place->PLACE && place->PLACE->hero_from);
    EXPECT_LT((h.r.B->transform()->position() - place->PLACE->hero_from->position()).length(), 1e-3);
    EXPECT_FALSE(h.r.B->start_ride) << "the bike stands";
    // come_from had put "game" here, so the empty name was written during start_game, on the way
    // into the special place.
    EXPECT_EQ(h.ui->cur_group, "") << "no group is shown";
    EXPECT_EQ(h.au->currentMUSIC, h.hud->mainmenu_music) << "the menu music, and no game music after it";
    EXPECT_EQ(h.au->request_clip, h.hud->mainmenu_music) << "requested, not started at once";
    EXPECT_FALSE(h.hud->fast_travel_start);
}

TEST(RideHud, WhereThePlayerComesFromDecidesTheResetTheMusicAndTheFadeOff) {
    // One row is one switch into "game": the group left behind and the fast travel flag go in, and
    // the logged reason, the requested music and the fade come out.
    struct Case {
        const char* from;
        bool fast_travel;
        const char* reset;  // the reason logged, "" no reset
        const char* music;  // "" no request, "menu", "game"
        bool fade_off_after;
    };
    // The flag alone forces a reset, but the group left behind still picks the music: from "" a
    // fast travel gets the menu music, from "fail_roadtrip" the game music. Pause, map and camera
    // neither reset nor ask for music, yet they end the fade. Only the plain "" row leaves the
    // fade as it was.
    const Case cases[] = {
        {"pause", false, "", "", false},
        {"map", false, "", "", false},
        {"camera", false, "", "", false},
        {"special_place", false, "", "game", false},
        {"", false, "", "", true},
        {"main_menu", false, "start_game + main_menu", "game", false},
        {"shop", false, "start_game + shop", "game", false},
        {"", true, "start_game + fast_travel_start", "menu", false},
        {"fail_roadtrip", true, "start_game + fast_travel_start", "game", false},
    };
    hud_ride h;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("from \"") + c.from + "\"" + (c.fast_travel ? " fast travel" : ""));
        // All rows share one ride, so the log, the music, the fade, the button and the flag are
        // set anew for each. A reset line left by an earlier row would otherwise be taken for this
        // one's.
        eng::Log::clearKept();
        h.au->currentMUSIC = nullptr;
        h.au->request_clip = nullptr;
        h.au->fade_off = true;
        h.hud->camera_btn->setActive(true);
        h.hud->fast_travel_start = c.fast_travel;
        h.come_from(c.from);

        h.hud->start_game();

        if (*c.reset) {
            EXPECT_TRUE(h.logged(std::string("ride reset: ") + c.reset));
        } else {
            EXPECT_FALSE(h.logged_reset());
        }
        // The current music was set to null before the call, so null here means that start_game
        // asked for none.
        soundUnit* expected = std::string(c.music) == "menu" ? h.hud->mainmenu_music
                              : std::string(c.music) == "game" ? h.au->gameMUSIC
                                                               : nullptr;
        EXPECT_EQ(h.au->currentMUSIC, expected);
        EXPECT_EQ(h.au->fade_off, c.fade_off_after);
        EXPECT_TRUE(h.hud->camera_btn->activeSelf()) << "re-evaluated: without a story event the camera shows, as a new event allows";
        EXPECT_FALSE(h.hud->fast_travel_start);
        EXPECT_EQ(h.ui->cur_group, "game");
    }
}

TEST(RideHud, TheCameraButtonShowsWhileTheStoryHasAnEvent) {
    hud_ride h;
    s_main* story = h.r.g->STORY;
    ASSERT_NE(story, nullptr);
    s_event ev;
    s_part part;
    // The story holds plain pointers to ev and part, which live on this test's stack.
    part.story_part_events.push_back(&ev);
    // The shipped story's parts stand aside: this part is the only one.
    const std::vector<s_part*> shipped = story->story_parts;
    story->story_parts = {&part};
    h.come_from("pause");
    h.hud->start_game();
    EXPECT_TRUE(h.hud->camera_btn->activeSelf());
    ev.event_finished = true;  // every event finished: the last one is still the current one
    h.hud->start_game();
    EXPECT_TRUE(h.hud->camera_btn->activeSelf());
    // The checks before this one leave photocamera_enable at its default, which shows the button.
    // Only this field changes between them and the next call, so it alone hides it.
    ev.photocamera_enable = false;
    h.hud->start_game();
    EXPECT_FALSE(h.hud->camera_btn->activeSelf()) << "the event switches it off";
    // Takes out the only part, so the story has no event at all, unlike the step above where it
    // had a finished one.
    story->story_parts.pop_back();
    h.hud->start_game();
    EXPECT_TRUE(h.hud->camera_btn->activeSelf()) << "without an event: a new event's answer";
    // ev and part are destroyed before h, being declared after it. With the shipped parts back in
    // place the story holds no pointer to them when the ride world is torn down.
    story->story_parts = shipped;
}

TEST(RideHud, TheHoldableButtonsFreezeTheControlTogether) {
    hud_ride h;
    h.hud->enable_holdable(false);
    EXPECT_TRUE(h.hud->is_holded());
    for (auto& b : h.hud->holdable_btns) EXPECT_FALSE(b->interactable);
    // The second button is still frozen, so is_holded must look for one that is not interactable
    // and not for all of them.
    h.hud->holdable_btns[0]->setInteractable(true);
    EXPECT_TRUE(h.hud->is_holded()) << "one frozen button is enough";
    h.hud->enable_holdable(true);
    EXPECT_FALSE(h.hud->is_holded());
    // Empties only the HUD's list; the buttons stay in the scene. enable_holdable then has nothing
    // to switch, and is_holded finds no frozen button.
    h.hud->holdable_btns.clear();
    h.hud->enable_holdable(false);
    EXPECT_FALSE(h.hud->is_holded()) << "no buttons, nothing frozen";
}

TEST(RideHud, TheFreeRideStartsThroughTheGameGroupFromAnyScreen) {
    // "game" is the hard case, because showing the group that is already current runs no start
    // event. The free ride has to reach start_game from there as well as from the pause.
    for (const char* from : {"game", "pause"}) {
        SCOPED_TRACE(from);
        hud_ride h;
        h.ui->show_group(from);
        h.r.hero->transform()->setPosition({30, 0, 0});
        h.r.BLD->GAME_START = false;
        // Showing "game" above may itself run start_game, so the log is emptied here and the line
        // found later belongs to start_event_fader_place.
        eng::Log::clearKept();
        h.r.g->EVENT->start_event_fader_place(true);
        EXPECT_EQ(h.ui->cur_group, "game");
        EXPECT_TRUE(h.logged("ride reset: start_game + fast_travel_start"));
        EXPECT_NEAR(h.r.hero->transform()->position().x, 0, 0.5f);
        EXPECT_FALSE(h.hud->fast_travel_start);
        EXPECT_TRUE(h.r.BLD->GAME_START) << "the ride counts as started after its reset";
    }
}

TEST(WarningMarkers, InANormalRideThreatsBehindGetArrowsSizedByTheirDistance) {
    // x and height are the arrow's expected place and size in HUD units. They are read only where
    // shown is true, so hidden rows carry zeros.
    struct Case {
        const char* what;
        eng::Vec3 offset;  // from H
        float life;        // -1: no living object
        bool only_reverse;
        bool shown;
        float x, height;
    };
    // Sideways, 1 in z makes 120 units, with plus z to the left: 10 to the left would be -1200 and
    // stops at the edge, -400. The height stays within 1.25 * 10 = 12.5 and 1.25 * 75 = 93.75 and
    // shrinks with distance, as 4.3 behind gives 1.25 * 44 = 55. The bound of 0.3 is strict, and H
    // at x = 0 keeps that row's distance exact.
    const Case cases[] = {
        {"exactly 0.3 behind", {-0.3f, 0, 0}, -1, false, false, 0, 0},
        {"0.31 behind", {-0.31f, 0, 0}, -1, false, true, 0, 93.75f},
        {"1.3 behind", {-1.3f, 0, 0}, -1, false, true, 0, 93.75f},
        {"4.3 behind", {-4.3f, 0, 0}, -1, false, true, 0, 1.25f * 44},
        {"8.3 behind", {-8.3f, 0, 0}, -1, false, true, 0, 12.5f},
        {"behind, 1 to the left", {-1.3f, 0, 1}, -1, false, true, -120, 93.75f},
        {"behind, 10 to the left", {-1.3f, 0, 10}, -1, false, true, -400, 93.75f},
        {"behind, 10 to the right", {-1.3f, 0, -10}, -1, false, true, 400, 93.75f},
        {"ahead", {5, 0, 0}, -1, false, false, 0, 0},
        {"behind and alive", {-2, 0, 0}, 1, false, true, 0, 93.75f},
        {"behind and dead", {-2, 0, 0}, 0, false, false, 0, 0},
        {"behind, for reverse rides only", {-2, 0, 0}, -1, true, false, 0, 0},
    };
    marker_ride m;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the threats of earlier rows would still be there and take the first arrow.
        m.clear_threats();
        m.threat(c.offset, c.only_reverse, c.life);
        m.hud->check_allert_markers();
        EXPECT_EQ(m.arrows_on(), c.shown ? 1 : 0);
        if (!c.shown) continue;
        ASSERT_TRUE(m.on(0));
        EXPECT_NEAR(m.arrow(0).anchoredPosition.x, c.x, 1e-3f);
        EXPECT_FLOAT_EQ(m.arrow(0).anchoredPosition.y, -225);
        EXPECT_FLOAT_EQ(m.arrow(0).sizeDelta.x, 62.5f);
        EXPECT_NEAR(m.arrow(0).sizeDelta.y, c.height, 1e-3f);
        EXPECT_NEAR(m.hud->allert_markers_tr[0]->localPosition().x, c.x, 1e-3f) << "its place is readable at once";
        EXPECT_NEAR(m.hud->allert_markers_tr[0]->localEulerAngles().z, 0, 1e-3f);
    }
}

TEST(WarningMarkers, InAReverseRideOnlyReverseThreatsAheadGetMirroredArrows) {
    struct Case {
        const char* what;
        eng::Vec3 offset;
        float life;
        bool only_reverse;
        bool shown;
        float x, height;
    };
    // Against the normal ride the sides swap, so 1 to the left gives +120 and not -120. The 0.3
    // bound works the other way round: 0.2 behind still counts as ahead, 0.31 behind does not. The
    // height keeps the same limits, with 1.25 * 58 = 72.5 at 5.7 ahead.
    const Case cases[] = {
        {"plain, behind", {-2, 0, 0}, -1, false, false, 0, 0},
        {"plain, ahead", {5, 0, 0}, -1, false, false, 0, 0},
        {"2 ahead, 1 to the left", {2, 0, 1}, -1, true, true, 120, 93.75f},
        {"0.2 behind", {-0.2f, 0, 0}, -1, true, true, 0, 93.75f},
        {"0.31 behind", {-0.31f, 0, 0}, -1, true, false, 0, 0},
        {"5.7 ahead", {5.7f, 0, 0}, -1, true, true, 0, 1.25f * 58},
        {"20 ahead, 10 to the right", {20, 0, -10}, -1, true, true, -400, 12.5f},
        {"ahead and dead", {2, 0, 0}, 0, true, false, 0, 0},
    };
    marker_ride m;
    m.r.PL->reverse_ride_mode = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.clear_threats();
        m.threat(c.offset, c.only_reverse, c.life);
        m.hud->check_allert_markers();
        EXPECT_EQ(m.arrows_on(), c.shown ? 1 : 0);
        if (!c.shown) continue;
        EXPECT_NEAR(m.arrow(0).anchoredPosition.x, c.x, 1e-3f);
        EXPECT_FLOAT_EQ(m.arrow(0).anchoredPosition.y, -225);
        EXPECT_NEAR(m.arrow(0).sizeDelta.y, c.height, 1e-3f);
    }
}

TEST(WarningMarkers, TheKingsFootAboveTheBandGetsAnUpsideDownArrowAtTheTopAndAMissingKingSkipsIt) {
    struct Case {
        const char* what;
        bool with_obj, with_props, with_king;
        bool stamping;
        float king_behind;  // the hero's lead over the king
        bool in_view;       // the foot inside the band
        bool shown;
    };
    // The first row meets every condition and each later row breaks one of them, so a missing
    // arrow points at one condition. The hero's lead must lie in a band: 4 is inside it, 1 and 7
    // are outside.
    const Case cases[] = {
        {"stamping, 4 behind, foot above the band", true, true, true, true, 4, false, true},
        {"no living object on the marker", false, true, true, true, 4, false, false},
        {"no properties", true, false, true, true, 4, false, false},
        {"no king in the properties", true, true, false, true, 4, false, false},
        {"not stamping", true, true, true, false, 4, false, false},
        {"the hero only 1 ahead", true, true, true, true, 1, false, false},
        {"the hero 7 ahead", true, true, true, true, 7, false, false},
        {"the foot in view", true, true, true, true, 4, true, false},
    };
    marker_ride m;
    // In a reverse ride a marker that is not only_reverse gets no ordinary arrow, so an arrow seen
    // here comes from the king's foot rule.
    m.r.PL->reverse_ride_mode = true;
    const eng::Vec3 R = m.r.hero->transform()->position();
    eng::Transform* cam = m.r.g->cam->transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.clear_threats();
        eng::GameObject* kingGO = m.r.world.createObject("king");
        // Listed with the threats so that clear_threats takes the king away along with his foot
        // before the next row.
        m.threats.push_back(kingGO);
        kingGO->transform()->setPosition({R.x - c.king_behind, 0, 0});
        auto* king = kingGO->addComponent<ene_king>();
        // The king counts as stamping when his run_dist equals his aim_dist; any other distance,
        // here mid_dist, means he is not.
        king->run_dist = c.stamping ? king->aim_dist : king->mid_dist;
        auto* props = kingGO->addComponent<properties>();
        props->recordable = false;
        if (c.with_king) props->KING = king;
        auto* king_obj = kingGO->addComponent<obj>();
        if (c.with_props) king_obj->PROPS = props;
        // The foot: 5 in front of the camera, high above its line of sight or on it.
        const eng::Vec3 P = cam->position() + eng::Vec3{5, c.in_view ? 0.0f : 8.0f, 0.5f};
        // threat() adds H to what it is given, so H is taken off first and the marker stands
        // exactly at P.
        allert_marker* foot = m.threat(P - m.H());
        foot->kings_foot = true;
        foot->self_aiming_point = true;
        if (c.with_obj) foot->OBJ = king_obj;
        m.hud->check_allert_markers();
        EXPECT_EQ(m.arrows_on(), c.shown ? 1 : 0);
        if (!c.shown) continue;
        EXPECT_NEAR(m.arrow(0).anchoredPosition.x, std::clamp((P.z - m.H().z) * 100, -400.0f, 400.0f), 1e-3f);
        EXPECT_FLOAT_EQ(m.arrow(0).anchoredPosition.y, 225);
        EXPECT_FLOAT_EQ(m.arrow(0).sizeDelta.x, 50);
        // The arrow shortens as the foot rises above the hero: 6 above gives 120 - 60 = 60. At 4
        // or less it stays at 80, and at 11 or more at 10.
        EXPECT_NEAR(m.arrow(0).sizeDelta.y, std::clamp(120 - 10 * (P.y - R.y), 10.0f, 80.0f), 1e-3f);
        EXPECT_NEAR(m.hud->allert_markers_tr[0]->localEulerAngles().z, 180, 1e-3f);
    }
}

TEST(WarningMarkers, ArrowsGoInRegistryOrderAndUnusedOnesGoOffButTwoEmptyFramesSwitchNothing) {
    marker_ride m;
    for (int k = 0; k < 10; ++k) m.threat({-1.3f, 0, 0.1f * static_cast<float>(k)});
    m.hud->check_allert_markers();
    EXPECT_EQ(m.arrows_on(), 8) << "the arrows run out; the registry's first eight are shown";
    // Threat k stands 0.1 * k to the left, so its arrow belongs at -12 * k. The positions
    // therefore show which threat got which arrow, and not only that eight are on.
    for (size_t k = 0; k < 8; ++k) EXPECT_NEAR(m.arrow(k).anchoredPosition.x, -12.0f * static_cast<float>(k), 1e-3f);
    // old_am is the index of the last arrow used, so eight arrows leave 7 and none leaves -1. The
    // next call compares with it to know which arrows to switch off.
    EXPECT_EQ(m.hud->old_am, 7);

    for (size_t k = 3; k < m.threats.size(); ++k) m.r.world.destroy(m.threats[k]);
    // Drops the pointers to the seven destroyed objects, so that clear_threats does not destroy
    // them a second time.
    m.threats.resize(3);
    m.hud->check_allert_markers();
    EXPECT_EQ(m.arrows_on(), 3);
    EXPECT_TRUE(m.on(2) && !m.on(3));
    EXPECT_EQ(m.hud->old_am, 2);

    m.clear_threats();
    m.hud->check_allert_markers();
    EXPECT_EQ(m.arrows_on(), 0);
    EXPECT_EQ(m.hud->old_am, -1);
    m.hud->allert_markers_go[5]->setActive(true);  // somebody else's doing
    m.hud->check_allert_markers();
    EXPECT_TRUE(m.on(5)) << "nothing now, nothing the frame before: nothing is switched";
}
