// The photo camera: photo mode saves and restores the ride camera, the free camera keeps to its
// limits, a shot shows the photo with its tags (each reported once per photo mode), and sharing
// writes the PNG and hands it on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Kind.h"
#include "engine/device/Device.h"
#include "engine/device/TemporaryDataFolder.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/services/ShareSheet.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/cam_collider.h"
#include "game/player/player.h"
#include "game/screens/nui_camera.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_group.h"
#include "game/ui/nui_infopart.h"
#include "game/world/road_builder.h"
#include "game/world/theme.h"
#include "game/world/theme_atmosphere.h"
#include "game/world/theme_controller.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// Gathers what the tests touch from one ride world. r must stay the first member: the pointers
// below it are initialised from r.g, and members are initialised in the order they are declared.
// They only borrow, so they are good for as long as this struct lives.
struct photo_world {
    ride_world r;
    nui_camera* C = r.g->CAMERA.get();
    nui* ui = r.g->NUI.get();
    eng::Transform* rig = r.g->camT.get();
    eng::Camera* view = r.g->cam.get();
    eng::Transform* joint = r.g->camS->cam_joint.get();

    // The step after the switch runs one whole frame, so checks see the camera after its first
    // update and not just after the change of group.
    void enter(const std::string& group = "camera") {
        ui->show_group(group);
        r.step();
    }
    // A finger's way across the screen, one frame per point.
    void drag(int finger, std::vector<eng::Vec2> points) {
        // The first point lands the finger and each later one moves it; the lift comes at the last
        // point in a frame of its own, so three points take four frames. The list must not be
        // empty, since the lift reads points.back().
        for (size_t i = 0; i < points.size(); ++i) {
            const eng::TouchPhase phase = i == 0 ? eng::TouchPhase::Began : eng::TouchPhase::Moved;
            eng::Input::queue(eng::InputEvent::touch(finger, phase, points[i]));
            r.step();
        }
        eng::Input::queue(eng::InputEvent::touch(finger, eng::TouchPhase::Ended, points.back()));
        r.step();
    }
    // Two fingers at once, each from its first point to its last in `frames` steps.
    void pinch(eng::Vec2 a0, eng::Vec2 a1, eng::Vec2 b0, eng::Vec2 b1, int frames) {
        // Both ends are included: with frames = 4, t runs 0, 0.25, 0.5, 0.75, 1, and the lift adds
        // a sixth step. frames must be above zero, or t becomes 0/0. Both touches are queued
        // before the step so that they arrive in the same frame.
        for (int i = 0; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            const eng::TouchPhase phase = i == 0 ? eng::TouchPhase::Began : eng::TouchPhase::Moved;
            eng::Input::queue(eng::InputEvent::touch(0, phase, a0 + (a1 - a0) * t));
            eng::Input::queue(eng::InputEvent::touch(1, phase, b0 + (b1 - b0) * t));
            r.step();
        }
        // Both fingers lift before the same step. Lifting them one after the other would leave a
        // frame with a single finger down, which is the gesture that turns the view.
        eng::Input::queue(eng::InputEvent::touch(0, eng::TouchPhase::Ended, a1));
        eng::Input::queue(eng::InputEvent::touch(1, eng::TouchPhase::Ended, b1));
        r.step();
    }
};

// Compares plain numbers, so for angles 359.99 and 0.01 count as far apart although the directions
// nearly agree.
bool near(eng::Vec3 a, eng::Vec3 b, float eps = 1e-3f) { return (a - b).length() < eps; }

}  // namespace

