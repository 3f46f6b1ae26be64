// The curve-driven interface animation: real or game time (and a paused game), the clamped
// frame step, the end of the animation (stay, loop or hide), replays on showing and on a phase
// set back from outside, the start pose taken once, and the room the hub's creation gives the
// animations of screens first shown mid-ride.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_part.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

// One element at (10, 20) with scale 1: on straight lines x moves 0 -> 100, x scale grows by 0 -> 1 (y follows x),
// the angle turns 0 -> 90 over the phase. `extra` adds fields of the animation.
class NuiPart : public ::testing::Test {
protected:
    void make(const std::string& extra, bool rect = false) {
        const std::string json = R"([{"name": "el", "position": [10, 20, 0], "components": [)" +
                                 std::string(rect ? R"({"type": "RectTransform", "anchored_position": [10, 20]},)" : "") +
                                 R"({"type": "nui_part", "Xmove": {"keys": [[0, 0, 100], [1, 100, 100]]}, "Ymove": 0,
             "Xscale": {"keys": [[0, 0, 1], [1, 1, 1]]}, "scale_Y_by_X": true, "angle": {"keys": [[0, 0, 90], [1, 90, 90]]})" +
                                 extra + "}]}]";
        ASSERT_TRUE(tw.build(json)) << json;
        el = tw.find("el");
        np = el->getComponent<nui_part>();
    }
    void step(int frames, float dt = 0.125f) { tw.step(frames, dt); }
    float x() const { return el->transform()->localPosition().x; }

    testing_support::TestWorld tw;
    eng::GameObject* el = nullptr;
    nui_part* np = nullptr;
};

TEST_F(NuiPart, RealTimeRunsOnWhilePausedAndGameTimeStops) {
    make(R"(, "speed": 2)");
    tw.world().clock().timeScale = 0;
    step(1);  // the first frame takes the start pose at phase 0, then runs
    EXPECT_TRUE(np->start_prop);
    EXPECT_EQ(np->start_pos, (eng::Vec3{10, 20, 0}));
    EXPECT_EQ(np->phase, 0.25f);
    EXPECT_NEAR(x(), 35, 1e-3f);
    EXPECT_NEAR(el->transform()->localScale().y, 1.25f, 1e-4f);  // y follows the x scale curve
    EXPECT_NEAR(el->transform()->localEulerAngles().z, 22.5f, 1e-2f);
    step(3);  // 0.5 s at speed 2: done, and it stays in its end pose
    EXPECT_EQ(np->phase, 1.0f);
    EXPECT_NEAR(x(), 110, 1e-3f);
    step(3);
    EXPECT_EQ(np->phase, 1.0f);
    EXPECT_TRUE(el->activeSelf());

    np->isCoinsComponent = true;  // on the game's time the paused game holds it
    np->phase = 0.5f;
    step(3);
    EXPECT_EQ(np->phase, 0.5f);
    tw.world().clock().timeScale = 1;
}

TEST_F(NuiPart, AClampedFrameAdvancesAtMostAFifthOfASecond) {
    make(R"(, "speed": 2, "isClamped": true)");
    step(1);
    step(1, 1.0f);
    EXPECT_NEAR(np->phase, 0.125f * 2 + 0.2f * 2, 1e-5f);  // the first frame, then 0.2 s at most
    np->isClamped = false;
    np->phase = 0;
    step(1, 0.3f);
    EXPECT_NEAR(np->phase, 0.6f, 1e-5f);
}

TEST_F(NuiPart, HideOnEndSwitchesTheElementOffInItsStartPose) {
    make(R"(, "speed": 5, "hide_on_end": true)");
    step(1);
    EXPECT_TRUE(el->activeSelf());
    step(1);  // 0.25 s at speed 5
    EXPECT_FALSE(el->activeSelf());
    EXPECT_EQ(np->phase, 0.0f);
    EXPECT_NEAR(x(), 10, 1e-4f);
    EXPECT_NEAR(el->transform()->localScale().x, 1, 1e-5f);
    el->setActive(true);  // shown again it replays from the start
    step(1);
    EXPECT_EQ(np->phase, 0.625f);
    EXPECT_NEAR(x(), 72.5f, 1e-3f);
}

