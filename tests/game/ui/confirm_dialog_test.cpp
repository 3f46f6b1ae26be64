// The yes/no dialog of the shipped scene: its three questions with their texts, what yes does for
// each (quit, leave the ride, clear all progress), no and the Back key closing it, and a new
// question replacing the pending one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/services/Application.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/_game_sets.h"
#include "game/screens/nui_tarvik_splash.h"
#include "game/story/event_controller.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event.h"
#include "game/ui/nui.h"
#include "game/ui/nui_confirm_dialog.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// Ends in a slash because callers append the rest of the path. `text` adds this prefix itself,
// while `click` expects the full path.
const std::string kDialog = "ui/groups/confirm_dialog/dialog/";

// The shipped ride with the "game" group up and the dialog at hand. The quit request lives in
// static state, so it is reset both before the test and after it; otherwise a yes on the exit
// question in one test would still read as a quit in the next.
struct dialog_world : ride_world {
    dialog_world() {
        eng::Application::reset();
        ui = G::get(&G::NUI);
        confirm = G::get(&G::CONFIRM);
        ui->show_group("game");
        step();
    }
    ~dialog_world() { eng::Application::reset(); }
    // Invokes the button's handler directly instead of sending a pointer event, so its effects can
    // be checked without a step. The assertion leaves only this helper, not the calling test.
    void click(const std::string& path) {
        eng::GameObject* go = world.find(path);
        ASSERT_NE(go, nullptr) << path;
        go->getComponent<eng::Button>()->onClick.invoke();
    }
    std::string text(const std::string& path) const { return world.find(kDialog + path)->getComponent<eng::Text>()->text; }
    // Asks for the whole parent chain, so a dialog under a switched-off parent counts as closed
    // too.
    bool shown() const { return confirm->GO && confirm->GO->activeInHierarchy(); }
    nui* ui = nullptr;
    nui_confirm_dialog* confirm = nullptr;
};

// Looks at the disk and not at the store in memory, which lets a test tell a flushed value from
// one still waiting to be written.
bool save_file_exists() { return std::filesystem::exists(std::filesystem::path(eng::Device::dataPath()) / "save.dat"); }

}  // namespace

TEST(ConfirmDialog, EachQuestionShowsItsThreeTextsOverTheCurrentScreen) {
    dialog_world r;
    ASSERT_NE(r.confirm, nullptr);
    struct Case {
        // A pointer to member, so that one loop can ask all three questions through the same
        // checks.
        void (nui_confirm_dialog::*ask)();
        const char *question, *no, *yes;
    };
    const Case cases[] = {
        {&nui_confirm_dialog::show_exit_game_confirm, "Leave the game?", "No", "Yes"},
        {&nui_confirm_dialog::show_leave_game_confirm, "Leave the ride?", "Ride on", "Leave"},
        {&nui_confirm_dialog::show_clear_progress_confirm, "Clear all progress? This cannot be undone.", "Keep", "Clear"},
    };
    // All three questions run in one world, so each round has to close the dialog before the next
    // one opens it again.
    for (const Case& c : cases) {
        (r.confirm->*c.ask)();
        r.step();
        EXPECT_TRUE(r.shown()) << c.question;
        EXPECT_EQ(r.ui->cur_group, "game") << "an overlay: the current screen stays";
        EXPECT_EQ(r.text("panel/question"), c.question);
        EXPECT_EQ(r.text("panel/no/label"), c.no);
        EXPECT_EQ(r.text("panel/yes/label"), c.yes);
        // Answering no keeps the actions from running, which is what the quit check after the loop
        // relies on.
        r.click(kDialog + "panel/no");
        r.step();
        EXPECT_FALSE(r.shown()) << "no closes it";
    }
    EXPECT_FALSE(eng::Application::quitRequested());
}

TEST(ConfirmDialog, YesOnTheExitQuestionQuitsAndTheBackKeyOnlyCloses) {
    dialog_world r;
    r.ui->show_group("pause");
    r.step();
    r.confirm->show_exit_game_confirm();
    r.step();
    // Press and release go into separate frames, so the key is up again before the question is
    // asked a second time.
    eng::Input::queue(eng::InputEvent::keyEvent(eng::Key::Escape, true));
    r.step();
    eng::Input::queue(eng::InputEvent::keyEvent(eng::Key::Escape, false));
    r.step();
    EXPECT_FALSE(r.shown()) << "Back closes the open dialog";
    EXPECT_FALSE(eng::Application::quitRequested());

    // Back has closed the first question without quitting, so the quit seen below can only come
    // from this second one.
    r.confirm->show_exit_game_confirm();
    r.step();
    r.click(kDialog + "panel/yes");
    EXPECT_TRUE(eng::Application::quitRequested());
    EXPECT_FALSE(r.shown());
}