// Follows one photo mode from the ride to a shot, back to the free camera and out again, comparing
// each stage with values read before the first entry.
TEST(PhotoCamera, EnteringTwiceAroundTheResultScreenSavesTheRideCameraOnceAndLeavingRestoresIt) {
    photo_world w;
    ASSERT_NE(w.C, nullptr);
    road_builder* BLD = w.r.BLD;
    // A known mode is set first, so that its return at the end can be told from the empty one
    // photo mode puts in its place.
    w.r.PL->camera_mode = "game";
    const eng::Vec3 pos = w.rig->position(), eul = w.rig->eulerAngles(), loc = w.view->transform()->localPosition();
    const eng::Vec3 jpos = w.joint->localPosition();
    const float fov = w.view->field_of_view, shadows = eng::Device::displaySettings().shadowDistance;
    // A world without a light gives 0 here, and the matching check further down is skipped by the
    // same condition.
    const float bias = BLD->LIGHT ? BLD->LIGHT->shadow_bias : 0.0f;

    w.enter();
    EXPECT_EQ(w.r.PL->camera_mode, "") << "no camera mode moves the rig in photo mode";
    EXPECT_EQ(w.C->set_fov, fov);
    ASSERT_NE(w.C->screenshotRT, nullptr);
    EXPECT_EQ(w.C->screenshotRT->width(), nui_camera::photo_width);
    EXPECT_EQ(w.C->screenshotRT->height(), nui_camera::photo_height);
    ASSERT_NE(w.C->RTMAT, nullptr);
    EXPECT_EQ(w.C->RTMAT->main_texture, w.C->screenshotRT);
    // The tilt has to be signed because its limit works both ways: an angle of 350 left as it is
    // would be cut to 70, while the same angle as -10 is within the range.
    EXPECT_GE(w.C->new_eul.z, -180.0f);
    EXPECT_LE(w.C->new_eul.z, 180.0f);
    // Kept only to compare addresses: an equal pointer later shows that the texture was neither
    // released nor made anew in between.
    const eng::RenderTexture* rt = w.C->screenshotRT;

    // Moves the view away from the ride's pose. Without these frames a mistaken second save would
    // store almost the same numbers, and the checks on old_pos could pass by accident.
    w.r.step(30);  // the free camera eases toward its swung view
    w.C->shot();
    EXPECT_EQ(w.ui->cur_group, "camera_photo");
    EXPECT_FALSE(w.C->gameObject()->activeSelf()) << "the shot hides the free camera";
    EXPECT_EQ(w.C->screenshotRT, rt) << "the result screen keeps the render texture";
    ASSERT_NE(w.C->screenShot, nullptr);
    EXPECT_EQ(w.C->screenShot->width(), nui_camera::photo_width);

    // Back into photo mode from the result screen: the view as it is now is not saved.
    w.C->back2photo();
    w.r.step();
    EXPECT_EQ(w.ui->cur_group, "camera");
    EXPECT_TRUE(w.C->gameObject()->activeSelf());
    // These are still the values from before the first entry, although the camera stood elsewhere
    // when photo mode was entered again.
    EXPECT_TRUE(near(w.C->old_pos, pos));
    EXPECT_EQ(w.C->old_fov, fov);
    EXPECT_EQ(w.C->screenshotRT, rt);

    // No step follows before the checks, so the camera, shadows and textures must be put back
    // within the call itself, ahead of the later change of group.
    w.C->back2game();
    EXPECT_TRUE(near(w.rig->position(), pos));
    EXPECT_TRUE(near(w.rig->eulerAngles(), eul, 0.05f));
    EXPECT_TRUE(near(w.view->transform()->localPosition(), loc));
    EXPECT_TRUE(near(w.joint->localPosition(), jpos));
    EXPECT_EQ(w.view->field_of_view, fov);
    EXPECT_EQ(w.r.PL->camera_mode, "game");
    EXPECT_EQ(eng::Device::displaySettings().shadowDistance, shadows);
    if (BLD->LIGHT) {
        EXPECT_EQ(BLD->LIGHT->shadow_bias, bias);
    }
    EXPECT_EQ(w.C->screenshotRT, nullptr) << "released at the end of photo mode";
    EXPECT_EQ(w.C->screenShot, nullptr);
    EXPECT_EQ(w.C->RTMAT->main_texture, nullptr);

    // The ride returns 0.35 s of real time later; the group's end runs onEnd once more, harmlessly.
    w.r.step(30);
    EXPECT_EQ(w.ui->cur_group, "game");
    EXPECT_FALSE(w.C->gameObject()->activeSelf());
    // Checked a second time because onEnd has run again by now; restoring from values already
    // dropped would show up here.
    EXPECT_TRUE(near(w.rig->position(), pos));
    EXPECT_EQ(w.r.PL->camera_mode, "game");
}