TEST_F(NuiPart, ALoopRestartsAtZeroAndAPhaseSetBackReplaysTheRest) {
    make(R"(, "speed": 4, "loop": true)");
    step(2);  // 0.25 s: phase 1 then back to 0, the end pose shown this frame
    EXPECT_EQ(np->phase, 0.0f);
    EXPECT_NEAR(x(), 110, 1e-3f);
    np->loop = false;
    step(2);
    EXPECT_EQ(np->phase, 1.0f);
    np->phase = 0.25f;  // as the aim markers do on a change of their text
    step(1);
    EXPECT_EQ(np->phase, 0.75f);
    EXPECT_NEAR(x(), 85, 1e-3f);
}

TEST_F(NuiPart, TheStartPoseIsTakenOnceAndIgnoredPartsStayAlone) {
    make(R"(, "ignore_scale": true, "ignore_angle": true)");
    el->transform()->setLocalScale({3, 3, 3});
    step(2);
    EXPECT_EQ(el->transform()->localScale(), (eng::Vec3{3, 3, 3}));
    EXPECT_NEAR(el->transform()->localEulerAngles().z, 0, 1e-4f);
    el->transform()->setLocalPosition({500, 0, 0});  // moved while running: the start stays
    el->setActive(false);
    EXPECT_NEAR(x(), 10, 1e-4f);
    EXPECT_EQ(np->start_pos, (eng::Vec3{10, 20, 0}));
}

TEST_F(NuiPart, VelocityCurvesAddToTheCurrentPosition) {
    make(R"(, "use_startpos": false, "Xmove": 50, "speed": 0.5)");
    step(3);  // the start pose's own application in the first frame moves it too
    EXPECT_NEAR(x(), 10 + 50 * 0.125f * 4, 1e-3f);
}

TEST_F(NuiPart, OnTheCanvasTheAnchoredPositionCarriesTheMove) {
    make("", true);
    step(3);
    const auto* rt = el->getComponent<eng::RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition.x, 10 + 100 * 0.375f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, 20, 1e-4f);
}

// A screen element and an info text, both off until the ride shows them, whose y scale follows the
// x curve: once the hub has collected its groups and prepared its info texts, the first start
// copies the curve into the room they were given, and until then the y curve stays as authored.
TEST(NuiPartRoom, ElementsFirstShownMidRideCopyTheirCurveIntoRoomMadeAtTheHubsCreation) {
    testing_support::TestWorld tw;
    const std::string anim = R"({"type": "nui_part", "scale_Y_by_X": true, "Xscale": {"keys": [[0, 0.6], [0.5, -0.08], [1, 0]]}})";
    ASSERT_TRUE(tw.build(R"([{"name": "ui", "components": [{"type": "nui", "nui_groups_root": {"ref": "ui/groups"}}],
      "children": [
        {"name": "groups", "children": [{"name": "aiming", "components": [{"type": "nui_group"}],
          "children": [{"name": "aim_0", "active": false, "components": [{"type": "RectTransform"}, )" + anim + R"(]}]}]},
        {"name": "ctl", "components": [{"type": "nui_controller",
           "info_parts": [{"ref": "ui/ctl/info_0", "type": "nui_infopart"}]}],
         "children": [{"name": "info_0", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text"},
           {"type": "nui_infopart", "GO": {"ref": "ui/ctl/info_0"}, "TXT": {"ref": "ui/ctl/info_0", "type": "Text"}},
           )" + anim + R"(]}]}]}])"));
    tw.find("ui")->getComponent<nui>()->manualStart();
    tw.find("ui/ctl")->getComponent<nui_controller>()->prepare_info_parts();
    for (const char* path : {"ui/groups/aiming/aim_0", "ui/ctl/info_0"}) {
        SCOPED_TRACE(path);
        nui_part* np = tw.find(path)->getComponent<nui_part>();
        EXPECT_TRUE(np->Yscale.empty());
        const std::uint64_t before = testing_support::allocationCount();
        np->get_start_prop();
        EXPECT_EQ(testing_support::allocationCount() - before, 0u);
        ASSERT_EQ(np->Yscale.keyCount(), 3u);
        EXPECT_EQ(np->Yscale.keys()[1].value, -0.08f);
    }
}

}  // namespace
