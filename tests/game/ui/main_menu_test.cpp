// The main menu of the shipped scene: its attract ride behind the menu, showing it a second time,
// Play starting a fresh ride, and the top bar's Back in the pause screen, the shop and elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/player/bike.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"
#include "game/tasks/task.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_special_place.h"
#include "game/ui/nui.h"
#include "game/ui/nui_confirm_dialog.h"
#include "game/ui/nui_game.h"
#include "game/ui/nui_menu_top.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// Shared fixture: the tests drive the real menu by showing groups, invoking button handlers and
// stepping the world, then read the result from the group names, the bike, the road builder and
// the controllers. Application state outlives a single test, so it is reset on the way in and
// again on the way out, before the base world is torn down.
struct menu_world : ride_world {
    menu_world() {
        eng::Application::reset();
        ui = G::get(&G::NUI);
        hud = G::get(&G::NUIgame);
    }
    ~menu_world() { eng::Application::reset(); }
    // Invokes the handler directly, so a hidden button would react too; a test that cares about
    // visibility has to check it first. The path must name an object with a Button. A failed
    // ASSERT here returns from this helper only, and the calling test carries on. The closing step
    // counts towards the frames a test has run.
    void click(const std::string& path) {
        eng::GameObject* go = world.find(path);
        ASSERT_NE(go, nullptr) << path;
        go->getComponent<eng::Button>()->onClick.invoke();
        step();
    }
    // A dialog that is not registered or has no object counts as not shown, and so does one whose
    // parent is switched off.
    bool dialog_shown() const {
        const nui_confirm_dialog* c = G::get(&G::CONFIRM);
        return c && c->GO && c->GO->activeInHierarchy();
    }
    nui* ui = nullptr;
    nui_game* hud = nullptr;
};

}  // namespace

TEST(MainMenu, ShowingTheMenuStartsTheAttractRideAndASecondShowLeavesItRunning) {
    menu_world r;
    // Raised by hand so that the false expected below proves the menu start cleared it.
    r.hud->exit_tavern = true;
    r.ui->show_group("main_menu");
    r.step();
    bike* B = r.PL->hero_bike();
    ASSERT_NE(B, nullptr);
    EXPECT_FALSE(r.hud->exit_tavern);
    EXPECT_EQ(r.PL->camera_mode, "main_menu");
    EXPECT_TRUE(B->autopilot);
    EXPECT_TRUE(B->simple_autopilot);
    EXPECT_TRUE(B->ignor_crash);
    EXPECT_TRUE(r.BLD->force_hold_tasks) << "no task point on the attract ride";
    EXPECT_EQ(r.BLD->special_build_scheme, "");
    EXPECT_FLOAT_EQ(r.BLD->road_bld_Zsmooth, 0.75f);
    EXPECT_FLOAT_EQ(r.BLD->road_bld_Ysmooth, 0.25f);
    const float x0 = r.bike_pos().x;
    r.step(60);
    EXPECT_GT(r.bike_pos().x, x0 + 5.0f) << "the bike rides on by itself";

    // Back from another screen to the menu: the ride goes on undisturbed.
    r.ui->show_group("settings");
    r.step();
    r.hud->exit_tavern = true;
    // 0.5 is neither the 0.75 of the attract ride nor the 1 that Play sets, so finding it
    // unchanged shows that neither setup ran again.
    r.BLD->road_bld_Zsmooth = 0.5f;  // a reset would set it back
    const float x = r.bike_pos().x;
    r.ui->show_group("main_menu");
    r.step();
    EXPECT_FALSE(r.hud->exit_tavern) << "the second start only clears the entrance flag";
    EXPECT_FLOAT_EQ(r.BLD->road_bld_Zsmooth, 0.5f);
    EXPECT_GT(r.bike_pos().x, x) << "no reset took the bike back";
}

TEST(MainMenu, PlayStartsAFreshRideAndExitAsksFirst) {
    menu_world r;
    r.ui->show_group("main_menu");
    r.step(30);
    r.click("ui/groups/main_menu/exit");
    EXPECT_TRUE(r.dialog_shown());
    EXPECT_FALSE(eng::Application::quitRequested());
    r.click("ui/groups/confirm_dialog/dialog/panel/no");
    // The question does not become the current group, so answering no needs no way back.
    EXPECT_EQ(r.ui->cur_group, "main_menu");

    r.click("ui/groups/main_menu/settings");
    EXPECT_EQ(r.ui->cur_group, "settings");
    r.ui->previous_group();
    r.step();
    EXPECT_EQ(r.ui->cur_group, "main_menu");

    r.click("ui/groups/main_menu/play");
    EXPECT_EQ(r.ui->cur_group, "game");
    EXPECT_EQ(r.PL->camera_mode, "game");
    EXPECT_FALSE(r.BLD->force_hold_road);
    EXPECT_FALSE(r.BLD->force_hold_tasks);
    // Both smoothing values must leave the attract ride's 0.75 and 0.25 behind.
    EXPECT_FLOAT_EQ(r.BLD->road_bld_Zsmooth, 1);
    EXPECT_FLOAT_EQ(r.BLD->road_bld_Ysmooth, 1);
    bike* B = r.PL->hero_bike();
    ASSERT_NE(B, nullptr);
    EXPECT_FALSE(B->autopilot) << "the hero rides himself";
}