TEST(PhotoCamera, TheCameraColliderIsOnInPhotoModeAndAfterItUnlessTheRideIsReversed) {
    photo_world w;
    cam_collider* col = w.r.g->camS->CAMCOL.get();
    ASSERT_NE(col, nullptr);
    for (bool reverse : {false, true}) {
        w.r.PL->reverse_ride_mode = reverse;
        // Switched off by hand, so that finding it on after the entry can only be the work of
        // photo mode and not a leftover of the previous round.
        col->setEnabled(false);
        w.enter();
        EXPECT_TRUE(col->enabled());
        // Leaves by changing the group directly instead of through back2game(), and without a
        // step, so the change of group alone must set the collider: on for a ride ahead, off for a
        // reversed one.
        w.ui->show_group("game");
        EXPECT_EQ(col->enabled(), !reverse) << "reverse " << reverse;
    }
    w.r.PL->reverse_ride_mode = false;
}

TEST(PhotoCamera, ZoomPanAndTiltStopAtTheirLimitsWhileTurningHasNone) {
    photo_world w;
    w.enter();
    const float W = static_cast<float>(eng::Screen::width()), H = static_cast<float>(eng::Screen::height());
    // Gestures start left of the middle, away from the shot button at the right edge, because a
    // finger landing on the interface does not turn the view.
    const eng::Vec2 mid{W * 0.3f, H * 0.5f};

    // Spreading two fingers zooms in down to 20; closing them zooms out up to 100.
    w.C->set_fov = 25;
    // The gap between the fingers grows from 20 to 600 while the view has only 5 degrees left to
    // the limit, so the zoom must be cut off there. The result is compared exactly because a
    // clamped value is the limit itself.
    w.pinch(mid - eng::Vec2{10, 0}, mid - eng::Vec2{300, 0}, mid + eng::Vec2{10, 0}, mid + eng::Vec2{300, 0}, 6);
    EXPECT_EQ(w.C->set_fov, nui_camera::min_fov);
    w.C->set_fov = 95;
    w.pinch(mid - eng::Vec2{300, 0}, mid - eng::Vec2{10, 0}, mid + eng::Vec2{300, 0}, mid + eng::Vec2{10, 0}, 6);
    EXPECT_EQ(w.C->set_fov, nui_camera::max_fov);
    // The wheel likewise.
    eng::Input::queue(eng::InputEvent::mouseWheel({0, 30}));
    w.r.step();
    // The wheel starts from 100, where the closing pinch left the zoom, so this one turn has to
    // take it through all 80 degrees down to 20. The next turn brings it back the same way.
    EXPECT_EQ(w.C->set_fov, nui_camera::min_fov);
    eng::Input::queue(eng::InputEvent::mouseWheel({0, -30}));
    w.r.step();
    EXPECT_EQ(w.C->set_fov, nui_camera::max_fov);

    // A long two-finger pan, from a joint already near the edge, stays within 2 on each axis.
    w.C->JOINToffset = {1.9f, 1.9f, -1.9f};
    // Both fingers move by the same (-400, -300) and stay 60 apart, which makes this a pan and not
    // a zoom. Each axis starts 0.1 from its limit.
    w.pinch(mid, mid + eng::Vec2{-400, -300}, mid + eng::Vec2{60, 0}, mid + eng::Vec2{-340, -300}, 8);
    for (float c : {w.C->JOINToffset.x, w.C->JOINToffset.y, w.C->JOINToffset.z}) {
        EXPECT_LE(c, nui_camera::pan_limit);
        EXPECT_GE(c, -nui_camera::pan_limit);
    }
    EXPECT_EQ(w.C->JOINToffset.y, nui_camera::pan_limit) << "a pan downwards lifts the joint";
    EXPECT_EQ(w.C->JOINToffset.z, -nui_camera::pan_limit) << "a pan leftwards shifts it the other way";

    // Tilting stops at 70 degrees either way; turning sideways goes round and on.
    for (float dy : {2000.0f, -2000.0f}) {
        // The second pass starts from the +70 the first one ended at, so it has to tilt through
        // 140 degrees to reach the opposite limit.
        w.drag(0, {mid, mid + eng::Vec2{0, dy * 0.25f}, mid + eng::Vec2{0, dy * 0.5f}, mid + eng::Vec2{0, dy}});
        EXPECT_EQ(w.C->new_eul.z, dy > 0 ? nui_camera::tilt_limit : -nui_camera::tilt_limit);
    }
    const float y0 = w.C->new_eul.y;
    // Three drags of 0.6 of the width add up to 1.8 screen widths, with the finger lifted in
    // between. A sum above 360 shows that the angle keeps counting and is not wrapped back at a
    // full turn.
    for (int i = 0; i < 3; ++i) w.drag(0, {mid, mid + eng::Vec2{W * 0.3f, 0}, mid + eng::Vec2{W * 0.6f, 0}});
    EXPECT_GT(w.C->new_eul.y - y0, 360.0f);
}

