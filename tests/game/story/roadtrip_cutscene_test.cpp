// The in-ride camera cut-scene on the shipped ride: its parts entered once and run every frame
// (skipped and empty parts, the held part), the camera placed from the follow target and the
// curves, the closing flash, the end that hands the ride back, the skip button and its guards,
// the follow-target lookup and the jeep's lane event.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "game/enemies/ene_jeep.h"
#include "game/player/bike.h"
#include "game/player/bike_sound_controller.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/story/event_controller.h"
#include "game/story/nui_skip_cutscene.h"
#include "game/story/s_event.h"
#include "game/story/s_event_type.h"
#include "game/story/s_roadtrip_cutscene.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/world/obj.h"
#include "tests/game/tasks/combat_world.h"

namespace {

// Counts the calls a part's events make on it.
class cutscene_event_probe : public eng::Asset {
public:
    int starts = 0;
    int updates = 0;
    template <class V> void fields(V&) {}
    template <class M> static void methods(M& m) {
        m("on_start", &cutscene_event_probe::on_start)("on_update", &cutscene_event_probe::on_update);
    }
    void on_start() { ++starts; }
    void on_update() { ++updates; }
};

}  // namespace

ENG_KIND(cutscene_event_probe)

namespace {

using task_testing::combat_world;
using part = s_roadtrip_cutscene::_part;

eng::AnimationCurve line(float from, float to) { return eng::AnimationCurve::linear(0, from, 1, to); }

// The ride with a combat whose first action plays the cut-scene `scene`; the probe after it
// tells when the combat has moved on.
struct cutscene_ride : combat_world {
    CA_test_instant* probe = make<CA_test_instant>("probe");
    s_roadtrip_cutscene* scene = make<s_roadtrip_cutscene>("view");
    task_combat* C = combat("fight");
    screen_effects* SE = g->SCREENFX.get();
    message* M = g->MESSAGE.get();

    cutscene_ride() {
        auto& P = phase(C);
        const eng::KindInfo* k = eng::Kinds::find("CA_combat_cutscene");
        auto* cas = static_cast<combat_actions*>(k->make());
        cas->name = "ca_combat_cutscene";
        assets.emplace_back(cas);
        add(P, cas).CUTSCENE = scene;
        add(P, probe);
        g->NUI->show_group("game");
        eng::Analytics::clearRecent();
    }
    ~cutscene_ride() { eng::Input::reset(); }

    part& add_part(float length) {
        scene->parts.emplace_back();
        scene->parts.back().length = length;
        return scene->parts.back();
    }
    // Starts the combat (and so the cut-scene); the rig plays it from the next frame on.
    void start() {
        TASK->start_task("fight");
        SE->se_preset = nullptr;
    }
    eng::Transform* camera() const { return g->camS->camt.get(); }
    eng::GameObject* skip_button() const {
        eng::GameObject* go = world.find("ui");
        eng::Transform* t = go ? go->transform()->find("groups/skip_cutscene/skip_btn") : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    std::string flash() const { return SE->se_preset ? SE->se_preset->name : ""; }
    void hold_touch() { eng::Input::queue(eng::InputEvent::touch(0, eng::TouchPhase::Began, {100, 100})); }
    void release_touch() { eng::Input::queue(eng::InputEvent::touch(0, eng::TouchPhase::Ended, {100, 100})); }
};

}  // namespace

TEST(RoadtripCutscene, APartIsEnteredOnceAndUpdatedEveryFrame) {
    cutscene_ride w;
    auto* ears = w.make<cutscene_event_probe>("ears");
    part& A = w.add_part(1);
    A.start_event.addAsset(ears, "on_start");
    A.update_event.addAsset(ears, "on_update");
    w.add_part(1);
    w.start();
    EXPECT_EQ(w.PL->camera_mode, "combat_cutscene");
    EXPECT_EQ(w.g->NUI->cur_group, "") << "every screen is hidden";
    w.step(2);
    EXPECT_EQ(ears->starts, 1);
    EXPECT_EQ(ears->updates, 2);
    EXPECT_EQ(w.scene->old_part, 0);
    EXPECT_NEAR(w.scene->timer, 2.0f / 60, 1e-5);
}

// A part marked skip, and one of no length, are passed over in the frame that reaches them: the
// next part is entered at once, at its phase 0.
TEST(RoadtripCutscene, SkippedAndEmptyPartsArePassedWithinTheFrame) {
    cutscene_ride w;
    auto* ears = w.make<cutscene_event_probe>("ears");
    part& skipped = w.add_part(1);
    skipped.skip = true;
    skipped.start_event.addAsset(ears, "on_update");
    w.add_part(0).start_event.addAsset(ears, "on_update");
    part& next = w.add_part(2);
    next.start_event.addAsset(ears, "on_start");
    next.followTARGET = "hero";
    next.cam_start_pos_offset = {1, 2, 3};
    next.cam_pos_y_anim = line(5, 0);
    w.start();
    w.step();
    EXPECT_EQ(ears->updates, 0) << "neither passed part is entered";
    EXPECT_EQ(ears->starts, 1);
    EXPECT_EQ(w.scene->old_part, 2);
    EXPECT_FLOAT_EQ(w.scene->timer, 1);
    const eng::Vec3 want = w.hero->transform()->position() + eng::Vec3{1, 7, 3};
    const eng::Vec3 got = w.camera()->position();
    EXPECT_NEAR(got.y, want.y, 1e-3) << "the curve read at phase 0";
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.z, want.z, 1e-3);
}

