// The developer's autopilot boxes: one at each autopiloted bike's target, standing two frames.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/player/bike.h"
#include "tests/game/player/ride_world.h"

TEST(DeveloperSwitches, AutopilotBoxesStandAtTheTargetForTwoFramesAndGoWithTheAutopilot) {
    ride_testing::ride_world r;
    debug* dbg = r.g->DBG.get();
    dbg->draw_autopilot_way = true;
    r.B->autopilot = true;
    r.B->autopilot_reqest_z_offset = 1.5f;
    r.step();
    ASSERT_EQ(dbg->to_destroy.size(), 1u);
    eng::GameObject* box = dbg->to_destroy[0].get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name, "help_box");
    const eng::Vec3 at = box->transform()->position();
    const eng::Vec3 centre = r.g->line_pos(r.B->transform()->position().x + 4);
    // The bike moved a little after the box was placed: the box is about 4 ahead of it.
    EXPECT_NEAR(at.z, centre.z + 1.5f, 1e-3f);
    EXPECT_NEAR(at.x, centre.x, 1.0f);
    EXPECT_EQ(box->transform()->localScale().y, 1.5f);

    r.B->autopilot = false;
    r.step();
    EXPECT_TRUE(dbg->to_destroy.empty()) << "no bike on autopilot, no new box";
    EXPECT_EQ(dbg->to_destroy_go.size(), 1u) << "last frame's box stands one more frame";
    r.step();
    EXPECT_TRUE(dbg->to_destroy_go.empty());
}
