// The place screens' tilt view: the camera leans off the rig by the device's change of tilt, held
// within its limits, and the view is reset on every way into a place screen but the way back
// from a place cut-scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "game/core/G.h"
#include "game/player/player.h"
#include "game/screens/nui_special_place.h"
#include "game/screens/nui_special_place_airport.h"
#include "game/screens/nui_special_place_tavern.h"
#include "game/ui/nui.h"
#include "tests/game/player/ride_world.h"

namespace {

using eng::Vec3;

const Vec3 flat{0, 0, -1};  // the phone lying face up

// The shipped scene in the place screen, the camera free as after an arrival.
struct place_screen : ride_testing::ride_world {
    nui* ui = g->NUI.get();
    nui_special_place* view = g->NUIplace.get();

    explicit place_screen(Vec3 rest = flat) {
        PL->set_camera_mode("free");
        tilt(rest);
        ui->show_group("special_place");
    }
    ~place_screen() { eng::Input::reset(); }
    void tilt(Vec3 a) {
        eng::Input::queue(eng::InputEvent::accelerationEvent(a));
        eng::Input::commitFrame();
    }
    eng::Transform* cam() const { return g->cam->transform(); }
};

TEST(PlaceScreen, HeldStillTheCameraRestsAtTheRigWithTheRideAngles) {
    // Whatever the phone's rest tilt, holding it still moves nothing.
    for (Vec3 rest : {flat, Vec3{0.3f, -0.6f, -0.7f}}) {
        place_screen s(rest);
        ASSERT_NE(s.view, nullptr);
        ASSERT_TRUE(s.view->isActiveAndEnabled()) << "the view is an element of the place's group";
        s.step(120);
        EXPECT_LT(s.cam()->localPosition().length(), 1e-5f);
        const Vec3 e = s.cam()->localEulerAngles();
        EXPECT_NEAR(e.x, 5, 1e-3);
        EXPECT_NEAR(e.y, 90, 1e-3);
        EXPECT_NEAR(e.z, 0, 1e-3);
    }
}

TEST(PlaceScreen, ALastingTiltMovesTheViewAtMostItsLimitAndTheViewStays) {
    struct Case {
        float scale;
        Vec3 tilt;
    };
    for (Case c : {Case{1, {0.8f, -0.9f, -0.4f}}, Case{2, {-3, 3, -1}}, Case{0.5f, {0.05f, 0.05f, -1}}}) {
        const bool hard = std::fabs(c.tilt.x) > 1;  // far past the limit: the view ends at it
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        place_screen s;
        s.view->OFFSET_SCALE = c.scale;
        s.tilt(c.tilt);
        float most = 0;
        for (int i = 0; i < 240; ++i) {
            s.step();
            for (float v : {s.view->OFFSET.x, s.view->OFFSET.y, s.view->OFFSET.z}) EXPECT_LE(std::fabs(v), 1.0f);
            const Vec3 p = s.cam()->localPosition();
            EXPECT_EQ(p.x, 0);
            most = std::max({most, std::fabs(p.y), std::fabs(p.z)});
        }
        EXPECT_LE(most, 0.25f * c.scale + 1e-5f);
        if (hard) {
            EXPECT_NEAR(most, 0.25f * c.scale, 1e-3);
        }
        // The rest tilt has caught up: the offset no longer changes and the view stays leaned.
        const Vec3 held = s.view->OFFSET;
        s.step(60);
        EXPECT_LT((s.view->OFFSET - held).length(), 1e-4f);
        EXPECT_GT(s.cam()->localPosition().length(), 0.01f * c.scale);
        const Vec3 go = s.view->OFFSET_GO, e = s.cam()->localEulerAngles();
        EXPECT_NEAR(e.y, 90 + 5 * go.x * c.scale, 1e-2);
        EXPECT_NEAR(std::remainder(e.x - (5 - 5 * go.y * c.scale), 360.0f), 0, 1e-2);
    }
}

TEST(PlaceScreen, OnlyTheWayBackFromACutSceneKeepsTheView) {
    struct Case {
        const char* from;
        bool kept;
    };
    for (Case c : {Case{"special_place_cutscene", true}, Case{"game", false}, Case{"shop", false}}) {
        SCOPED_TRACE(c.from);
        place_screen s;
        s.tilt({0.5f, -0.5f, -0.7f});
        s.step(60);
        const Vec3 leaned = s.view->OFFSET;
        ASSERT_GT(leaned.length(), 0.1f);
        s.ui->show_group("game");
        s.tilt({0.2f, 0.2f, -0.9f});
        s.ui->cur_group = c.from;
        s.ui->show_group("special_place");
        if (c.kept) {
            EXPECT_EQ(s.view->OFFSET, leaned);
        } else {
            EXPECT_EQ(s.view->OFFSET, Vec3{});
            EXPECT_EQ(s.view->OFFSET_GO, Vec3{});
            EXPECT_EQ(s.view->DELTA, (Vec3{0.2f, 0.2f, -0.9f})) << "the tilt on arrival is the rest tilt";
        }
    }
}

// The airport's and the tavern's screens reset on every showing, a cut-scene before or not.
template <class Screen> void expect_always_reset(const char* what) {
    SCOPED_TRACE(what);
    place_screen s;
    eng::GameObject* go = s.world.createObject(what);
    go->setActive(false);
    Screen* v = go->addComponent<Screen>();
    s.ui->cur_group = "special_place_cutscene";
    s.ui->show_group("special_place");
    v->OFFSET = v->OFFSET_GO = {0.5f, 0.5f, 0};
    go->setActive(true);
    EXPECT_EQ(v->OFFSET, Vec3{});
    EXPECT_EQ(v->OFFSET_GO, Vec3{});
    EXPECT_EQ(v->DELTA, flat);
}

TEST(PlaceScreen, TheAirportAndTavernScreensAlwaysResetTheView) {
    expect_always_reset<nui_special_place_airport>("airport");
    expect_always_reset<nui_special_place_tavern>("tavern");
}

}  // namespace