// Offset, curves and zoom place the camera; the angles and the field of view come from their base
// and curves. A target that is missing leaves the camera where it stands before the curves.
TEST(RoadtripCutscene, TheCameraFollowsItsTargetAlongTheCurves) {
    cutscene_ride w;
    part& P = w.add_part(1);
    P.followTARGET = "hero";
    P.cam_start_pos_offset = {0, 1, 4};
    P.cam_start_euler = {10, 180, 0};
    P.cam_start_fov = 40;
    P.cam_fov_anim = line(0, 30);
    P.cam_zoom_anim = line(0, 6);
    P.cam_ang_y_anim = line(0, 60);
    part& lost = w.add_part(1);
    lost.followTARGET = "nobody";
    lost.cam_pos_x_anim = eng::AnimationCurve::constant(0, 1, 0.5f);
    w.start();
    w.step(30);  // phase 0.5
    const float q = w.scene->timer;
    const eng::Vec3 want = w.hero->transform()->position() + eng::Vec3{-6 * q, 1, 4};
    EXPECT_NEAR(w.camera()->position().x, want.x, 1e-3);
    EXPECT_NEAR(w.camera()->position().y, want.y, 1e-3);
    EXPECT_NEAR(w.camera()->position().z, want.z, 1e-3);
    EXPECT_NEAR(w.g->cam->field_of_view, 40 + 30 * q, 1e-3);
    EXPECT_NEAR(w.camera()->eulerAngles().y, 180 + 60 * q, 1e-2);
    EXPECT_NEAR(w.camera()->eulerAngles().x, 10, 1e-2);

    w.step(31);  // into the part whose target is missing
    ASSERT_EQ(w.scene->old_part, 1);
    const eng::Vec3 before = w.camera()->position();
    const eng::Vec3 rig_before = w.g->camT->position();
    w.step();
    // The rig carries the camera along with the hero; the curve adds to wherever it then stands.
    const eng::Vec3 carried = before + (w.g->camT->position() - rig_before);
    EXPECT_NEAR(w.camera()->position().x, carried.x + 0.5f, 1e-3);
    EXPECT_NEAR(w.camera()->position().y, carried.y, 1e-3);
}

// The last part's closing flash comes once, in its last half second, and the end hands the ride
// back: camera and screens "game", the engine heard flat again, the combat on to its next action.
TEST(RoadtripCutscene, TheLastHalfSecondFlashesAndTheEndHandsTheRideBack) {
    cutscene_ride w;
    w.add_part(0.5f);
    w.add_part(1);
    w.start();
    eng::AudioSource* engine = w.B->BSC ? w.B->BSC->AS.get() : nullptr;
    if (engine) {
        EXPECT_EQ(engine->spatialBlend, 1);
    }
    w.step(59);  // 0.98 s: not yet in the last half second of the last part
    EXPECT_FALSE(w.scene->se_intro_exit);
    EXPECT_EQ(w.flash(), "");
    w.step(2);
    EXPECT_TRUE(w.scene->se_intro_exit);
    EXPECT_EQ(w.flash(), "se_intro_exit");
    w.SE->se_preset = nullptr;
    w.B->autopilot = true;
    w.step(30);
    EXPECT_EQ(w.flash(), "") << "once only";
    EXPECT_TRUE(w.scene->finished);
    EXPECT_EQ(w.PL->camera_mode, "game");
    EXPECT_EQ(w.g->NUI->cur_group, "game");
    EXPECT_FALSE(w.B->autopilot);
    if (engine) {
        EXPECT_EQ(engine->spatialBlend, 0);
    }
    w.step(2);
    EXPECT_EQ(w.probe->starts, 1) << "the combat moved on";
}

