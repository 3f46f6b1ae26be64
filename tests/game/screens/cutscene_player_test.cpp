// The cut-scene player on the shipped game scene: finding and restarting scripts, the request
// queue and the exit countdown, the visit's end, the stage and backdrop set-up, the layout of
// the side actors, time scale 0, the choice and tap buttons (a rewarded choice among them), the
// watched mark of the menu's event and the colour text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/debug.h"
#include "game/player/_fader.h"
#include "game/player/ghost_main_menu_cam.h"
#include "game/player/player.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/services/ad_pur_holder.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_btn_nui.h"
#include "game/story/special_place_slider.h"
#include "game/tasks/task.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui.h"
#include "tests/game/player/ride_world.h"

namespace {

using ev_type = place_cutscene::ev_type;

// Adds to the ride world what a cut-scene test needs: short names for the player and the screens,
// and makers for scripts, requests and actors. The base is built first, so the hub already exists
// when the references are bound.
struct cutscene_world : ride_testing::ride_world {
    nui_special_place_cutscene& cs = *g->NUIplacecutscene;
    nui& ui = *g->NUI;
    std::unique_ptr<task> saved_task;

    // Starts from empty preferences, with no active task and with time running. The scene's own
    // task is set aside, because requests are matched against the active task's name and would
    // otherwise depend on the shipped data.
    cutscene_world() {
        OrvoPrefs::DeleteAll();
        saved_task = std::move(g->TASK->active_task);
        eng::Time::setTimeScale(1);
    }
    // The task goes back while the hub still exists; the base and its scene are torn down after
    // this body. The time scale is global, so a test that paused must not leave it at 0.
    ~cutscene_world() {
        g->TASK->active_task = std::move(saved_task);
        eng::Time::setTimeScale(1);
    }
    // The caller owns the script. The player keeps a plain pointer to it, so the result has to
    // live as long as the player may still use it.
    std::unique_ptr<place_cutscene> script(const std::string& name, bool blurred = true) {
        auto s = std::make_unique<place_cutscene>();
        s->name = name;
        s->blur_background = blurred;
        s->EVS.resize(1);  // one label step
        return s;
    }
    std::unique_ptr<request_place_cutscene> request(const std::string& name, const std::string& place) {
        auto r = std::make_unique<request_place_cutscene>();
        r->name = name;
        r->place = place;
        return r;
    }
    // Gives the hub a task with nothing but a name, which is the part that requests are compared
    // with.
    void arrive_at(const std::string& task_name) {
        g->TASK->active_task = std::make_unique<task>();
        g->TASK->active_task->name = task_name;
    }
    // Steps until the blurred still has faded in (or out) and the player runs.
    void settle(int frames = 10) { step(frames); }
    bool shown() const { return ui.cur_group == "special_place_cutscene"; }
    // Enters the actor in both lists by hand, as a side actor needs: obj_all for clearing the
    // stage, obj_horizontal for the layout. The world owns the object; the lists refer to it.
    nui_cutscene_obj* add_actor(const std::string& name, int side) {
        eng::GameObject* go = world.createObject(name, cs.root.get());
        auto* o = go->addComponent<nui_cutscene_obj>();
        o->x_side = side;
        cs.obj_all.push_back(o);
        cs.obj_horizontal.push_back(o);
        return o;
    }
};

}  // namespace

