// Presses on the game scene's interface never act on the road: Escape and the pause screen's
// Settings leave the waiting hero waiting, a tap on a button does not steer and a road tap right
// after one steers from its first frame, by mouse and by finger; the shipped settings script works
// the screen while the hero waits. And every interface screen keeps its buttons' click targets
// apart and inside the buttons they belong to.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/G.h"
#include "game/core/_game_sets.h"
#include "game/core/localization.h"
#include "game/player/bike.h"
#include "game/player/player.h"
#include "game/ui/nui.h"
#include "game/ui/nui_group.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// A rectangle on the screen, in pixels.
struct Box {
    eng::Vec2 min, max;
    eng::Vec2 centre() const { return (min + max) * 0.5f; }
    bool inside(const Box& o, float slack = 0.01f) const {
        return min.x >= o.min.x - slack && min.y >= o.min.y - slack && max.x <= o.max.x + slack && max.y <= o.max.y + slack;
    }
    bool overlaps(const Box& o) const {
        return std::min(max.x, o.max.x) - std::max(min.x, o.min.x) > 0.01f && std::min(max.y, o.max.y) - std::max(min.y, o.min.y) > 0.01f;
    }
};

// The screen rectangle an interface element covers as last laid out.
Box screen_box(const eng::RectTransform& rt) {
    float scale = 1;
    for (eng::Transform* t = rt.transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->getComponent<eng::Canvas>()) {
            scale = c->scaleFactor();
            break;
        }
    eng::Vec2 c[4];
    rt.canvasCorners(c);
    Box b{c[0] * scale, c[0] * scale};
    for (const eng::Vec2& p : c) {
        b.min = {std::min(b.min.x, p.x * scale), std::min(b.min.y, p.y * scale)};
        b.max = {std::max(b.max.x, p.x * scale), std::max(b.max.y, p.y * scale)};
    }
    return b;
}

eng::Vec2 centre_of(ride_world& r, const std::string& path) {
    eng::GameObject* go = r.world.find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? screen_box(*go->getComponent<eng::RectTransform>()).centre() : eng::Vec2{};
}

// A press going down or up at a screen point, by the mouse or by a finger, then one frame.
void press(ride_world& r, bool mouse, bool down, eng::Vec2 at) {
    if (mouse) eng::Input::queue(eng::InputEvent::mouseButton(0, down, at));
    else eng::Input::queue(eng::InputEvent::touch(3, down ? eng::TouchPhase::Began : eng::TouchPhase::Ended, at));
    r.step();
}

void key(ride_world& r, eng::Key k) {
    eng::Input::queue(eng::InputEvent::keyEvent(k, true));
    r.step();
    eng::Input::queue(eng::InputEvent::keyEvent(k, false));
    r.step();
}

}  // namespace

TEST(InterfaceInput, EscapeAndTheSettingsButtonLeaveTheWaitingHeroWaiting) {
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        ride_world r;
        nui* ui = G::get(&G::NUI);
        ASSERT_FALSE(r.B->start_ride) << "the hero waits for the first press on the road";
        const float x0 = r.bike_pos().x;
        key(r, eng::Key::Escape);
        ASSERT_EQ(ui->cur_group, "pause");
        const eng::Vec2 settings = centre_of(r, "ui/groups/pause/settings");
        press(r, mouse, true, settings);
        EXPECT_EQ(r.PL->hold_left_btn + r.PL->hold_right_btn, 0) << "the press on the button reaches no bike button";
        press(r, mouse, false, settings);
        EXPECT_EQ(ui->cur_group, "settings");
        r.step(180);
        EXPECT_FALSE(r.B->start_ride);
        EXPECT_NEAR(r.bike_pos().x, x0, 0.1f) << "three seconds behind the settings screen, still waiting";
    }
}

TEST(InterfaceInput, ATapOnAButtonDoesNotSteerAndARoadTapRightAfterItSteersAtOnce) {
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        ride_world r;
        player& P = *r.PL;
        const eng::Vec2 road{100, 100};  // the left half, clear of every button
        // A tap on the road first: the button's press below must not take this one's answer.
        press(r, mouse, true, road);
        EXPECT_EQ(P.hold_left_btn, 1);
        press(r, mouse, false, road);
        r.step(3);
        G::get(&G::NUI)->show_group("back_to_bike");
        r.step();
        const eng::Vec2 button = centre_of(r, "ui/groups/back_to_bike/btn_back_to_bike");
        P.hold_left_btn = P.hold_right_btn = 0;
        press(r, mouse, true, button);
        EXPECT_EQ(P.hold_left_btn + P.hold_right_btn, 0) << "the frame the press goes down";
        press(r, mouse, false, button);
        EXPECT_EQ(P.hold_left_btn + P.hold_right_btn, 0) << "the frame it comes up";
        EXPECT_EQ(G::get(&G::NUI)->cur_group, "game") << "the button was pressed: its screen is gone";
        press(r, mouse, true, road);
        EXPECT_EQ(P.hold_left_btn, 1) << "the road tap steers from its first frame";
        press(r, mouse, false, road);
    }
}