// With debug_loop the end still runs once, and leaves the clock at 0; a held part keeps the clock
// inside it and the cut-scene never ends.
TEST(RoadtripCutscene, DebugLoopEndsAndAHeldPartNeverEnds) {
    {
        cutscene_ride w;
        w.add_part(0.25f);
        w.scene->debug_loop = true;
        w.start();
        w.step(20);
        EXPECT_TRUE(w.scene->finished);
        EXPECT_EQ(w.PL->camera_mode, "game");
        EXPECT_EQ(w.scene->timer, 0);
    }
    {
        cutscene_ride w;
        auto* ears = w.make<cutscene_event_probe>("ears");
        w.add_part(1);
        w.add_part(0.5f).start_event.addAsset(ears, "on_start");
        w.add_part(1);
        w.scene->debug_loop_part = 1;
        w.start();
        w.step();
        EXPECT_FLOAT_EQ(w.scene->timer, 1) << "the clock jumps to the held part";
        w.step(120);
        EXPECT_FALSE(w.scene->finished);
        EXPECT_EQ(w.scene->old_part, 1);
        EXPECT_EQ(ears->starts, 1);
        EXPECT_GE(w.scene->timer, 1);
        EXPECT_LE(w.scene->timer, 1.5f);
    }
}

// The message shows once the part's phase passes its mark, and entering a part closes it.
TEST(RoadtripCutscene, APartsMessageShowsAfterItsMark) {
    cutscene_ride w;
    auto* mw = w.make<message_window>("cut_msg");
    part& P = w.add_part(1);
    P.MESSAGE = mw;
    P.MESSAGE_timer = 0.5f;
    w.add_part(1);
    w.start();
    w.step(20);
    EXPECT_FALSE(w.M->GO->activeSelf());
    w.step(20);
    EXPECT_TRUE(w.M->GO->activeSelf());
    EXPECT_EQ(w.M->current, mw);
    w.step(25);
    EXPECT_EQ(w.scene->old_part, 1);
    EXPECT_FALSE(w.M->GO->activeSelf()) << "the next part closed it";
}

// A touch in the first seconds offers nothing; later a touch shows the button for three seconds
// of real time, and a touch after it hid shows it again.
TEST(SkipCutscene, ATouchAfterTheFirstSecondsOffersTheButtonForThreeSeconds) {
    cutscene_ride w;
    w.add_part(20);
    w.scene->can_skip_after = 1;
    w.start();
    ASSERT_NE(w.skip_button(), nullptr);
    w.hold_touch();
    w.step(30);
    EXPECT_FALSE(w.skip_button()->activeInHierarchy()) << "too early";
    w.release_touch();
    w.step(31);
    w.hold_touch();
    w.step();
    w.release_touch();
    ASSERT_TRUE(w.skip_button()->activeInHierarchy());
    auto* btn = w.skip_button()->getComponent<nui_skip_cutscene>();
    EXPECT_EQ(btn->hide_timer, 3) << "shown after its own step in that frame";
    w.step(175);
    EXPECT_TRUE(w.skip_button()->activeInHierarchy());
    w.step(10);
    EXPECT_FALSE(w.skip_button()->activeInHierarchy()) << "hidden after three seconds";
    w.hold_touch();
    w.step();
    EXPECT_TRUE(w.skip_button()->activeInHierarchy()) << "shown again";
}

// The press ends the cut-scene in the next frame, with the skip flash and without the closing
// one, the message closed and the skip reported for the story event.
TEST(SkipCutscene, ThePressEndsTheCutsceneInTheNextFrame) {
    cutscene_ride w;
    s_event_type* story = w.make<s_event_type>("story");
    s_event* ev = w.make<s_event>("ev_story");
    ev->TYPE = story;
    w.g->EVENT->current = ev;
    w.add_part(1);
    w.add_part(1);
    w.start();
    w.step(10);
    w.M->GO->setActive(true);
    nui_skip_cutscene btn;
    btn.PressMe();
    EXPECT_EQ(w.flash(), "se_intro_skip");
    EXPECT_FALSE(w.M->GO->activeSelf());
    ASSERT_EQ(eng::Analytics::recentEvents().size(), 1u);
    EXPECT_EQ(eng::Analytics::recentEvents()[0].name, "skip_cutscene");
    w.step();
    EXPECT_TRUE(w.scene->finished);
    EXPECT_FALSE(w.scene->se_intro_exit) << "no closing flash";
    EXPECT_EQ(w.PL->camera_mode, "game");
    w.g->EVENT->current = nullptr;
}