TEST(ConfirmDialog, ANewQuestionReplacesThePendingAction) {
    dialog_world r;
    r.confirm->show_exit_game_confirm();
    int runs = 0;
    // The counter is captured by reference, so a run of this action shows up in `runs`.
    r.confirm->show("leave_game_ask", "leave_game_no", "leave_game_yes", [&runs] { ++runs; });
    r.confirm->yes_action();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(eng::Application::quitRequested()) << "the exit question's action is gone";
    // Asked without an action. Had the previous one stayed behind, the next yes would raise `runs`
    // to 2.
    r.confirm->show("leave_game_ask", "leave_game_no", "leave_game_yes");
    r.confirm->yes_action();  // no action given: yes only closes
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(r.shown());
}

TEST(ConfirmDialog, LeavingAnArcadeRideWithCollectedCoinsGoesToTheFailScreenAnyOtherToANewRide) {
    struct Case {
        bool arcade;
        int coins;
        const char* group;  // the current group after yes
    };
    // In a developer run (the free ride) leaving for a place fades into a fresh ride.
    const Case cases[] = {{true, 12, "fail_roadtrip"}, {true, 0, "game"}, {false, 12, "game"}};
    // Each case gets a fresh world, since yes ends the ride the dialog was asked in.
    for (const Case& c : cases) {
        dialog_world r;
        // A local object that the controller only points to, so `current` must be set back before
        // this goes out of scope.
        s_event ride;
        ride.name = "s_event_leave_test";
        ride.arcade = c.arcade;
        event_controller* EV = G::get(&G::EVENT);
        s_event* before = EV->current;
        // The stat lines are emptied before the coins are added, so the ride's total is exactly
        // the case's number.
        EV->current = &ride;
        { fin_roadtrip* F = G::get(&G::FINRT); F->reset_statlines(); F->add_statline_collected_gold(c.coins); }
        // The fixture starts on "game". Moving to "pause" first makes an expected "game" prove
        // that yes changed the group.
        r.ui->show_group("pause");
        r.step();
        r.confirm->show_leave_game_confirm();
        r.step();
        EV->current = before;  // what yes does was decided when the question was asked
        r.click(kDialog + "panel/yes");
        r.step(90);  // through the fader
        EXPECT_EQ(r.ui->cur_group, c.group) << "arcade " << c.arcade << ", coins " << c.coins;
        EXPECT_FALSE(r.shown());
    }
}

TEST(ConfirmDialog, ClearingTheProgressEmptiesTheStoreAtOnceAndRestartsAtTheSplashScene) {
    dialog_world r;
    _game_sets* sets = G::get(&G::SETS);
    // Set away from the value expected after the clearing, so the check on it cannot pass by
    // itself. The time scale below is changed for the same reason.
    sets->enable_HD = false;
    OrvoPrefs* store = OrvoPrefs::_DATA();
    ASSERT_NE(store, nullptr);
    // Two different amounts tell the sources apart later: 500 is flushed to the file, 900 exists
    // only in memory.
    OrvoPrefs::SetInt("player_stats_gold", 500);
    store->flush();
    ASSERT_TRUE(save_file_exists());
    OrvoPrefs::SetInt("player_stats_gold", 900);  // a write is waiting
    eng::Time::setTimeScale(0.2f);

    r.confirm->show_clear_progress_confirm();
    r.step();
    r.click(kDialog + "panel/yes");
    // These checks come before any step: the store, the file and the time scale are all reset
    // inside the click itself, and only the scene change waits for the next frame.
    EXPECT_TRUE(sets->enable_HD);
    EXPECT_TRUE(store->DATA.empty());
    EXPECT_FALSE(OrvoPrefs::HasKey("player_stats_gold"));
    EXPECT_FALSE(save_file_exists()) << "the file is gone before the scene changes";
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
    r.step();
    EXPECT_EQ(r.world.sceneName(), "splash_screen");
    EXPECT_FALSE(save_file_exists()) << "no waiting write of the old store follows";
    // The cleared store asks for consent again before the splash moves on to the game.
    nui_tarvik_splash* splash = r.world.findComponent<nui_tarvik_splash>(true);
    ASSERT_NE(splash, nullptr);
    // Long enough for the splash to have moved on if nothing held it; the scene must still be the
    // same because consent is missing.
    r.step(250);
    ASSERT_EQ(r.world.sceneName(), "splash_screen");
    ASSERT_TRUE(splash->GDPRgo->activeInHierarchy()) << "the consent panel asks";
    splash->press_confirm_gdpr();
    // Stops at the first frame of the new scene and gives up after 60 steps, so a splash that
    // never moves on fails the check below instead of hanging.
    for (int i = 0; i < 60 && r.world.sceneName() == "splash_screen"; ++i) r.step();
    EXPECT_EQ(r.world.sceneName(), "game") << "the splash scene moves on to the game";
    // Only the two old amounts are ruled out, so the test does not depend on what gold a new game
    // begins with.
    const int gold = OrvoPrefs::GetInt("player_stats_gold");
    EXPECT_TRUE(gold != 500 && gold != 900) << "the new game starts from an empty store, not " << gold;
}
