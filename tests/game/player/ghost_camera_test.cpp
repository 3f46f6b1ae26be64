// The ghost camera's render-texture size, blur passes, cross-fade and blur phases; the overlay pulse.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/biker.h"
#include "game/player/camera_image_overlay.h"
#include "game/player/ghost_main_menu_cam.h"
#include "game/player/player.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/ui/nui.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

// The widths stand in pairs on both sides of a limit: 999 gives 2 passes and 1000 gives 3, then
// 1499 gives 3 and 1500 gives 5.
TEST(GhostCamera, BlurPassesAndTextureSizeFollowTheScreen) {
    const std::pair<int, int> passes[] = {{999, 2}, {1000, 3}, {1499, 3}, {1500, 5}, {2499, 5}, {2560, 7}};
    for (auto [w, n] : passes) EXPECT_EQ(ghost_main_menu_cam::blur_passes_for(w), n) << w;
    // Each side is 0.7 of the screen: 1920 * 0.7 = 1344 and 1080 * 0.7 = 756.
    EXPECT_EQ(ghost_main_menu_cam::texture_size_for(1920, 1080, false), eng::Vec2(1344, 756));
    // With the flag set, the height is taken from the 16:9 picture and not from the whole screen:
    // 1440 x 1080 holds 810 lines of picture, and 810 * 0.7 = 567.
    EXPECT_EQ(ghost_main_menu_cam::texture_size_for(1440, 1080, true), eng::Vec2(1008, 567));
    // Tiny or empty screens still get a one-pixel target.
    EXPECT_EQ(ghost_main_menu_cam::texture_size_for(0, 0, false), eng::Vec2(1, 1));
    EXPECT_EQ(ghost_main_menu_cam::texture_size_for(20, 1, true), eng::Vec2(14, 1));
}

TEST(GhostCamera, TheCrossFadeRunsOnGameTimeAndHidesItselfAtTheEnd) {
    ride_world r;
    ghost_main_menu_cam& gh = *r.PL->ghost_main_menu_camS;
    ASSERT_NE(gh.RT, nullptr) << "the player's start sizes the render texture";
    // Set before show(), which copies the player's current shot type into the ghost camera. The
    // ghost then keeps that shot while it fades out.
    r.PL->cam_main_menu_type = "top_follow";
    gh.show();
    EXPECT_TRUE(gh.gameObject()->activeSelf());
    EXPECT_EQ(gh.cam_main_menu_type, "top_follow");
    EXPECT_FLOAT_EQ(gh.timer, 1);
    eng::Time::setTimeScale(0);
    r.step(20);
    EXPECT_FLOAT_EQ(gh.timer, 1) << "paused, the cross-fade holds";
    eng::Time::setTimeScale(1);
    // The timer runs down from 1 in one second of game time, so 30 frames leave about half.
    r.step(30);
    EXPECT_NEAR(gh.timer, 0.5f, 0.02f);
    // The ghost rig follows the hero as the old shot did: midway to the centre line.
    const eng::Vec3 h = r.hero->transform()->position();
    EXPECT_NEAR(gh.TR->position().x, h.x, 0.5f);
    // Together 61 frames, one more than a second, so that rounding cannot leave a trace of the
    // timer.
    r.step(31);
    EXPECT_EQ(gh.timer, 0.0f);
    EXPECT_FALSE(gh.gameObject()->activeSelf());
}

TEST(GhostCamera, BlurInTakesThreeFramesAtTenPerSecondAndRunsInAPause) {
    ride_world r;
    ghost_main_menu_cam& gh = *r.PL->ghost_main_menu_camS;
    nui_special_place_cutscene& cs = *r.g->NUIplacecutscene;
    // The cut-scene waits on this flag. The ghost camera clears it when the blur-in ends, in the
    // same frame in which it hides itself.
    cs.wait_ghost_camera = true;
    eng::Time::setTimeScale(0);
    gh.set_cutscene(true);
    EXPECT_TRUE(gh.BLUR->enabled());
    EXPECT_FLOAT_EQ(gh.BLUR->strength, 0);
    // A 0.1 s frame is longer than the limit on what one frame may count, so a slow frame cannot
    // skip the blur-in.
    r.step(1, 0.1f);
    EXPECT_NEAR(gh.BLUR->strength, 0.36f, 1e-5f) << "each frame counts at most 0.035 s";
    r.step(1, 0.1f);
    EXPECT_TRUE(gh.gameObject()->activeSelf());
    EXPECT_TRUE(cs.wait_ghost_camera);
    r.step(1, 0.1f);
    EXPECT_FALSE(gh.gameObject()->activeSelf());
    EXPECT_FALSE(cs.wait_ghost_camera);
    EXPECT_EQ(gh.wait_start_cutscene, 0.0f);
}

// Both kinds of cut-scene must end in the same state: ghost hidden, queued group on screen, queue
// empty. They differ in time, as the plain one is done after one frame and the blurred one takes
// several.
TEST(GhostCamera, BlurOutEndsOnTheQueuedScreenGroup) {
    for (bool blurred : {true, false}) {
        SCOPED_TRACE(blurred);
        ride_world r;
        ghost_main_menu_cam& gh = *r.PL->ghost_main_menu_camS;
        nui_special_place_cutscene& cs = *r.g->NUIplacecutscene;
        // The cut-scene screen is given the address of this local script, so it has to live
        // through the steps below.
        place_cutscene script;
        script.blur_background = blurred;
        cs.CUTSCENE = &script;
        cs.shake_cam = 1;
        nui& ui = *r.g->NUI;
        // Queued before the blur-out starts, because its end switches to this group and then
        // empties the name.
        ui.show_next_group = "pause";
        gh.set_cutscene(false);
        EXPECT_FLOAT_EQ(gh.BLUR->strength, 1);
        r.step();
        if (blurred) {
            EXPECT_TRUE(gh.gameObject()->activeSelf()) << "a blurred cut-scene blurs out first";
            EXPECT_LT(cs.shake_cam, 1);
            r.step(6);
        }
        EXPECT_FALSE(gh.gameObject()->activeSelf());
        EXPECT_EQ(ui.cur_group, "pause");
        EXPECT_EQ(ui.show_next_group, "");
    }
}

TEST(CameraOverlay, TheTintFlashesOnEnableAndFadesInOneSecondOfRealTime) {
    ride_world r;
    eng::Material mat;
    eng::GameObject* go = r.world.createObject("overlay");
    // The object is switched off first so that the component does not enable before it has its
    // material. The flash is set on enable and needs the material by then.
    go->setActive(false);
    auto* ov = go->addComponent<camera_image_overlay>();
    ov->OVERLAYMAT = &mat;
    go->setActive(true);
    EXPECT_EQ(mat.getColor("_TintColor"), eng::Color(4, 3, 5, 1));
    eng::Time::setTimeScale(0);
    r.step(30);
    EXPECT_NEAR(ov->phase, 0.5f, 0.02f) << "the pulse ignores the time scale";
    // Now 70 frames in all, past the 60 of the pulse, so the tint has to rest at exactly white.
    r.step(40);
    EXPECT_EQ(mat.getColor("_TintColor"), eng::Color(1, 1, 1, 1));
}
