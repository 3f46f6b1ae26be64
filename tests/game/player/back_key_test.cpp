// The device's Back key (Escape) in the ride: the pause screen, nothing while an advertisement
// shows, and back from a screen that allows it.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/core/G.h"
#include "game/player/player.h"
#include "game/services/ad_pur_holder.h"
#include "game/ui/nui.h"
#include "game/ui/nui_game.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// A full tap takes two frames. The press and the release are each queued and then stepped, so the
// key is up again on return and the next call counts as a new press. The group the callers read
// has therefore also lived through the release.
void back(ride_world& r) {
    eng::Input::queue(eng::InputEvent::keyEvent(eng::Key::Escape, true));
    r.step();
    eng::Input::queue(eng::InputEvent::keyEvent(eng::Key::Escape, false));
    r.step();
}

}  // namespace

TEST(BackKey, PausesTheRideUnlessAnAdvertisementShowsAndGoesBackFromThePause) {
    ride_world r;
    nui& ui = *r.g->NUI;
    ui.show_group("game");
    // Only the object's active flag stands for a showing advertisement here; switching it off
    // again below is enough to give the key back its effect.
    r.g->ADPUR->GO->setActive(true);
    back(r);
    EXPECT_EQ(ui.cur_group, "game") << "ignored during an advertisement";
    r.g->ADPUR->GO->setActive(false);
    back(r);
    EXPECT_EQ(ui.cur_group, "pause");
    back(r);
    EXPECT_EQ(ui.cur_group, "game") << "the pause screen goes back to the last group";
}

TEST(BackKey, DoesNotPauseWhileAScriptHoldsTheHudAndTheRideResetReleasesIt) {
    ride_world r;
    nui& ui = *r.g->NUI;
    ui.show_group("game");
    nui_game* hud = r.PL->nuiGAME.get();
    ASSERT_NE(hud, nullptr);
    // The HUD counts as held once its holdable buttons are disabled, so the test gives it a button
    // of its own to disable and to look at after the reset.
    eng::Button* btn = r.world.createObject("nitro_btn")->addComponent<eng::Button>();
    hud->holdable_btns.push_back(eng::Ref<eng::Button>(btn));
    hud->enable_holdable(false);
    ASSERT_TRUE(hud->is_holded());
    back(r);
    EXPECT_EQ(ui.cur_group, "game") << "a held HUD falls through to the later rules";
    r.PL->reset_game("test");
    EXPECT_TRUE(btn->interactable) << "the ride reset makes the holdable buttons interactable";
    EXPECT_FALSE(hud->is_holded());
    // Showing the group again fixes the starting point of the last tap, whatever screen the reset
    // left.
    ui.show_group("game");
    back(r);
    EXPECT_EQ(ui.cur_group, "pause");
}
