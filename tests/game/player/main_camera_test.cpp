// The main camera: the letterbox, the physics step from the time scale, the shake, the backdrop's
// yaw inside a special place; the camera collider's pull-in in front of ground geometry and its
// smoothing on real time.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/core/G.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/bike.h"
#include "game/player/cam.h"
#include "game/player/cam_collider.h"
#include "game/player/player.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_special_place.h"
#include "game/world/road.h"
#include "game/world/theme.h"
#include "game/world/theme_controller.h"
#include "tests/game/player/ride_world.h"

using eng::Vec3;
using ride_testing::ride_world;

namespace {

// The scale height is the screen's aspect divided by 16:9: 1440 x 1080 gives 1.333 / 1.778 = 0.75,
// and 1750 x 1000 gives 0.984375. From 16:9 upwards the expected value is 0.
struct screen_case {
    int w, h;
    bool letterbox;
    float scaleheight;
};

// A ground wall (layer 8) across the line from the focus to the camera base, its near face
// `from_focus` along it.
eng::GameObject* wall_between(ride_world& r, cam_collider& col, float from_focus) {
    const Vec3 f = col.F->position();
    const Vec3 d = (col.B->position() - f).normalized();
    eng::GameObject* wall = r.world.createObject("wall");
    wall->setLayer(8);
    // The box is 0.1 thick, so its centre goes half of that, 0.05, beyond the wanted distance to
    // put the near face exactly there.
    wall->transform()->setPosition(f + d * (from_focus + 0.05f));
    // Turns the thin side of the box towards the focus, so the wall stands square across the line.
    wall->transform()->lookAt(f);
    auto* box = wall->addComponent<eng::BoxCollider>();
    box->size = {20, 20, 0.1f};
    // Makes the collider's new place known to physics queries at once, without waiting for a
    // physics step.
    eng::Physics::syncTransforms();
    return wall;
}

}  // namespace

TEST(MainCamera, NarrowScreensAreLetterboxedAndWideOnesScaleTheBackdrop) {
    const screen_case cases[] = {
        {1440, 1080, true, 0.75f},          // 4:3
        {1750, 1000, false, 0.984375f},     // just under 16:9: no letterbox
        {1920, 1080, false, 0},             // 16:9
        {2560, 1080, false, 0},             // wider
    };
    for (const screen_case& sc : cases) {
        SCOPED_TRACE(std::to_string(sc.w) + "x" + std::to_string(sc.h));
        ride_world r;
        cam& c = *r.g->camS;
        eng::GameObject* backdrop = r.world.createObject("cutscene_backdrop");
        c.cutscene_background_TR = backdrop->transform();
        // Back to the full screen first, so that the rect checked below comes from this
        // ManualStart() and not from an earlier one.
        r.g->cam->rect = {};
        // The size has to be set before ManualStart(), which works out the letterbox from it.
        eng::Screen::setSize(sc.w, sc.h);
        c.ManualStart();
        EXPECT_EQ(c.background_camera_exist, sc.letterbox);
        // The bars come from a camera drawn first that clears to black and draws nothing.
        int bar_cameras = 0;
        for (const eng::Camera* k : eng::Camera::allCameras())
            if (k->culling_mask == 0 && k->depth < r.g->cam->depth && k->clear_flags == eng::CameraClearFlags::SolidColor &&
                k->background_color == eng::Color::black())
                ++bar_cameras;
        EXPECT_EQ(bar_cameras, sc.letterbox ? 1 : 0);
        EXPECT_NEAR(c.scaleheight, sc.scaleheight, 1e-4f);
        const eng::ViewportRect& v = r.g->cam->rect;
        const bool camera_canvas = r.g->CANVASs->renderMode == eng::CanvasRenderMode::ScreenSpaceCamera;
        EXPECT_EQ(camera_canvas, sc.letterbox);
        const float aspect = static_cast<float>(sc.w) / sc.h;
        if (sc.letterbox) {
            // The bars share what the picture leaves free: (1 - 0.75) / 2 = 0.125 below and the
            // same above.
            EXPECT_NEAR(v.y, 0.125f, 1e-5f);
            EXPECT_NEAR(v.height, 0.75f, 1e-5f);
            EXPECT_FLOAT_EQ(c.CANVASSCALER->matchWidthOrHeight, 0);
        } else {
            EXPECT_EQ(v, eng::ViewportRect{});
        }
        const Vec3 scale = backdrop->transform()->localScale();
        // Not simply the opposite of the letterbox: 1750 x 1000 is below 16:9 and yet has no bars,
        // so it gets neither bars nor a scaled backdrop. At 1920 x 1080 the scale is 2.22 * 1.778
        // = 3.947.
        if (aspect >= 16.0f / 9.0f) {
            EXPECT_NEAR(scale.x, 2.22f * aspect, 1e-4f);
            EXPECT_FLOAT_EQ(c.CANVASSCALER->matchWidthOrHeight, 1);
        } else {
            EXPECT_EQ(scale, Vec3(1, 1, 1)) << "no backdrop scaling below 16:9";
        }
        EXPECT_FLOAT_EQ(eng::Time::maximumDeltaTime(), 0.0499f);
        // The screen size is static, so it is given back before the next case builds its world.
        eng::Screen::reset();
    }
}