// Follows one showing of the group from start to end: the view narrows and the still fades in
// before any step runs, then leaving the group undoes it. The view is restored at once, while the
// stage is cleared within the next frame.
TEST(CutscenePlayer, ShowingTheGroupSetsUpTheStageTheStillAndTheView) {
    cutscene_world w;
    eng::Camera& main = *w.g->cam;
    // A view unlike the cut-scene's 50 is set and remembered, so that the later checks can tell a
    // restored value from an untouched one.
    const float fov_before = main.field_of_view = 63;
    auto s = w.script("cs_motel");
    w.cs.play_cutscene(s.get());
    ASSERT_TRUE(w.shown());
    EXPECT_EQ(w.cs.CUTSCENE, s.get());
    EXPECT_EQ(w.cs.old_fov, fov_before);
    EXPECT_EQ(main.field_of_view, 50);
    EXPECT_TRUE(w.cs.wait_ghost_camera) << "nothing runs while the still fades in";
    eng::Material* m = w.cs.backgroundMR->material();
    EXPECT_TRUE(w.cs.backgroundMR->gameObject()->activeSelf());
    ghost_main_menu_cam& ghost = *w.PL->ghost_main_menu_camS;
    EXPECT_EQ(m->main_texture, ghost.RT) << "the backdrop shows the ghost camera's picture";
    // The ghost camera's picture is what the backdrop shows. If that camera also drew the
    // backdrop's layer, the picture would contain itself.
    EXPECT_EQ(ghost.cam->culling_mask & (1 << w.cs.backgroundMR->gameObject()->layer()), 0)
        << "the ghost camera never films the backdrop";
    w.settle();
    EXPECT_FALSE(w.cs.wait_ghost_camera);
    // The stage rides under the main camera, its root at height -250 of its space.
    EXPECT_EQ(w.cs.root->parent()->parent(), main.transform());
    EXPECT_TRUE(w.cs.root->gameObject()->activeInHierarchy());
    EXPECT_NEAR(w.cs.root->localPosition().y, -250, 1e-3f);
    EXPECT_EQ(w.cs.bgrCOLORto, (eng::Color{0.74f, 0.776f, 0.8f, 1}));

    // Leaving the group: the view comes back and the stage is cleared and off.
    w.add_actor("hero", -1);
    w.ui.show_group("special_place");
    EXPECT_EQ(main.field_of_view, fov_before);
    w.step();
    EXPECT_TRUE(w.cs.obj_all.empty());
    EXPECT_EQ(w.cs.root->childCount(), 0);
    EXPECT_FALSE(w.cs.root->gameObject()->activeInHierarchy());
    EXPECT_FALSE(w.cs.wait_ghost_camera);
}

// With blur_background off there is no still to wait for: the field of view stays at 63, the
// backdrop is off and the player is not held back by the ghost camera.
TEST(CutscenePlayer, AScriptWithoutTheStillKeepsTheLiveViewAndStartsAtOnce) {
    cutscene_world w;
    eng::Camera& main = *w.g->cam;
    main.field_of_view = 63;
    auto s = w.script("cs_live", false);
    w.cs.play_cutscene(s.get());
    EXPECT_EQ(main.field_of_view, 63);
    w.step(2);
    EXPECT_FALSE(w.cs.backgroundMR->gameObject()->activeSelf());
    EXPECT_FALSE(w.cs.wait_ghost_camera);
}