TEST(PhotoCamera, InAReversedRideAVerticalDragTiltsTheOtherWayAndAPanMirrorsItsSidewaysAxis) {
    struct result {
        float tilt = 0, pan_side = 0, pan_height = 0;
    };
    // Builds a new world for each direction, so nothing from the first ride carries over into the
    // second, and makes the same two gestures in both.
    auto measure = [](bool reverse) {
        photo_world w;
        // Set before the entry, so photo mode finds the direction already in place.
        w.r.PL->reverse_ride_mode = reverse;
        w.enter();
        const eng::Vec2 mid{400, 360};
        // Tilt and pan are zeroed after the entry, since entering sets up a view of its own; what
        // is measured then comes from the gestures alone.
        w.C->new_eul.z = 0;
        w.C->JOINToffset = {};
        result out;
        w.drag(0, {mid, mid + eng::Vec2{0, 40}, mid + eng::Vec2{0, 80}});
        out.tilt = w.C->new_eul.z;
        w.C->set_fov = 60;
        // The fingers keep their gap of 100 and move together by (80, 60), so the zoom stays out
        // of the result.
        w.pinch(mid, mid + eng::Vec2{80, 60}, mid + eng::Vec2{100, 0}, mid + eng::Vec2{180, 60}, 4);
        out.pan_side = w.C->JOINToffset.z;
        out.pan_height = w.C->JOINToffset.y;
        w.r.PL->reverse_ride_mode = false;
        return out;
    };
    const result ahead = measure(false), back = measure(true);
    // The sign ahead is checked first: if the gesture did nothing, 0 would equal -0 and the
    // mirrored comparison below would pass.
    EXPECT_GT(ahead.tilt, 0.0f);
    EXPECT_NEAR(back.tilt, -ahead.tilt, 1e-3f);
    EXPECT_GT(ahead.pan_side, 0.0f);
    EXPECT_NEAR(back.pan_side, -ahead.pan_side, 1e-3f);
    EXPECT_NEAR(back.pan_height, ahead.pan_height, 1e-3f) << "the height of a pan is not mirrored";
}

TEST(PhotoCamera, AFingerLandingOnTheInterfaceDoesNotTurnTheViewButAGestureMayCrossIt) {
    photo_world w;
    w.enter();
    // The shot button sits at the right edge, half way up.
    const float W = static_cast<float>(eng::Screen::width()), H = static_cast<float>(eng::Screen::height());
    const eng::Vec2 button{W - 120, H * 0.5f};
    const eng::Vec2 open{W * 0.4f, H * 0.5f};

    float y0 = w.C->new_eul.y, z0 = w.C->new_eul.z;
    // The finger wobbles by 30 across and 20 up and down around the button's centre. The angles
    // must stay exactly equal, so not even a small part of that movement may reach the view.
    w.drag(0, {button, button + eng::Vec2{30, 20}, button + eng::Vec2{-30, -20}});
    EXPECT_EQ(w.C->new_eul.y, y0) << "a press on the button is the button's";
    EXPECT_EQ(w.C->new_eul.z, z0);
    EXPECT_EQ(w.ui->cur_group, "camera_photo") << "the button took the press: the photo was taken";

    // The press has ended in the result screen, so photo mode must be entered again, and the angle
    // is read afresh, before the second drag.
    w.C->back2photo();
    w.r.step();
    y0 = w.C->new_eul.y;
    // Starts on the open view and ends one unit below the button's centre. Where the finger landed
    // decides who gets the gesture, not where it passes later.
    w.drag(0, {open, (open + button) * 0.5f, button - eng::Vec2{0, 1}});
    EXPECT_GT(w.C->new_eul.y, y0) << "a drag that began on the view goes on over the button";
}