// The player's game goes to a place from the menu: the attract ride's holds must not outlive it,
// or the place's task point never comes and the hero rides an endless road instead of arriving.
TEST(MainMenu, PlayInThePlayersGameRidesIntoTheMotel) {
    menu_world r;
    r.g->DBG->free_ride = false;
    r.ui->show_group("main_menu");
    r.step(30);
    // Without the hold in force here, finding it released after Play would prove nothing.
    ASSERT_TRUE(r.BLD->force_hold_tasks);
    r.click("ui/groups/main_menu/play");
    r.step(120);
    event_controller* EVENT = G::get(&G::EVENT);
    ASSERT_NE(EVENT->current, nullptr);
    EXPECT_EQ(EVENT->current->name, "s_event_place_motel");
    EXPECT_FALSE(r.BLD->force_hold_road);
    EXPECT_FALSE(r.BLD->force_hold_tasks);
    task_controller* TASK = G::get(&G::TASK);
    // A borrowed pointer: the controller keeps ownership, so the world is not stepped again while
    // it is in use.
    task* active = TASK->active_task.get();
    ASSERT_NE(active, nullptr) << "the place's task took the task point";
    task_special_place* sp = active->get_task_special_place();
    ASSERT_NE(sp, nullptr) << active->name;
    EXPECT_TRUE(sp->in_place) << "the hero is on his way into the motel";
    EVENT->current = nullptr;
}

TEST(MenuTop, BackAsksToLeaveInPauseAndDoesNothingElsewhere) {
    menu_world r;
    r.ui->show_group("game");
    r.step();
    r.ui->show_group("pause");
    r.step();
    const std::string back = "ui/groups/pause/top/back";
    // Needed because click() would fire the handler even on a hidden button.
    ASSERT_TRUE(r.world.find(back)->activeInHierarchy());
    r.click(back);
    EXPECT_TRUE(r.dialog_shown()) << "the leave-ride question";
    r.click("ui/groups/confirm_dialog/dialog/panel/no");
    EXPECT_EQ(r.ui->cur_group, "pause");

    // Any other group: nothing.
    nui_menu_top* top = r.world.find("ui/groups/pause/top")->getComponent<nui_menu_top>();
    r.ui->show_group("settings");
    r.step();
    // The bar belongs to the pause screen, but the current group is now settings, and that must
    // decide the outcome. Calling the method directly reaches it although its own screen is not
    // the current one.
    top->press_back_btn();
    r.step();
    EXPECT_FALSE(r.dialog_shown());
    EXPECT_EQ(r.ui->cur_group, "settings");
}

TEST(MenuTop, BackInTheShopLeavesItThroughTheFader) {
    menu_world r;
    r.ui->show_group("main_menu");
    r.step();
    // Written straight into the field, so no group is switched; last_group below names the screen
    // Back is expected to land on.
    r.ui->cur_group = "shop";  // the shop's own screen comes with the shop
    r.ui->last_group = "main_menu";
    nui_menu_top* top = r.world.find("ui/groups/pause/top")->getComponent<nui_menu_top>();
    top->press_back_btn();
    // No step has run since the press, so the group must still be the old one; the 40 steps after
    // it give the fade time to finish.
    EXPECT_EQ(r.ui->cur_group, "shop") << "the fader darkens first";
    r.step(40);
    EXPECT_EQ(r.ui->cur_group, "main_menu");
}

TEST(MenuTop, TheBackButtonIsHiddenInThePauseOfAnEventThatStartsAtOnce) {
    menu_world r;
    s_main* story = G::get(&G::STORY);
    ASSERT_NE(story, nullptr);
    s_part part;
    s_event ev;
    ev.name = "s_event_at_once";
    ev.immediately_start = true;
    part.story_part_events = {&ev};
    // A copy of the list, to be put back at the end. The story then holds pointers to part and ev,
    // which live on this stack, so use EXPECT rather than ASSERT until the restore: an early
    // return would leave those pointers dangling.
    const auto parts = story->story_parts;
    story->story_parts = {&part};
    r.ui->show_group("game");
    r.step();
    r.ui->show_group("pause");
    r.step();
    eng::GameObject* back = r.world.find("ui/groups/pause/top/back");
    // Checks the button's own switch, since activeInHierarchy would also be false under a hidden
    // parent.
    EXPECT_FALSE(back->activeSelf());
    ev.immediately_start = false;
    // Going through the game group makes the pause screen open anew, now with an event that no
    // longer starts at once.
    r.ui->show_group("game");
    r.step();
    r.ui->show_group("pause");
    r.step();
    EXPECT_FALSE(back->activeSelf()) << "never switched on again";
    story->story_parts = parts;
}