// Covers lookup by name, where the first match wins, and starting a script while another one is on
// show. The second case must reset the running state without leaving the group, or the still would
// fade in again.
TEST(CutscenePlayer, TheFirstOfTwoScriptsOfOneNamePlaysAndPlayingWhileShownRestartsInPlace) {
    cutscene_world w;
    auto first = w.script("cs_twice");
    auto second = w.script("cs_twice");
    auto other = w.script("cs_other");
    w.cs.CUTSCENES = {first.get(), second.get()};
    w.cs.play_cutscene("cs_twice");
    EXPECT_EQ(w.cs.CUTSCENE, first.get());
    w.settle();

    // Mid-script state, then a new script while the group is shown.
    w.add_actor("hero", -1);
    // Each piece of running state gets a value that a fresh start would not have, so whatever the
    // restart forgets to reset is caught below.
    w.cs.step = 3;
    w.cs.hold_timer = 2;
    w.cs.shake_cam = 1;
    w.cs.linear_spacing = 0.3f;
    w.cs.bgrCOLORphase = 0.5f;
    w.cs.wait_click_go->setActive(true);
    w.cs.play_cutscene(other.get());
    // Two scripts were listed, and the one played by reference makes three; playing it again must
    // not add it a second time.
    EXPECT_EQ(w.cs.CUTSCENES.size(), 3u) << "a script played by reference is learnt once";
    w.cs.play_cutscene(other.get());
    EXPECT_EQ(w.cs.CUTSCENES.size(), 3u);
    EXPECT_EQ(w.cs.CUTSCENE, other.get());
    EXPECT_TRUE(w.shown());
    EXPECT_EQ(w.cs.step, 0);
    EXPECT_TRUE(w.cs.obj_all.empty());
    EXPECT_FALSE(w.cs.wait_click_go->activeSelf());
    EXPECT_EQ(w.cs.hold_timer, 0);
    EXPECT_EQ(w.cs.shake_cam, 0);
    EXPECT_FLOAT_EQ(w.cs.linear_spacing, 0.4f);
    EXPECT_FLOAT_EQ(w.cs.bgrCOLORphase, 0.5f) << "the tint goes on";
    EXPECT_EQ(w.g->cam->field_of_view, 50) << "the view stays";
    EXPECT_FALSE(w.cs.wait_ghost_camera) << "no new fade-in";

    w.cs.play_cutscene("cs_unknown");
    EXPECT_EQ(w.cs.CUTSCENE, other.get()) << "an unknown name changes nothing";
}

// A request matches when its place occurs in the active task's name: "motel" is part of
// "task_sp_motel_arrive" and "tavern" is not, while an empty place is part of any name. A match
// uses the request up and shows the cut-scene; otherwise the request stays and the place's own
// group shows.
TEST(CutscenePlayer, RequestsMatchTheActiveTasksNameAndPlayOneAfterTheOther) {
    struct row {
        const char* place;
        bool matches;
    };
    const row rows[] = {{"motel", true}, {"", true}, {"tavern", false}, {"task_sp_motel_arrive", true}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.place);
        cutscene_world w;
        auto s = w.script("cs_a");
        w.cs.CUTSCENES = {s.get()};
        auto q = w.request("cs_a", r.place);
        w.cs.REQUESTS = {q.get()};
        w.arrive_at("task_sp_motel_arrive");
        EXPECT_EQ(w.cs.check_cutscenes("special_place"), r.matches);
        EXPECT_EQ(w.cs.REQUESTS.empty(), r.matches);
        EXPECT_EQ(w.ui.cur_group, r.matches ? "special_place_cutscene" : "special_place");
        // The group to return to is remembered in both cases, whether or not a cut-scene starts.
        EXPECT_EQ(w.cs.next_nui_group, "special_place");
    }

    // Two requests for one place: the second starts in place after the first one's exit, and
    // the place's group follows the second one's exit.
    cutscene_world w;
    auto a = w.script("cs_a");
    auto b = w.script("cs_b");
    w.cs.CUTSCENES = {a.get(), b.get()};
    auto qa = w.request("cs_a", "motel");
    auto qb = w.request("cs_b", "motel");
    w.cs.REQUESTS = {qa.get(), qb.get()};
    w.arrive_at("task_sp_motel_arrive");
    ASSERT_TRUE(w.cs.check_cutscenes("special_place"));
    // The player does nothing while it waits for the still, so an exit countdown set before this
    // would not run.
    w.settle();
    // The countdown acts once it falls below 0.5, so this start value is due in the very next
    // frame.
    w.cs.exit_timer = 0.5f;
    w.step(2);
    EXPECT_EQ(w.cs.CUTSCENE, b.get());
    EXPECT_EQ(w.cs.exit_timer, 0) << "the second script runs";
    EXPECT_TRUE(w.shown());
    // No request is left this time, so the same countdown ends the visit: the still fades out
    // first, and the group changes after that.
    w.cs.exit_timer = 0.5f;
    w.step(2);
    EXPECT_TRUE(w.cs.wait_ghost_camera) << "the still fades out";
    EXPECT_EQ(w.ui.show_next_group, "special_place");
    w.step(10);
    EXPECT_EQ(w.ui.cur_group, "special_place");
    EXPECT_FALSE(w.cs.gameObject()->activeSelf());
}

