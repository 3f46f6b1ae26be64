// The camera modes: the fixed set-up of each switch and the ride camera's speed field of view.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/core/G.h"
#include "game/core/properties.h"
#include "game/enemies/npc.h"
#include "game/player/_fader.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/player/bike.h"
#include "game/enemies/aim_point.h"
#include "game/player/bike_nitro_fx.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/fin_roadtrip.h"
#include "game/ui/nui.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

void expect_near(eng::Vec3 a, eng::Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

}  // namespace

TEST(CameraModes, EachSwitchPutsTheCameraInItsFixedSetUp) {
    ride_world r;
    // Two transforms are involved: the camera's own, which is local to the rig, and the rig camT
    // that carries it. A mode may set either, so the checks name the one they mean.
    eng::Camera& c = *r.g->cam;
    eng::Transform& ct = *c.transform();
    r.PL->set_camera_mode("shop");
    expect_near(ct.localPosition(), {-1.8f, 0.5f, 0}, "shop position");
    EXPECT_FLOAT_EQ(c.field_of_view, 60);
    expect_near(r.g->camT->eulerAngles(), {0, 85, 4}, "shop rig angles");
    // The same mode again does nothing, not even its set-up.
    c.field_of_view = 33;
    r.PL->set_camera_mode("shop");
    // The shop's own value is 60, so the 33 surviving shows that the set-up did not run a second
    // time.
    EXPECT_FLOAT_EQ(c.field_of_view, 33);
    r.PL->set_camera_mode("free");
    expect_near(ct.localPosition(), {0, 0, 0}, "free position");
    expect_near(ct.localEulerAngles(), {5, 90, 0}, "every named mode looks along the road");
    r.PL->set_camera_mode("end_turn_back");
    EXPECT_FLOAT_EQ(r.PL->turn_back_angle, 60);
    expect_near(ct.localPosition(), r.PL->standart_game_campos, "the game set-up");
    // The empty mode leaves the rig wherever it was.
    r.PL->set_camera_mode("");
    // The riding below would carry the rig along in a mode that places it, so an unchanged
    // position shows that nothing did.
    const eng::Vec3 rig = r.g->camT->position();
    r.press(1);
    r.step(30);
    expect_near(r.g->camT->position(), rig, "no placement without a mode");
    r.PL->set_camera_mode("main_menu");
    EXPECT_EQ(r.PL->cam_main_menu_type, "look_at") << "the first main-menu shot";
    EXPECT_FLOAT_EQ(c.field_of_view, 40);
    r.PL->set_camera_mode("follow_plain");
    r.step();
    EXPECT_EQ(r.PL->camera_mode, "game") << "no running combat: back to the ride camera in the same frame";
}

TEST(CameraModes, NitroWidensTheFieldOfViewToItsFullSpeedEffect) {
    ride_world r;
    eng::Camera& c = *r.g->cam;
    r.press(1);
    r.step(30);
    EXPECT_FLOAT_EQ(c.field_of_view, 50);
    // One unit burns for two seconds at half a unit per second. The 90 frames below take 1.5 s, so
    // the nitro is still on when the view is measured.
    properties::SET_COUNT(r.B->prop_nitro_ID, 1);
    r.step(90);
    EXPECT_GT(r.B->NITRO->show_phase, 0.3f);
    EXPECT_FLOAT_EQ(r.PL->speed_phase, 1);
    EXPECT_FLOAT_EQ(c.field_of_view, 70) << "50 + the full 20 of the speed effect";
    // The camera runs ahead of the bike by the speed effect.
    EXPECT_NEAR(r.g->camT->position().x - r.bike_pos().x, 0.85f, 0.05f);
    r.PL->manual_fov = true;
    c.field_of_view = 42;
    r.step();
    EXPECT_FLOAT_EQ(c.field_of_view, 42) << "a script that holds the field of view keeps it";
}

TEST(CameraModes, TheFinishViewEndsInTheRideCameraAndItsScreenGroup) {
    ride_world r;
    r.press(1);
    r.step(30);
    r.g->NUI->show_group("fin_roadtrip");
    r.PL->set_camera_mode("fin_roadtrip");
    r.g->FINRT->appear = true;
    r.g->FINRT->side = 1;
    // Ninety frames give the blend time to run its full way from 0 to 1, and the same time is
    // allowed for the way back.
    r.step(90);
    EXPECT_FLOAT_EQ(r.PL->fin_roadtrip_phase, 1);
    EXPECT_NEAR(r.g->cam->field_of_view, 40, 0.5f) << "the finish view narrows to 40";
    // A marker for the way out: leaving the finish view has to clear the angle, or the bike would
    // ride on turned.
    r.B->side_manual_ang = 20;
    r.g->FINRT->appear = false;
    r.step(90);
    EXPECT_EQ(r.PL->camera_mode, "game");
    EXPECT_EQ(r.B->side_manual_ang, 0);
    EXPECT_EQ(r.g->NUI->cur_group, "game") << "no event with a perk wheel";
    EXPECT_FLOAT_EQ(r.g->cam->field_of_view, 50) << "the game step ran in the same frame";
}