TEST(MainCamera, ThePhysicsStepFollowsTheTimeScaleAndAPauseStepsNothing) {
    ride_world r;
    for (float scale : {1.0f, 0.25f}) {
        eng::Time::setTimeScale(scale);
        r.step();
        // At scale 0.25 the step is 0.004165 s. As game time slows by the same factor, a frame
        // still holds about as many physics steps, and slow motion stays smooth.
        EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), scale * 0.01666f);
    }
    eng::Time::setTimeScale(0);
    r.step();
    EXPECT_EQ(eng::Time::fixedDeltaTime(), 0.0f);
    // Read after the first paused frame, so what is compared below is the pause alone and not the
    // change into it.
    const double fixed_time = eng::Time::clock().fixedTime;
    const Vec3 bike = r.bike_pos();
    r.step(30);
    EXPECT_EQ(eng::Time::clock().fixedTime, fixed_time) << "no physics step while paused";
    EXPECT_EQ(r.bike_pos(), bike);
    eng::Time::setTimeScale(1);
    r.step(2);
    EXPECT_GT(eng::Time::clock().fixedTime, fixed_time) << "the ride steps again after the pause";
}

TEST(MainCamera, AShakeIsCutToItsCapDecaysOnScaledTimeAndStaysInRange) {
    ride_world r;
    cam& c = *r.g->camS;
    // More than the cap on purpose. The cut happens in the camera's own frame, so callers may
    // write any strength.
    c.cam_shake = 3;
    r.step();
    EXPECT_FLOAT_EQ(c.cam_shake, 1.5f) << "a caller's 3 is cut to 1.5";
    const Vec3 home = r.PL->standart_game_campos;
    for (int i = 0; i < 20; ++i) {
        r.step();
        const Vec3 off = c.camt->localPosition() - home;
        // Each axis may move by at most the strength times 1.5, and with the strength capped at
        // 1.5 that is 2.25.
        for (float o : {off.x, off.y, off.z}) EXPECT_LE(std::abs(o), 1.5f * 1.5f);
    }
    eng::Time::setTimeScale(0);
    const float held = c.cam_shake;
    r.step(10);
    EXPECT_FLOAT_EQ(c.cam_shake, held) << "a pause freezes the shake";
    eng::Time::setTimeScale(1);
    r.step(60);
    EXPECT_EQ(c.cam_shake, 0.0f);
    // Compared with itself and not with the home position: the last shaken offset may remain, and
    // the camera only has to stop moving.
    const Vec3 rest = c.camt->localPosition();
    r.step(5);
    EXPECT_EQ(c.camt->localPosition(), rest) << "once the shake is over the camera is left where it was";
}

TEST(CameraCollider, AWallPullsTheCameraInFrontOfItButNeverCloserThanOne) {
    // The two distances take the two branches: at 2.0 the wall decides, while 0.6 less the radius
    // is below 1, so the least distance wins even though the wall is nearer than that.
    for (float from_focus : {2.0f, 0.6f}) {
        SCOPED_TRACE(from_focus);
        ride_world r;
        cam_collider& col = *r.g->camS->CAMCOL;
        // A few frames let the smoothed distance reach the open one before it is measured.
        r.step(5);
        const float open = Vec3::distance(col.F->position(), col.B->position());
        EXPECT_NEAR(col.floater1, open, 1e-3f) << "nothing in the way: the full distance";
        EXPECT_NEAR(Vec3::distance(col.TR->position(), col.F->position()), col.floater3, 1e-3f);
        wall_between(r, col, from_focus);
        r.step();
        // The cast sphere's centre stops one radius in front of the wall; 1 is the least distance.
        const float expected = std::max(from_focus - col.radius, 1.0f);
        EXPECT_NEAR(col.floater1, expected, 0.02f);
        // The smoothed distance closes in, at most 0.4 + 0.4 behind the target, and settles.
        EXPECT_LE(col.floater3, col.floater1 + 0.8f + 1e-4f);
        // One second is enough for the smoothed distance to settle on the target.
        r.step(60);
        EXPECT_NEAR(col.floater3, col.floater1, 0.05f);
        EXPECT_GE(col.floater3, 1.0f);
    }
}

// The scale is set to 0 only after the wall is in place, so the whole pull-in happens during the
// pause.
TEST(CameraCollider, TheDistanceIsSmoothedOnRealTimeEvenInAPause) {
    ride_world r;
    cam_collider& col = *r.g->camS->CAMCOL;
    r.step(5);
    wall_between(r, col, 2.0f);
    eng::Time::setTimeScale(0);
    r.step();
    // Taken after one frame, while the smoothed distance is still behind. If it ran on game time
    // it would stay at this value.
    const float first = col.floater3;
    r.step(30);
    EXPECT_LT(col.floater3, first) << "the pull-in runs on unscaled time";
    EXPECT_NEAR(col.floater3, col.floater1, 0.05f);
}