// An empty place matches any task name, but there has to be a task. Without one the request must
// survive for a later visit.
TEST(CutscenePlayer, WithoutAnActiveTaskNoRequestMatchesAndThePlacesGroupShows) {
    cutscene_world w;
    auto s = w.script("cs_a");
    w.cs.CUTSCENES = {s.get()};
    auto q = w.request("cs_a", "");
    w.cs.REQUESTS = {q.get()};
    EXPECT_FALSE(w.cs.check_cutscenes("special_place"));
    EXPECT_EQ(w.cs.REQUESTS.size(), 1u);
    EXPECT_EQ(w.ui.cur_group, "special_place");
}

// An exit_timer of 0 means that no exit is running. A countdown that happened to land on exactly 0
// would be taken for that and leave the player stuck, so the timer must stay non-zero until a
// script really starts or the visit ends.
TEST(CutscenePlayer, TheExitCountdownUsesUpARequestForAnUnknownScriptAndRetriesNextFrame) {
    // Each start value is taken below the threshold by one frame; a countdown that lands on 0
    // or below it still goes on.
    const float frame = 1.0f / 60.0f;
    // One frame takes these to half a frame under 0.5, to about 0, and to half a frame below 0.
    for (float start : {0.5f + frame * 0.5f, frame, frame * 0.5f}) {
        SCOPED_TRACE(start);
        cutscene_world w;
        auto a = w.script("cs_a");
        auto b = w.script("cs_b");
        w.cs.CUTSCENES = {a.get(), b.get()};
        auto lost = w.request("cs_missing", "motel");
        auto qb = w.request("cs_b", "motel");
        w.arrive_at("task_sp_motel_arrive");
        w.cs.play_cutscene("cs_a");
        w.settle();
        // The requests are set after cs_a has started and faded in, so it is the exit that meets
        // them, with the unknown script first.
        w.cs.REQUESTS = {lost.get(), qb.get()};
        w.cs.exit_timer = start;
        w.step();
        EXPECT_EQ(w.cs.REQUESTS.size(), 1u) << "the unknown script's request is used up";
        EXPECT_EQ(w.cs.CUTSCENE, a.get());
        EXPECT_NE(w.cs.exit_timer, 0) << "still exiting";
        // The second frame takes the next request, which names a known script; starting it puts
        // the timer back to 0.
        w.step();
        EXPECT_TRUE(w.cs.REQUESTS.empty());
        EXPECT_EQ(w.cs.CUTSCENE, b.get());
        EXPECT_EQ(w.cs.exit_timer, 0);
    }
}