TEST(PhotoCamera, PhotoTagsComeInTheirOrderAndEachIsReportedOncePerPhotoMode) {
    photo_world w;
    task_controller* TASK = w.r.g->TASK.get();
    theme_controller* THEME = w.r.g->THEME.get();
    ASSERT_NE(THEME, nullptr);
    // Owns the tasks while the controller works with bare pointers to them. The list may grow
    // without harm, since that moves the owners and not the tasks. It is destroyed before w, so
    // the slots are cleared at the end of the test.
    std::vector<std::unique_ptr<task>> keep;
    auto make_task = [&](const std::string& name, std::vector<std::string> tags) {
        auto t = std::make_unique<task_simple>();
        eng::KindInfo::stamp(t.get(), eng::kindOf<task_simple>());
        t->name = name;
        t->tags = std::move(tags);
        t->strict_start_end = true;
        keep.push_back(std::move(t));
        return keep.back().get();
    };
    auto prefixed = [](const std::vector<std::string>& tags) {
        std::vector<std::string> out;
        for (const std::string& t : tags) out.push_back("spec_photo_" + t);
        return out;
    };
    const theme* th = THEME->cur_theme();
    ASSERT_NE(th, nullptr);
    ASSERT_NE(THEME->ATM, nullptr);
    THEME->ATM->weather_fx = {"rain"};
    // Placed exactly on the threshold, so this also holds that the boundary itself counts as near
    // the section's end.
    w.r.BLD->on_road = w.r.BLD->on_road_check_photo_tags;
    TASK->clear_slots();

    // Nothing held and nothing active: only the road's and the weather's tags near the section's end.
    std::vector<std::string> quiet = prefixed(th->tags);
    quiet.push_back("spec_photo_rain");
    EXPECT_EQ(w.C->photo_tags(), quiet);

    // In the air at high speed with nitro, poisoned, while a held and an active task run.
    TASK->start_holded_task(make_task("held", {"race"}));
    TASK->start_task(make_task("active", {"jeep", "race"}));
    bike* B = w.r.B;
    // The limit raised 10 above prop_speed is what brings the high speed tag; the nitro count and
    // the poisoned property below bring theirs.
    B->prop_speed_limit = B->prop_speed + 10;
    ASSERT_NE(B->prop_nitro_ID, nullptr);
    B->prop_nitro_ID->count = 1;
    w.r.hero->PROPS->SET_COUNT("poisoned", 1);
    // Lifting the rider 20 units off the road is what adds the jump tag.
    w.r.hero->transform()->setPosition(w.r.hero->transform()->position() + eng::Vec3{0, 20, 0});
    std::vector<std::string> all{"spec_photo_jump"};
    for (const std::string& t : prefixed(th->tags)) all.push_back(t);
    // The held task's tags come before the active one's, and both have "race", so it is expected
    // twice: photo_tags() does not drop duplicates.
    for (const char* t : {"spec_photo_race", "spec_photo_jeep", "spec_photo_race", "spec_photo_rain",
                          "spec_photo_high_speed", "spec_photo_nitro", "spec_photo_poisoned"})
        all.push_back(t);
    EXPECT_EQ(w.C->photo_tags(), all);

    // Two shots in one photo mode: each shows every tag; the second reports nothing new.
    const eng::Vec3 high = w.r.hero->transform()->position();
    w.enter();
    // Entering runs a frame in which the rider can fall, so the height is put back before the
    // shot; otherwise the jump tag could be missing.
    w.r.hero->transform()->setPosition(high);
    ASSERT_EQ(w.C->photo_tags(), all);
    w.C->shot();
    localization* LOC = w.r.g->LOC.get();
    std::string line;
    // The shown text repeats duplicates as the list does, and each entry is followed by a space,
    // the last one too.
    for (const std::string& t : all) line += LOC->find_string(t) + " ";
    EXPECT_EQ(w.C->specialTXT->text, line);
    // The reported list keeps the first of each tag in order, so the second "race" is left out
    // here although the text shows it.
    std::vector<std::string> once;
    for (const std::string& t : all)
        if (std::find(once.begin(), once.end(), t) == once.end()) once.push_back(t);
    EXPECT_EQ(w.C->special_list, once);
    w.C->back2photo();
    w.r.step();
    w.r.hero->transform()->setPosition(high);
    w.C->shot();
    EXPECT_EQ(w.C->specialTXT->text, line);
    // The list did not grow, so the second shot found each tag already reported, while the text
    // above it is still complete.
    EXPECT_EQ(w.C->special_list, once);
    for (const std::string& t : all) EXPECT_EQ(LOC->find_string(t).find('$'), std::string::npos) << t << " has a text";

    // A new photo mode reports afresh.
    w.C->back2photo();
    w.r.step();
    // Going back from the result screen keeps the reported tags; only leaving for the ride and
    // entering again empties the list.
    w.ui->show_group("game");
    w.enter();
    EXPECT_TRUE(w.C->special_list.empty());
    TASK->clear_slots();
    B->prop_nitro_ID->count = 0;
    w.r.hero->PROPS->SET_COUNT("poisoned", 0);
}