// Outside the cut-scene camera, on a cursor that points at no action, or on an action without a
// cut-scene the press does nothing at all, the report included.
TEST(SkipCutscene, APressWithoutARunningCutsceneDoesNothing) {
    struct row {
        const char* what;
        std::function<void(cutscene_ride&)> spoil;
    };
    const std::vector<row> rows = {
        {"camera mode game", [](cutscene_ride& w) { w.PL->set_camera_mode("game"); }},
        {"phase past the script", [](cutscene_ride& w) { w.active()->cur_phase = 5; }},
        {"action before the first", [](cutscene_ride& w) { w.active()->cur_action = -1; }},
        {"action past the phase", [](cutscene_ride& w) { w.active()->cur_action = 9; }},
        {"action without a cut-scene", [](cutscene_ride& w) { w.active()->current_action()->CUTSCENE = nullptr; }},
    };
    for (const row& r : rows) {
        cutscene_ride w;
        s_event_type* story = w.make<s_event_type>("story");
        s_event* ev = w.make<s_event>("ev_story");
        ev->TYPE = story;
        w.g->EVENT->current = ev;
        w.add_part(10);
        w.start();
        w.step();
        const float timer = w.scene->timer;
        r.spoil(w);
        eng::Analytics::clearRecent();
        nui_skip_cutscene btn;
        btn.PressMe();
        EXPECT_EQ(w.scene->timer, timer) << r.what;
        EXPECT_EQ(w.flash(), "") << r.what;
        EXPECT_TRUE(eng::Analytics::recentEvents().empty()) << r.what;
        w.g->EVENT->current = nullptr;
    }
}

// "hero" is the hero rider; a record name gives the first record of that name whose combatant
// exists and has a rider or a living object, passing over the ones that have neither.
TEST(RoadtripCutscene, FollowTargetsAreTheHeroOrACombatRecord) {
    cutscene_ride w;
    w.add_part(10);
    w.start();
    task_combat* C = w.active();
    ASSERT_NE(C, nullptr);
    EXPECT_EQ(s_roadtrip_cutscene::getTR("hero"), w.hero->TR ? w.hero->TR.get() : w.hero->transform());
    w.add_npc(C, "jeep");  // neither a rider nor a living object
    npc_recorder* with_obj = w.add_npc(C, "jeep");
    eng::GameObject* body = w.world.createObject("jeep_body");
    obj* O = body->addComponent<obj>();
    with_obj->OBJ = O;
    npc_recorder* with_rider = w.add_npc(C, "rider");
    with_rider->BIKER = w.hero;
    EXPECT_EQ(s_roadtrip_cutscene::getTR("jeep"), O->transform());
    EXPECT_EQ(s_roadtrip_cutscene::getTR("rider"), w.hero->TR ? w.hero->TR.get() : w.hero->transform());
    EXPECT_EQ(s_roadtrip_cutscene::getTR("nobody"), nullptr);
    EXPECT_EQ(s_roadtrip_cutscene::cam(), w.camera());
}

// The lane event acts on the first enemy jeep of the enemy list only, and only when its lane timer
// is about to run out.
TEST(RoadtripCutscene, TheJeepLaneEventMovesOnlyTheFirstJeep) {
    cutscene_ride w;
    auto jeep = [&](const char* name, bool with_jeep) {
        eng::GameObject* go = w.world.createObject(name);
        go->setActive(false);  // only its fields matter here
        obj* o = go->addComponent<obj>();
        ene_jeep* j = with_jeep ? go->addComponent<ene_jeep>() : nullptr;
        w.PL->ene_objs.push_back(o);
        return j;
    };
    w.PL->ene_objs.clear();
    jeep("ene_biker", true);
    jeep("ene_jeep", false);
    ene_jeep* first = jeep("ene_jeep", true);
    ene_jeep* second = jeep("ene_jeep", true);
    first->line_timer = 0.5f;
    first->line = 3;
    second->line_timer = 0.5f;
    w.scene->intro_jeep_zeropos();
    EXPECT_EQ(first->line_timer, 2);
    EXPECT_GE(first->line, -0.35f);
    EXPECT_LE(first->line, 0.35f);
    EXPECT_EQ(second->line_timer, 0.5f) << "the walk ends at the first jeep";
    first->line_timer = 1.5f;
    first->line = 3;
    w.scene->intro_jeep_zeropos();
    EXPECT_EQ(first->line, 3) << "a lane draw is due soon anyway";
    w.PL->ene_objs.clear();
}