TEST(CameraModes, AimingNarrowsTheFieldOfViewEvenWhenAScriptHoldsIt) {
    ride_world r;
    r.press(1);
    r.step(30);
    r.PL->manual_fov = true;
    // A timer at 1 gives the full aim blend at once, so that a single step shows the whole effect.
    r.PL->gun_aim_point->start_aim_timer = 1;
    r.hero->aimpoint = r.PL->gun_aim_point;
    // The target is 2 to the side, four times the allowed shift, so the limit of 0.5 has to act.
    r.hero->aim_V3 = r.bike_pos() + eng::Vec3{10, 0, 2};
    r.step();
    // The ride's 50 less 35 leaves 15. The hold set above keeps a script's value from the ride
    // camera, but not from aiming.
    EXPECT_FLOAT_EQ(r.g->cam->field_of_view, 50 - 35) << "the full aim blend takes 35 away";
    EXPECT_FLOAT_EQ(r.PL->Zoff, 0.5f) << "the sideways shift is held within 0.5";
    // The aim point belongs to the player, so the rider's link to it is cleared before the ride is
    // taken down.
    r.hero->aimpoint = nullptr;
}

TEST(CameraModes, ThePlaneChaseFramesTheCombatsPlaneAndFadesBackToTheRideOnce) {
    ride_world r;
    r.press(1);
    r.step(90);  // the start-up fade is over
    _fader* F = r.PL->FADER.get();
    ASSERT_NE(F, nullptr);
    ASSERT_FALSE(F->gameObject()->activeSelf());
    auto* combat = new task_combat();
    // The controller owns the combat from here on. The plain pointer is used only to add the
    // records and must not be touched after the reset at the end.
    r.g->TASK->active_task.reset(combat);
    eng::GameObject* plane_go = r.world.createObject("plane");
    // The first record has no combatant, so a chase that simply took the first one would find
    // nothing; the plane has to be picked by its name.
    combat->NPCS.push_back({"rider", {}, false});
    combat->NPCS.push_back({"plane", eng::Ref<npc>(plane_go->addComponent<npc>()), false});
    // The plane and its record are ready before the mode is switched on, because a chase without a
    // running combat ends in its first frame.
    plane_go->transform()->setPosition(r.hero->transform()->position() + eng::Vec3{-20, 6, 2});

    r.PL->set_camera_mode("follow_plain");
    r.step();
    EXPECT_EQ(r.PL->camera_mode, "follow_plain") << "a running combat with a plane record";
    const eng::Vec3 P = plane_go->transform()->position();
    const eng::Vec3 rig = r.g->camT->position();
    EXPECT_NEAR(rig.x, P.x - 5, 1e-3f) << "a plane far behind: no pull toward the hero";
    EXPECT_GE(rig.y, P.y - 1e-3f);
    EXPECT_LE(rig.y, P.y + 2 + 1e-3f) << "bobbing up to 2 above the plane";
    expect_near(r.g->camT->eulerAngles(), {0, 180, 0}, "looking back along the road");
    EXPECT_FALSE(F->gameObject()->activeSelf()) << "no fade while the plane is behind";

    // The plane passes the hero by more than 10: the fade back to the ride starts, once.
    plane_go->transform()->setPosition(r.hero->transform()->position() + eng::Vec3{15, 6, 2});
    r.PL->manual_fov = true;  // so that the chase's last field of view stays readable
    r.step();
    // The plane is now 15 ahead of the hero, past the 10 that start the fade, and one step is
    // enough to show the fader.
    EXPECT_TRUE(F->gameObject()->activeSelf());
    // The hero rides on, so the plane is put 15 ahead of him again before each frame. The limit of
    // 60 frames ends the loop if the fade never gets to its action, and the check below then fails
    // instead of the test hanging.
    for (int i = 0; i < 60 && r.PL->camera_mode == "follow_plain"; ++i) {
        plane_go->transform()->setPosition(r.hero->transform()->position() + eng::Vec3{15, 6, 2});
        r.step();
    }
    EXPECT_EQ(r.PL->camera_mode, "game") << "the fader's action ended the chase at full black";
    EXPECT_FLOAT_EQ(r.g->cam->field_of_view, 80) << "the chase's end sets 80; the held field of view keeps it";
    r.PL->manual_fov = false;
    r.g->TASK->active_task.reset();
}