TEST(CameraCollider, TheHolderStaysInsideTheRoadCorridorAndOtherModesAreLeftAlone) {
    ride_world r;
    cam_collider& col = *r.g->camS->CAMCOL;
    // A camera base far off to the side and below the road.
    col.B->setLocalPosition({-5.2f, -10, 30});
    r.step();
    // The corridor is measured from the road's line at the base's own x, so it follows the road.
    // The holder may be up to 4.9 beside the line in z and must be at least 0.15 above it.
    const Vec3 c = r.g->line_pos(col.B->position().x);
    const Vec3 p = col.TR->position();
    EXPECT_LE(p.z, c.z + 4.9f + 1e-3f);
    EXPECT_GE(p.y, c.y + 0.15f - 1e-3f);
    r.PL->camera_mode = "shop";
    const Vec3 before = col.TR->position();
    // The base moves while the mode is "shop". The holder would follow it in the game, so standing
    // still shows that the mode is what stops it.
    col.B->setLocalPosition({-5.2f, 2.3f, 0});
    r.step(3);
    EXPECT_EQ(col.TR->position(), before) << "outside the game and photo screens nothing moves";
}

TEST(CameraCollider, TheFocusKeepsItsDistanceBelowACeiling) {
    ride_world r;
    cam_collider& col = *r.g->camS->CAMCOL;
    r.step(2);
    const float open_y = col.F->position().y;
    eng::GameObject* roof = r.world.createObject("roof");
    roof->setLayer(8);
    // The roof is 0.1 thick, so a centre 2.05 above the focus puts its underside 2 above it.
    // Keeping 2.5 of room then pushes the focus down by 0.5.
    roof->transform()->setPosition(col.F->position() + Vec3{0, 2.05f, 0});
    roof->addComponent<eng::BoxCollider>()->size = {40, 0.1f, 40};
    eng::Physics::syncTransforms();
    r.step();
    EXPECT_NEAR(col.F->position().y, open_y + 2 - 2.5f, 0.05f) << "2.5 below the ceiling's underside";
}

TEST(CameraCollider, AfterACrashTheCameraJumpsWithoutSmoothing) {
    ride_world r;
    cam_collider& col = *r.g->camS->CAMCOL;
    r.step(2);
    // A bike body that is no longer kinematic is what the collider takes for a crash, so no real
    // fall is needed.
    r.B->bike_RB->setKinematic(false);
    r.step();
    EXPECT_LT(Vec3::distance(col.TR->position(), col.B->position()), 1e-3f) << "nothing in the way: at the base";
    // The smoothed distance from before the slab. While crashed the holder is placed directly, and
    // this value must not change.
    const float smoothed = col.floater3;
    // A ground slab halfway up from the road to the base: the holder lands under it in the same frame.
    const Vec3 b = col.B->position();
    // While crashed, the free line is measured from 1.5 above the road at the base's x, and not
    // from the focus.
    const Vec3 o = r.g->line_pos(b.x) + Vec3{0, 1.5f, 0};
    eng::GameObject* wall = r.world.createObject("wall");
    wall->setLayer(8);
    wall->transform()->setPosition(Vec3::lerp(o, b, 0.5f));
    wall->addComponent<eng::BoxCollider>()->size = {40, 0.1f, 40};
    eng::Physics::syncTransforms();
    r.step();
    const float reach = Vec3::distance(col.TR->position(), o);
    // The holder has to stop short of the slab's middle, which is halfway along the line. The
    // lower bound below allows for the cast's radius and half the slab, so it cannot simply fall
    // back to the start.
    EXPECT_LT(reach, Vec3::distance(b, o) * 0.5f);
    EXPECT_GT(reach, Vec3::distance(b, o) * 0.5f - 1.0f);
    EXPECT_EQ(col.floater3, smoothed) << "no smoothing while crashed";
}

TEST(MainCamera, InsideASpecialPlaceTheBackdropTakesThePlacesYawAtOnce) {
    ride_world r;
    cam& C = *r.g->camS;
    // The ride may have no backdrop of its own, and the yaw needs a transform to be written to.
    if (!C.backgroundT) C.backgroundT = r.world.createObject("backdrop_turn")->transform();
    theme* th = r.g->THEME->cur_road ? r.g->THEME->cur_road->THEME.get() : nullptr;
    ASSERT_TRUE(th);
    th->place_background_correct = 37;
    auto sp = std::make_unique<task_special_place>();
    // The plain pointer is taken before the move, as the task controller owns the place from then
    // on. It must not be used after the reset at the end.
    task_special_place* place = sp.get();
    r.g->TASK->active_task = std::move(sp);
    // With the task active but in_place still false, the place's yaw must not be used yet.
    C.update_backgroundT(false);
    EXPECT_NE(C.background_lerp2, 37) << "before the entrance the road turns the backdrop";
    place->in_place = true;
    r.step();
    // Both ends of the blend are at 37 after a single frame, so there is nothing left to turn
    // through.
    EXPECT_FLOAT_EQ(C.background_lerp1, 37);
    EXPECT_FLOAT_EQ(C.background_lerp2, 37);
    EXPECT_NEAR(C.backgroundT->localEulerAngles().y, 37, 1e-3f);
    r.g->TASK->active_task.reset();
}
