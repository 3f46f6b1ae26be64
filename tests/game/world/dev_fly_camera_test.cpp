// The developer fly-through: the camera follows the centre line and the road keeps coming.
#include <gtest/gtest.h>

#include "game/world/dev_fly_camera.h"
#include "game/world/theme.h"
#include "tests/game/world/road_world.h"

namespace {

TEST(DevFlyCamera, FliesAlongTheRoadAndTheRoadKeepsComing) {
    road_testing::road_world w;
    w.B->reset(false);
    // Added from code to an object of its own, as the command line does: it moves the camera rig.
    auto* fly = w.t.world().createObject("fly")->addComponent<dev_fly_camera>();
    fly->speed = 30;
    w.t.step(1, 0.1f);
    const eng::Vec3 p = w.cam->position();
    const eng::Vec3 c = w.g->line_pos(p.x);
    EXPECT_NEAR(p.y, c.y + fly->height, 1e-3f);
    EXPECT_NEAR(p.z, c.z, 1e-3f);
    EXPECT_GT(w.cam->forward().x, 0.8f) << "looking ahead along the road";
    // It passes each tunnel top as the hero would: the top goes, so tunnels keep coming, and
    // behind it the water follows the road after it (gone when that road is dry).
    int tunnels = 0, dry_passes = 0;
    bool top_was_shown = false;
    for (int i = 0; i < 600; ++i) {
        w.t.step(1, 0.1f);
        const bool shown = w.B->tonnel_top_holderGO->activeSelf();
        const theme* now = w.TC->cur_theme();
        if (top_was_shown && !shown) {
            ++tunnels;
            EXPECT_LT(w.B->tonnel_top_holderGO->transform()->position().x, w.cam->position().x - 5);
            if (now && !now->water_enable) {
                ++dry_passes;
                EXPECT_FALSE(w.B->waterGO->activeSelf()) << "no water over the dry road after tunnel " << tunnels;
            }
        }
        top_was_shown = shown;
    }
    EXPECT_GE(tunnels, 4) << "a tunnel every section";
    EXPECT_GE(dry_passes, 1);
    EXPECT_GT(w.cam->position().x, p.x + 1500) << "about 30 units a second";
    EXPECT_GT(w.B->road_pos.x, w.cam->position().x + 60) << "the road is built ahead of the camera";
    EXPECT_EQ(w.B->spline_points.size(), 100u);
    EXPECT_FALSE(w.TC->cur_theme()->is_tonnel) << "the fly-through leaves tunnels for the next road";
}

}  // namespace