TEST(InterfaceInput, TheShippedSettingsScriptWorksTheScreenWhileTheHeroWaits) {
    ride_world r;
    _game_sets* sets = G::get(&G::SETS);
    const float x0 = r.bike_pos().x;
    auto script = std::make_unique<eng::InputScript>();
    std::string why;
    ASSERT_TRUE(script->load((eng::Content::defaultRoot() / "input" / "settings_screen.json").string(), why)) << why;
    r.world.system<eng::InputSystem>().setScript(std::move(script));
    r.step(240);
    // Escape, Settings, music and shadows off, Russian, sound off, Back.
    EXPECT_FALSE(sets->enable_music);
    EXPECT_FALSE(sets->enable_shadows);
    EXPECT_FALSE(sets->enable_sound);
    EXPECT_EQ(G::get(&G::LOC)->selected_lang, 2);
    EXPECT_EQ(G::get(&G::NUI)->cur_group, "pause");
    EXPECT_FALSE(r.B->start_ride);
    EXPECT_NEAR(r.bike_pos().x, x0, 0.1f) << "the hero waited through it all";
}

TEST(InterfaceScreens, EveryScreenKeepsItsClickTargetsApartAndInsideTheirButtons) {
    ride_world r;
    nui* ui = G::get(&G::NUI);
    auto* canvas = r.world.findSystem<eng::CanvasSystem>();
    eng::GameObject* root = r.world.find("ui");
    ASSERT_TRUE(ui && canvas && root);
    std::vector<std::string> screens;
    for (const auto& g : ui->nui_groups)
        if (g) screens.push_back(g->gameObject()->name);
    ASSERT_FALSE(screens.empty());
    int buttons_seen = 0;
    for (const std::string& screen : screens) {
        SCOPED_TRACE("screen " + screen);
        ui->show_group(screen);
        r.step(2);
        struct Target {
            eng::Button* button;
            Box box;
            std::string name;
        };
        std::vector<Target> targets;
        // A graphic that takes hits is a button's click target when the press it takes goes to
        // that button (the first pointer handler on it or above it).
        for (eng::Graphic* g : root->getComponentsInChildren<eng::Graphic>()) {
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            eng::Button* owner = nullptr;
            for (eng::Transform* t = g->transform(); t && !owner; t = t->parent()) {
                bool handler = false;
                for (auto& c : t->gameObject()->components())
                    if (c->isActiveAndEnabled() && dynamic_cast<eng::PointerHandler*>(c.get())) {
                        owner = dynamic_cast<eng::Button*>(c.get());
                        handler = true;
                        break;
                    }
                if (handler) break;
            }
            if (owner) targets.push_back({owner, screen_box(*g->getComponent<eng::RectTransform>()), g->gameObject()->name});
        }
        for (eng::Button* b : root->getComponentsInChildren<eng::Button>()) {
            if (!b->isActiveAndEnabled() || !b->interactable) continue;
            ++buttons_seen;
            const std::string name = b->gameObject()->name;
            const Box visible = screen_box(*b->getComponent<eng::RectTransform>());
            int own = 0;
            for (const Target& t : targets)
                if (t.button == b) {
                    ++own;
                    EXPECT_TRUE(t.box.inside(visible)) << name << ": its click target " << t.name << " reaches past the button";
                }
            EXPECT_GT(own, 0) << name << " takes no clicks";
            EXPECT_EQ(canvas->handlerAt(visible.centre()), b) << "a click in the middle of " << name << " reaches it";
        }
        for (size_t i = 0; i < targets.size(); ++i)
            for (size_t j = i + 1; j < targets.size(); ++j)
                if (targets[i].button != targets[j].button) {
                    EXPECT_FALSE(targets[i].box.overlaps(targets[j].box))
                        << targets[i].button->gameObject()->name << " and " << targets[j].button->gameObject()->name << " overlap";
                }
    }
    EXPECT_GE(buttons_seen, 9) << "the pause screen's two, the settings screen's seven and the back-to-bike offers'";
}