// The exit countdown uses scaled time and freezes with the game, while holds, the backdrop tint
// and the front fader use unscaled time and run on. The parts are tried in turn within one running
// script.
TEST(CutscenePlayer, AtTimeScaleZeroTheExitWaitsWhileHoldsTintsAndFadesGoOn) {
    cutscene_world w;
    auto s = w.script("cs_a");
    w.cs.play_cutscene(s.get());
    w.settle();
    eng::Time::setTimeScale(0);
    w.cs.exit_timer = 0.6f;
    // Sixty frames are a full second, longer than the 0.6 s set, so a countdown on unscaled time
    // would have ended the scene.
    w.step(60);
    EXPECT_FLOAT_EQ(w.cs.exit_timer, 0.6f);
    EXPECT_TRUE(w.shown());

    w.cs.exit_timer = 0;
    w.cs.hold_timer = 1;
    w.step(30);
    EXPECT_NEAR(w.cs.hold_timer, 0.5f, 0.02f);

    // A phase below 1 means a tint is running. It grows by one per second, so thirty frames give
    // 0.5, and the hold timer waits at its value meanwhile.
    w.cs.bgrCOLORphase = 0;
    w.step(30);
    EXPECT_NEAR(w.cs.bgrCOLORphase, 0.5f, 0.02f);
    EXPECT_NEAR(w.cs.hold_timer, 0.5f, 0.02f) << "no hold counts while the tint runs";
    // Forty more frames would carry the phase to about 1.17; it has to stop at exactly 1, as that
    // ends the tint.
    w.step(40);
    EXPECT_EQ(w.cs.bgrCOLORphase, 1);
    EXPECT_NEAR(w.cs.backgroundMR->material()->getColor("_TintColor").b, 0.4f, 1e-3f) << "the end colour halved";

    w.cs.front_fader_from = {0, 0, 0, 0};
    w.cs.front_fader_to = {0, 0, 0, 1};
    w.cs.front_fader_speed = 2;
    // A lerp above 0 is what sets the fader going. At speed 2, fifteen frames add 0.5 to the 0.01
    // it starts from; twenty more pass 1, where it drops back to 0 and rests.
    w.cs.front_fader_lerp = 0.01f;
    w.step(15);
    EXPECT_NEAR(w.cs.front_fader->color.a, 0.51f, 0.02f);
    w.step(20);
    EXPECT_EQ(w.cs.front_fader_lerp, 0) << "the fader rests with its end colour";
    EXPECT_EQ(w.cs.front_fader->color.a, 1);
}

// Slots are spread evenly around the middle, and each side is then pushed 0.2 outwards: the left
// actor goes from -0.4 to -0.6, the right one from 0 to 0.2. The leaving actor still counts
// towards n, which is why the slots start at -0.4; for two actors they would be -0.2 and 0.2.
TEST(CutscenePlayer, SideActorsStandSpacedAroundTheMiddleWithAGapBetweenTheSides) {
    cutscene_world w;
    auto s = w.script("cs_a");
    w.cs.play_cutscene(s.get());
    w.settle();
    nui_cutscene_obj* left = w.add_actor("left", -1);
    nui_cutscene_obj* leaving = w.add_actor("leaving", -1);
    leaving->hide_phase = 0.5f;
    leaving->POS = {0, 0, 7};
    leaving->setEnabled(false);  // held mid-leave: only the layout could move it
    nui_cutscene_obj* right = w.add_actor("right", 1);
    w.cs.wait_click_go->setActive(true);  // the layout runs during waits too
    // Actors are eased into their slots, so the layout gets two seconds to settle before it is
    // measured.
    w.step(120);
    // n = 3, s = 0.4: the slots are -0.4 and 0 before the side offsets; the leaver has none.
    EXPECT_NEAR(left->POS.z, -0.6f, 1e-3f);
    EXPECT_NEAR(right->POS.z, 0.2f, 1e-3f);
    EXPECT_EQ(leaving->POS.z, 7);
}

