// The map screen and the fail screen's tap timer in the shipped scene: the pause screen's Map
// button opens the map (its model with the links tinted from their roads), Back returns to the
// pause screen; the fail screen runs its tap timer while it shows.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/core/G.h"
#include "game/ui/nui.h"
#include "game/ui/nui_lose_game.h"
#include "game/ui/nui_map_tints.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// The model hangs under the camera, outside the ui tree, so the test looks it up by its own path
// and appends "/links" and "/roads" to reach its two sets of children.
const std::string kModel = "camera_rig/cam_joint/cam_holder/main_camera/map_model";

// Builds on the shipped ride and starts on the "game" group, with one step run so that the screen
// is settled before a test switches to the group it needs.
struct screens_world : ride_world {
    screens_world() {
        ui = G::get(&G::NUI);
        ui->show_group("game");
        step();
    }
    // Input is shared by the whole process, so it is reset here; otherwise a queued event or a
    // held button could leak into the next test's world.
    ~screens_world() { eng::Input::reset(); }
    // Presses a button by invoking its onClick directly, without a pointer event, so the active
    // check is what proves a player could see it. A failed ASSERT leaves only this helper, and the
    // calling test goes on. The five steps give the group switch time to take effect.
    void click(const std::string& path) {
        eng::GameObject* go = world.find(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(go->activeInHierarchy()) << path << " is not on screen";
        go->getComponent<eng::Button>()->onClick.invoke();
        step(5);
    }
    // Press and release go into separate frames, so the game sees the button go down in one frame
    // and up in the next rather than both at once.
    void tap() {
        eng::Input::queue(eng::InputEvent::mouseButton(0, true, {640, 360}));
        step();
        eng::Input::queue(eng::InputEvent::mouseButton(0, false, {640, 360}));
        step();
    }
    nui* ui = nullptr;
};

// The cast is unchecked: the asset passed in has to be a Material that has a _TintColor.
eng::Color tint(eng::Asset* a) { return static_cast<eng::Material*>(a)->getColor("_TintColor"); }

}  // namespace

// Goes from pause to map and back through the real buttons, and checks that the camera's model is
// switched together with the screen group although it lives in another branch of the scene.
TEST(MapScreen, ThePauseScreenOpensTheMapWithItsLinksTintedFromTheirRoadsAndBackReturns) {
    screens_world r;
    r.ui->show_group("pause");
    r.step(5);
    r.click("ui/groups/pause/map");
    EXPECT_EQ(r.ui->cur_group, "map");
    eng::GameObject* model = r.world.find(kModel);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->activeInHierarchy()) << "the map's model shows with its screen";

    // Every link takes the reddest tint of the roads it joins, brightened; the roads keep their own.
    int links = 0;
    for (eng::Transform* t : r.world.find(kModel + "/links")->transform()->children()) {
        auto* link = t->gameObject()->getComponent<nui_link_map>();
        ASSERT_NE(link, nullptr) << t->gameObject()->name;
        ASSERT_FALSE(link->SMRS.empty()) << t->gameObject()->name << " joins no road";
        // Starts from black and keeps the whole colour of the road with the highest red; the other
        // channels play no part in the choice. Of roads with reds 0.5 and 0.8 the second wins, so
        // the link's red should be 0.8 * 1.2 = 0.96.
        eng::Color want{0, 0, 0, 1};
        for (const auto& smr : link->SMRS) {
            ASSERT_TRUE(smr && !smr->materials.empty());
            const eng::Color c = tint(smr->materials[0]);
            if (c.r > want.r) want = c;
        }
        const eng::Color got = link->MR->material()->getColor("_TintColor");
        EXPECT_NEAR(got.r, want.r * 1.2f, 1e-4f) << t->gameObject()->name;
        EXPECT_NEAR(got.g, want.g * 1.2f, 1e-4f) << t->gameObject()->name;
        EXPECT_NEAR(got.b, want.b * 1.2f, 1e-4f) << t->gameObject()->name;
        ++links;
    }
    // The count also keeps the loop honest: with no children under the links node every check
    // above would be skipped and the test would pass.
    EXPECT_EQ(links, 3) << "motel, tavern and airport";
    for (eng::Transform* t : r.world.find(kModel + "/roads")->transform()->children())
        EXPECT_EQ(t->gameObject()->getComponent<nui_road_map>()->SMR.size(), 2u) << t->gameObject()->name << ": a road has two halves";

    r.click("ui/groups/map/back");
    EXPECT_EQ(r.ui->cur_group, "pause");
    EXPECT_FALSE(model->activeInHierarchy()) << "the model goes with its screen";
}

TEST(LoseScreen, TheFailScreenRunsItsTapTimerWhichATapCutsShort) {
    // Each pass builds a fresh world, so the timer starts anew and the tap of one pass cannot
    // shorten the other.
    for (const bool tapped : {false, true}) {
        screens_world r;
        r.ui->show_group("fail_roadtrip");
        r.step();
        auto* timer = r.world.find("ui/groups/fail_roadtrip")->getComponent<nui_lose_game>();
        ASSERT_NE(timer, nullptr);
        // Thirty steps are half a second at 60 steps a second: late enough for a tap to count and
        // well short of the timer's own end.
        r.step(30);
        EXPECT_GT(timer->phase, 0.25f) << "it runs on the fail screen";
        EXPECT_LT(timer->phase, 1.0f);
        if (tapped) {
            r.tap();
            // The value -1 marks a timer that has ended, and both branches finish on it; only the
            // time taken differs.
            EXPECT_EQ(timer->phase, -1) << "a tap after its first quarter second ends it";
        } else {
            // Together with the 31 steps already run this makes 151, past the 120 steps that two
            // seconds take.
            r.step(120);
            EXPECT_EQ(timer->phase, -1) << "it ends by itself after 2 s";
        }
    }
}