TEST(PhotoCamera, SharingWritesThePngUnderTheDataFolderAndHandsACopyOnButNotWhenWritingFails) {
    photo_world w;
    eng::TemporaryDataFolder pictures;
    // The copies go to a temporary folder, which keeps them out of the player's own pictures and
    // lets the test count them.
    eng::ShareSheet::setPicturesFolderOverride(pictures.path());
    namespace fs = std::filesystem;
    const std::string file = eng::Device::dataPath() + "/" + nui_camera::share_file;
    std::error_code ec;
    // The photo may be left over from an earlier run, and the first check needs it gone. With the
    // error code, a file that is not there throws nothing.
    fs::remove(file, ec);

    w.enter();
    w.C->share();  // no photo yet: nothing
    EXPECT_FALSE(fs::exists(file));
    w.C->shot();
    w.C->share();
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // The picture is decoded from disk again, which shows that a whole PNG was written and not
    // merely that a file exists.
    ASSERT_TRUE(eng::Device::readPng(file, width, height, rgba));
    EXPECT_EQ(width, nui_camera::photo_width);
    EXPECT_EQ(height, nui_camera::photo_height);
    const std::string copy = eng::ShareSheet::lastSharedCopy();
    EXPECT_EQ(fs::path(copy).parent_path(), fs::path(pictures.path()));
    EXPECT_TRUE(fs::exists(copy));

    // A second share replaces the file in the data folder and makes a second copy.
    w.C->share();
    EXPECT_NE(eng::ShareSheet::lastSharedCopy(), copy);
    EXPECT_TRUE(fs::exists(file));

    // The photo's place is taken by a folder: nothing is written, nothing shared.
    eng::TemporaryDataFolder blocked;
    eng::Device::setDataPathOverride(blocked.path());
    // A folder bearing the photo's name cannot be opened as a file for writing, so the failure
    // comes about without touching any permissions.
    fs::create_directories(fs::path(blocked.path()) / nui_camera::share_file);
    const std::string before = eng::ShareSheet::lastSharedCopy();
    size_t copies = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(pictures.path())) ++copies;
    w.C->share();
    size_t after = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(pictures.path())) ++after;
    EXPECT_EQ(eng::ShareSheet::lastSharedCopy(), before);
    // The count catches what the path alone would miss: a copy made but not recorded as the last
    // one.
    EXPECT_EQ(after, copies);
    // Both overrides are static and would reach the tests that run after this one, while the
    // folders they name belong to this test.
    eng::Device::setDataPathOverride("");
    eng::ShareSheet::setPicturesFolderOverride("");
}

// Escape (the device's Back key) leaves each photo screen the way its own back button does.
TEST(PhotoCamera, EscapeLeavesTheResultScreenThenPhotoModeButNotWhileTheBackButtonIsHidden) {
    photo_world w;
    // Press and release get a frame each, so the next call is a new press and not a key still
    // held.
    auto escape = [&w] {
        eng::Input::queue(eng::InputEvent::keyEvent(eng::Key::Escape, true));
        w.r.step();
        eng::Input::queue(eng::InputEvent::keyEvent(eng::Key::Escape, false));
        w.r.step();
    };
    w.r.PL->camera_mode = "game";
    const float fov = w.view->field_of_view;
    w.enter();
    ASSERT_TRUE(w.C->backBTN && w.C->backBTN->activeInHierarchy());

    w.C->shot();
    escape();
    EXPECT_EQ(w.ui->cur_group, "camera") << "from the result screen back into photo mode";
    ASSERT_TRUE(w.C->backBTN->activeInHierarchy()) << "photo mode shows its back button again";

    w.C->backBTN->setActive(false);  // as while a shot is taken: nothing to leave by
    escape();
    EXPECT_EQ(w.ui->cur_group, "camera");
    w.C->backBTN->setActive(true);

    escape();
    // The game group returns only after a short delay in real time, so one frame would be too few.
    w.r.step(30);
    EXPECT_EQ(w.ui->cur_group, "game");
    EXPECT_EQ(w.r.PL->camera_mode, "game") << "the ride camera is back";
    EXPECT_EQ(w.view->field_of_view, fov);
    // The texture is gone, so Escape went through the same full clean-up as back2game() and did
    // not just change the group.
    EXPECT_EQ(w.C->screenshotRT, nullptr);
}