// A rewarded branch is taken by the action handed to the advertisement holder, not by the button
// press. Until that action runs, the choice and the script must stay as they are.
TEST(CutscenePlayer, AChoiceTakesItsBranchAndARewardedOneOnlyWhenTheAdvertisementIsWatched) {
    cutscene_world w;
    auto main_script = w.script("cs_choice");
    auto rewarded = w.script("cs_try_reward_ads");
    auto plain = w.script("cs_no_thanks");
    main_script->EVS[0].TYPE = ev_type::wait_chose_btns;
    main_script->EVS[0].PLACE_CUTSCENE1 = rewarded.get();
    main_script->EVS[0].PLACE_CUTSCENE2 = plain.get();
    w.cs.play_cutscene(main_script.get());
    w.settle();
    // Puts the player back at an open choice. The step counter already points past the step that
    // was executed, so step 1 means that EVS[0], the choice, is the one being answered.
    auto open_choice = [&] {
        w.cs.CUTSCENE = main_script.get();
        w.cs.step = 1;
        w.cs.chose_btn_root->setActive(true);
    };
    ad_pur_holder& ads = *w.g->ADPUR;

    open_choice();
    w.cs.press_btn("wait_click");
    EXPECT_TRUE(w.cs.chose_btn_root->activeSelf()) << "another name does nothing at a choice";
    w.cs.press_btn("chose_btn_A");
    EXPECT_EQ(ads.screen_type, "ad_reward");
    EXPECT_EQ(ads.rewarded_trigger, "cs_try_reward_ads") << "asked for under the reward's own name";
    // Not earned: the holder never runs the action; the choice stays open.
    ads.show_result(false);
    w.step(5);
    EXPECT_TRUE(w.cs.chose_btn_root->activeSelf());
    EXPECT_EQ(w.cs.CUTSCENE, main_script.get());
    // Earned: the holder runs the success action later, with the choice still open.
    ASSERT_TRUE(ads.EV);
    // The stored action is called directly, in place of a watched advertisement. It must still
    // know its branch although frames have passed since the press.
    ads.EV();
    EXPECT_EQ(w.cs.CUTSCENE, rewarded.get());
    EXPECT_EQ(w.cs.step, 0);
    EXPECT_FALSE(w.cs.chose_btn_root->activeSelf());

    open_choice();
    w.cs.press_btn("chose_btn_B");
    EXPECT_EQ(w.cs.CUTSCENE, plain.get()) << "a plain branch is taken at once";
    EXPECT_FALSE(w.cs.chose_btn_root->activeSelf());

    // A branch to no script closes the choice and leaves the script where it is.
    main_script->EVS[0].PLACE_CUTSCENE2 = nullptr;
    open_choice();
    w.cs.press_btn("chose_btn_B");
    EXPECT_EQ(w.cs.CUTSCENE, main_script.get());
    EXPECT_EQ(w.cs.step, 1);
    EXPECT_FALSE(w.cs.chose_btn_root->activeSelf());
}

// Unlike the test before, this one never calls the holder's action itself: it presses the button
// and steps frames until the holder has run it.
TEST(CutscenePlayer, AWatchedAdvertisementPaysTheChoiceThroughTheHolder) {
    // The whole way: the holder shows, the advertisement is watched, and its finish takes the branch.
    cutscene_world w;
    auto main_script = w.script("cs_choice");
    auto rewarded = w.script("cs_show_reward_ads");
    main_script->EVS[0].TYPE = ev_type::wait_chose_btns;
    main_script->EVS[0].PLACE_CUTSCENE1 = rewarded.get();
    w.cs.play_cutscene(main_script.get());
    w.settle();
    // Settling may already have carried the script beyond its single step, so the open choice is
    // set up by hand.
    w.cs.CUTSCENE = main_script.get();
    w.cs.step = 1;
    w.cs.chose_btn_root->setActive(true);
    ad_pur_holder& ads = *w.g->ADPUR;
    ads.debug = true;
    w.cs.press_btn("chose_btn_A");
    EXPECT_EQ(ads.rewarded_trigger, "cs_show_reward_ads");
    // The loop stops at the branch or after 600 frames, so a holder that never finishes fails the
    // check below and does not hang the test.
    for (int i = 0; i < 600 && w.cs.CUTSCENE != rewarded.get(); ++i) w.step();
    ads.debug = false;
    EXPECT_EQ(w.cs.CUTSCENE, rewarded.get()) << "the reward's script plays";
    EXPECT_FALSE(w.cs.chose_btn_root->activeSelf()) << "the choice is answered";
}

