// The interface steps of a combat script: a message beside nobody, the hero or a living
// combatant, its hiding by window or by importance, the screen group, the control guide's mode
// and the HUD's holdable buttons. Every one moves the script on in the frame after it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/ui/nui_control_manual.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_game.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/obj.h"
#include "tests/game/tasks/action_world.h"

using namespace combat_action_testing;

namespace {

// A script that waits a few frames (time to put combatants in), runs `act` and then the probe
// "next"; each run starts it anew in the same world.
struct interface_world : action_world {
    message* M = G::get(&G::MESSAGE);
    interface_world() { G::get(&G::NUI)->cur_group = "game"; }

    ACT act(const char* kind) { return rec(this->kind(kind)); }
    void start_waiting(const ACT& a) {
        ACT wait = rec(kind("CA_wait"));
        wait.FLT1 = 0.05f;
        action_probe::starts().clear();
        start({make_phase({wait, a, rec(probe("next"))})});
    }
    // Steps until the probe starts; true when it did within a second.
    bool went_on() {
        for (int i = 0; i < 60 && action_probe::starts().empty(); ++i) step();
        return action_probe::starts().size() == 1;
    }
    bool window_on() const { return M->GO && M->GO->activeSelf(); }
};

message_window window(const std::string& name, bool important = false) {
    message_window w;
    w.name = name;
    w.important = important;
    return w;
}

}  // namespace

TEST(InterfaceActions, AMessageFollowsNobodyTheHeroOrTheFirstLivingCombatantOfTheName) {
    message_window say = window("say");
    struct row {
        const char* STR1;
        bool shown;
        const char* follows;  // "", "hero", or the combatant it stands beside
    };
    const row rows[] = {
        {"", true, ""},
        {"hero", true, "hero"},
        {"twin", true, "twin_alive"},       // the dead twin first in the list is passed over
        {"no_life", true, "npc_no_life"},       // a combatant without a life property counts as alive
        {"dead", false, ""},                // an enemy already killed: nothing shown, the script goes on
        {"nobody", false, ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.STR1);
        interface_world w;
        ACT a = w.act("CA_message_preset");
        a.MW1 = &say;
        a.STR1 = r.STR1;
        a.STR2 = "$hello";
        w.start_waiting(a);
        w.add_npc("dead", 0);
        w.add_npc("twin", 0)->gameObject()->name = "twin_dead";
        w.add_npc("twin", 2)->gameObject()->name = "twin_alive";
        w.add_npc("no_life", 2)->OBJ->life_prop_ID = nullptr;
        w.add_npc("no_life_twin", 2);
        EXPECT_TRUE(w.went_on());
        EXPECT_EQ(w.window_on(), r.shown);
        if (!r.shown) continue;
        EXPECT_EQ(w.M->current, &say);
        const std::string follows = r.follows;
        if (follows.empty()) {
            EXPECT_EQ(w.M->followTR.get(), nullptr);
        } else if (follows == "hero") {
            ASSERT_TRUE(w.hero->OBJ && w.hero->OBJ->aiming_point);
            EXPECT_EQ(w.M->followTR.get(), w.hero->OBJ->aiming_point.get());
            // The window keeps beside him while he rides on.
            w.step(30);
            EXPECT_EQ(w.M->followTR.get(), w.hero->OBJ->aiming_point.get());
        } else {
            ASSERT_NE(w.M->followTR.get(), nullptr);
            EXPECT_EQ(w.M->followTR->gameObject()->name, follows);
        }
    }
}

TEST(InterfaceActions, HidingTakesTheNamedWindowOnlyAndSparesAnImportantOneWhenAsked) {
    message_window shown = window("shown");
    message_window urgent = window("urgent", true);
    message_window other = window("other");
    struct row {
        const char* what;
        message_window* on_screen;
        message_window* MW1;
        bool BOOL1;
        bool hidden;
    };
    const row rows[] = {
        {"the named window", &shown, &shown, false, true},
        {"a different window is left alone", &shown, &other, false, false},
        {"no window named hides whatever is shown", &urgent, nullptr, false, true},
        {"BOOL1 keeps an important window", &urgent, nullptr, true, false},
        {"BOOL1 still hides a common one", &shown, nullptr, true, true},
        {"a named important window goes too", &urgent, &urgent, true, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        interface_world w;
        w.M->show(r.on_screen);
        ASSERT_TRUE(w.window_on());
        ACT a = w.act("CA_message_hide");
        a.MW1 = r.MW1;
        a.BOOL1 = r.BOOL1;
        w.start_waiting(a);
        EXPECT_TRUE(w.went_on());
        EXPECT_EQ(w.window_on(), !r.hidden);
    }
}

TEST(InterfaceActions, TheGroupTheGuideAndTheHoldableButtonsTakeTheirSlots) {
    interface_world w;
    nui_game* hud = G::get(&G::NUIgame);
    ASSERT_NE(hud, nullptr);
    ASSERT_FALSE(hud->is_holded());
    // Frozen by one step, released by a later one: the way a script takes the steering away.
    ACT freeze = w.act("CA_set_holdable_gui");
    freeze.BOOL1 = false;
    w.start_waiting(freeze);
    EXPECT_TRUE(w.went_on());
    EXPECT_TRUE(hud->is_holded());
    ACT release = w.act("CA_set_holdable_gui");
    release.BOOL1 = true;
    w.start_waiting(release);
    EXPECT_TRUE(w.went_on());
    EXPECT_FALSE(hud->is_holded());

    nui_control_manual* guide = G::get(&G::NUIcontroller)->CONTROL_MANUAL.get();
    ASSERT_NE(guide, nullptr);
    ACT lesson = w.act("CA_control_manual");
    lesson.ncm_mode = nui_control_manual::_MODE::backwheel;
    w.start_waiting(lesson);
    EXPECT_TRUE(w.went_on());
    EXPECT_TRUE(guide->gameObject()->activeSelf());
    EXPECT_EQ(guide->MODE, nui_control_manual::_MODE::backwheel);

    ACT group = w.act("CA_nui_show_group");
    group.STR1 = "skip_cutscene";
    w.start_waiting(group);
    EXPECT_TRUE(w.went_on());
    EXPECT_EQ(G::get(&G::NUI)->cur_group, "skip_cutscene");
}