// Share says where the picture went, or that it could not be saved; both read as the player's
// language has them, the home folder as "~".
TEST(PhotoCamera, ShareTellsThePlayerWhereThePictureWent) {
    photo_world w;
    eng::TemporaryDataFolder pictures;
    eng::ShareSheet::setPicturesFolderOverride(pictures.path());
    nui_controller* C = w.r.g->NUIcontroller.get();
    ASSERT_NE(C, nullptr);
    // Collects the texts of the info parts now showing; a part lacking its object or its text is
    // passed over.
    auto shown = [C] {
        std::vector<std::string> texts;
        for (const auto& part : C->info_parts)
            if (part && part->GO && part->GO->activeSelf() && part->TXT) texts.push_back(part->TXT->text);
        return texts;
    };
    w.enter();
    w.C->shot();
    w.C->share();
    const std::vector<std::string> texts = shown();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], w.r.g->LOC->find_string("photo_shared") + "\n<size=18>" + eng::ShareSheet::lastSharedCopy() + "</size>");
    // rfind from position 0 can match only at the very start, so this asks whether the text begins
    // with the words. It also pins the wording, which the line above takes from the same lookup.
    EXPECT_EQ(texts[0].rfind("Photo saved\n", 0), 0u) << texts[0];
    EXPECT_FALSE(w.ui->cur_group_S->hide_info) << "the result screen shows the info texts";

    const char* home = std::getenv("HOME");
    // Copied before the variable changes, because setenv may overwrite or invalidate what getenv
    // returned. From here on home only tells whether there was a value.
    const std::string saved = home ? home : "";
    ::setenv("HOME", "/home/rider", 1);
    EXPECT_EQ(nui_camera::shared_text("/home/rider/Pictures/duskrover/Duskrover3-1.png"),
              "Photo saved\n<size=18>~/Pictures/duskrover/Duskrover3-1.png</size>");
    // This path shares its first letters with the home folder but lies outside it. Matching the
    // bare prefix would give "~less/x.png", so the match must end at a folder boundary.
    EXPECT_EQ(nui_camera::shared_text("/home/riderless/x.png"), "Photo saved\n<size=18>/home/riderless/x.png</size>");
    if (home) ::setenv("HOME", saved.c_str(), 1);
    else ::unsetenv("HOME");

    // The photo's place is taken by a folder: the player reads that it could not be saved.
    eng::TemporaryDataFolder blocked;
    eng::Device::setDataPathOverride(blocked.path());
    std::filesystem::create_directories(std::filesystem::path(blocked.path()) / nui_camera::share_file);
    w.C->share();
    eng::Device::setDataPathOverride("");
    eng::ShareSheet::setPicturesFolderOverride("");
    const std::vector<std::string> after = shown();
    // Searched for and not counted, since the message of the first share may still be showing.
    EXPECT_NE(std::find(after.begin(), after.end(), "The photo could not be saved"), after.end());
}

TEST(PhotoCamera, ScreenShotNameIsTimeStampedUnderTheDataFolder) {
    // Fixes the clock so the name can be compared whole. Single digits are padded, month 3
    // becoming 03 and second 1 becoming 01, and the last value, 5, does not appear in the name.
    eng::Device::setNowOverride(eng::DateTime{2025, 3, 7, 14, 25, 1, 5});
    EXPECT_EQ(nui_camera::ScreenShotName(), eng::Device::dataPath() + "/screenshots/duskrover3_2025-03-07_14-25-01.png");
    // Takes the fixed time away again, since it is static and later tests would otherwise read it
    // too.
    eng::Device::setNowOverride(std::nullopt);
}