// A tap first closes the waits; a hidden area then looks at the step just executed, which is
// EVS[step - 1], for a script to switch to. That index has to be checked at both ends.
TEST(CutscenePlayer, TapButtonsCloseTheWaitsAndHiddenAreasSwitchScripts) {
    cutscene_world w;
    auto s = w.script("cs_taps");
    auto to_a = w.script("cs_to_a");
    auto to_b = w.script("cs_to_b");
    s->EVS[0].TYPE = ev_type::wait_hiden_btns;
    s->EVS[0].PLACE_CUTSCENE1 = to_a.get();
    s->EVS[0].PLACE_CUTSCENE2 = to_b.get();
    w.cs.play_cutscene(s.get());
    w.settle();
    struct row {
        int step;
        const char* button;
        place_cutscene* expected;
        int expected_step;
    };
    // The script has one step. Step 1 looks at index 0, which holds the branches; step 0 would
    // look at -1 and step 5 at 4, both outside the list, so those rows keep their script and step.
    const row rows[] = {
        {0, "hided_btn_A", s.get(), 0},         // before the first step: only the waits close
        {1, "hided_btn_A", to_a.get(), 0},
        {1, "hided_btn_B", to_b.get(), 0},
        {1, "wait_click", s.get(), 1},           // another name only closes the waits
        {5, "hided_btn_A", s.get(), 5},          // past the script's end: no step just executed
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.step) + " " + r.button);
        // An earlier row may have switched scripts and closed both waits, so the full starting
        // state is set again for each row.
        w.cs.CUTSCENE = s.get();
        w.cs.step = r.step;
        w.cs.wait_click_go->setActive(true);
        w.cs.hided_btns->setActive(true);
        w.cs.press_btn(r.button);
        EXPECT_EQ(w.cs.CUTSCENE, r.expected);
        EXPECT_EQ(w.cs.step, r.expected_step);
        EXPECT_FALSE(w.cs.wait_click_go->activeSelf());
        EXPECT_FALSE(w.cs.hided_btns->activeSelf());
    }
}

// With autoplay on, the player closes a tap wait by itself within a frame and shortens holds, so a
// scene can run through with nobody pressing.
TEST(CutscenePlayer, UnderAutoplayTapsAreNotAwaited) {
    cutscene_world w;
    auto s = w.script("cs_a");
    w.cs.play_cutscene(s.get());
    w.settle();
    w.g->DBG->autoplay = true;
    w.cs.step = 1;
    w.cs.wait_click_go->setActive(true);
    w.step();
    EXPECT_FALSE(w.cs.wait_click_go->activeSelf());
    // At fifty times the speed a frame takes 50/60, or about 0.83 s, off the hold, so the second
    // frame brings 1 s below 0.
    w.cs.hold_timer = 1;
    w.step(2);
    EXPECT_LT(w.cs.hold_timer, 0) << "holds run fifty times faster";
    w.g->DBG->autoplay = false;
}

// exit_cutscene_event works on the event of the menu's current button. It marks the event watched,
// in memory and in the preferences, and then either starts its road trips or, if it has nothing
// further to play, finishes it.
TEST(CutscenePlayer, TheEndMarksTheMenusEventWatchedOnceAndStartsItsRoadTrips) {
    cutscene_world w;
    special_place_slider& menu = *w.g->SPSLIDER;
    w.ui.show_group("special_place");
    w.step();
    s_event_btn_nui* btn = nullptr;
    // Any shipped event with road trips will do. The loop does not stop at the first, so the last
    // one found is used.
    for (const auto& b : menu.btns)
        if (b && b->EVENT && !b->EVENT->roadtrips.empty()) btn = b.get();
    ASSERT_NE(btn, nullptr);
    s_event* ev = btn->EVENT;
    menu.manual_select_cur_btn(btn, true);
    // Each value is the opposite of what the call should leave or need, so the marks below can
    // only come from the call itself.
    ev->cutscene_finished = false;
    ev->roadtrips_autostart = true;
    menu.skip_roadtrips_autostart = true;

    w.cs.exit_cutscene_event();
    EXPECT_TRUE(ev->cutscene_finished);
    EXPECT_FALSE(menu.skip_roadtrips_autostart);
    EXPECT_EQ(OrvoPrefs::GetInt("cutscene_finished_" + ev->name), 1);
    EXPECT_FALSE(ev->event_finished) << "an event with road trips is not finished by its cut-scene";
    _fader* F = w.PL->FADER.get();
    // The road trip starts through the fader's pending action, so frames are stepped until nothing
    // is pending, with a limit in case that never happens.
    for (int i = 0; i < 120 && (F->EV || F->INVOKE); ++i) w.step();
    EXPECT_EQ(w.g->EVENT->current, ev) << "its first road trip starts through the fader";

    // A second call for the same event does nothing.
    OrvoPrefs::SetInt("cutscene_finished_" + ev->name, 0);
    // The saved mark is cleared and the skip flag raised again. A repeated call that did its work
    // twice would change both, while one that sees the event as watched leaves them alone.
    menu.skip_roadtrips_autostart = true;
    w.cs.exit_cutscene_event();
    EXPECT_EQ(OrvoPrefs::GetInt("cutscene_finished_" + ev->name), 0);
    EXPECT_TRUE(menu.skip_roadtrips_autostart);
    // Cleared so that the check on the lone event below shows that it started nothing, not that
    // the earlier road trip is still set.
    w.g->EVENT->current = nullptr;

    // An event with neither road trips nor a winning game event is done once it is watched.
    s_event lone;
    lone.name = "ev_lone_talk";
    s_event* kept = btn->EVENT;
    // The event lives on this test's stack and is only lent to the button. The shipped one must go
    // back before the test ends, or the button would keep a pointer to a dead object.
    btn->EVENT = &lone;
    w.cs.exit_cutscene_event();
    EXPECT_TRUE(lone.cutscene_finished);
    EXPECT_TRUE(lone.event_finished);
    EXPECT_EQ(w.g->EVENT->current, nullptr) << "nothing to start";
    btn->EVENT = kept;

    // Without a current button nothing happens.
    menu.cur_btn = nullptr;
    w.cs.exit_cutscene_event();
}

// A channel is clamped to 0 to 1, multiplied by 255 and cut, not rounded: 0.999 gives 254.7 and so
// FE, 0.74 gives 188.7 and so BC. A value that is not a number becomes 00, since converting it to
// an integer directly would be undefined.
TEST(CutscenePlayer, ColoursBecomeHexTextWithTruncatedBytes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct row {
        eng::Color c;
        const char* hex;
    };
    const row rows[] = {
        {{1, 0.5f, 0, 1}, "#FF7F00"},       // 127.5 truncates to 127
        {{0.999f, 2, -1, 0}, "#FEFF00"},    // clamped to [0, 1]; alpha is not written
        {{0.74f, 0.776f, 0.8f, 1}, "#BCC5CC"},
        {{nan, 0.0042f, 0, 1}, "#000100"},
    };
    for (const row& r : rows) EXPECT_EQ(nui_special_place_cutscene::ToRGBHex(r.c), r.hex);
    EXPECT_EQ(nui_special_place_cutscene::ToByte(0.5f), 127);
    EXPECT_EQ(nui_special_place_cutscene::ToByte(1), 255);
}

// The result line has special cases at the bottom: a score of 0 shows the manual, and -1 shows
// nothing. A real score is written out with a message after it, and a new best picks its own
// message.
TEST(CutscenePlayer, TheShootersResultLineDependsOnTheScore) {
    cutscene_world w;
    nui_special_place_cutscene& cs = w.cs;
    // The score is stored in the hub's coded form, so the test has to pass plain numbers through
    // code() before setting them.
    cs.bs_score = w.g->code(0);
    EXPECT_EQ(cs.say_string("bs_result"), cs.say_string("bs_manual"));
    cs.bs_score = w.g->code(-1);
    EXPECT_EQ(cs.say_string("bs_result"), "");
    cs.bs_score = w.g->code(15);
    cs.bs_new_best = true;
    EXPECT_EQ(cs.say_string("bs_result"), "15 - " + cs.say_string("bs_newbest_msg"));
    cs.bs_new_best = false;
    // rfind from position 0 finds a match only at the very start, so this checks the prefix and
    // leaves the wording after it open.
    EXPECT_EQ(cs.say_string("bs_result").rfind("15 - ", 0), 0u);
    cs.bs_new_best = false;
}
