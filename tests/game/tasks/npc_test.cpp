// The combatant base: its enable and disable steps (the player's list, the bike, the record
// queued for removal) and the death message that lets the script go on.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/broken_bike.h"
#include "game/player/effects.h"
#include "game/player/player.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/world/obj.h"
#include "game/core/property.h"
#include "tests/game/tasks/combat_world.h"

using eng::Vec3;
using task_testing::combat_world;

namespace {

// Each test builds its own world from this and sets the state up by hand: riders first or a combat
// first, then records joining the two by name. Nothing is entered in a combat's NPCS unless
// record() is called.
struct npc_ride : combat_world {
    // An enemy rider on his bike `ahead` of the hero, with a recording combatant on his object.
    npc_recorder* add_rider(float ahead) {
        eng::GameObject* copy = world.instantiate(content.findTemplate("biker_nomad"));
        biker* b = copy->getComponent<biker>();
        b->BIKE_prefab = content.findTemplate("bike_dune");
        b->OBJ->ene = true;
        // The bike is expected to exist after this one frame, so the template and the enemy flag
        // have to be set before it.
        step();
        EXPECT_TRUE(b->BIKE);
        b->BIKE->transform()->setPosition(bike_pos() + Vec3{ahead, 0, 0});
        step(2);
        // Added only once the bike is there and placed. BIKER and OBJ are filled in after
        // addComponent returns, so whatever runs inside that call sees them still unset.
        npc_recorder* n = copy->addComponent<npc_recorder>();
        n->BIKER = b;
        n->OBJ = b->OBJ;
        return n;
    }
    // A running combat whose one action waits.
    task_combat* running_combat() {
        task_combat* C = combat("fight");
        add(phase(C), make<CA_test_wait>("wait"));
        TASK->start_task("fight");
        // Callers get the combat the controller is running, which is the one whose NPCS and
        // next_action_request the tests look at.
        return active();
    }
    // Appends without looking for duplicates, so one combatant can stand under two names, as the
    // queue test needs.
    static void record(task_combat* C, const std::string& name, npc* n) {
        task_combat::_npc rec;
        rec.name = name;
        rec.NPC = n;
        C->NPCS.push_back(rec);
    }
    bool listed(npc* n) const {
        return std::any_of(PL->npcs.begin(), PL->npcs.end(), [&](const eng::Ref<npc>& r) { return r.get() == n; });
    }
    // The message window when it shows `window`, or null.
    message* showing(const message_window* window) const {
        message* M = G::get(&G::MESSAGE);
        // Null can mean no message, another window or a hidden one. A window that was shown and
        // then switched off therefore counts as not showing, even if it is still current.
        return M && M->current == window && M->GO && M->GO->activeSelf() ? M : nullptr;
    }
};

}  // namespace

TEST(Combatant, DisablingLeavesThePlayersListAndSwitchesTheBikeOffBurstingItOnlyWhenDead) {
    for (bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "dead" : "alive, pulled away");
        npc_ride r;
        npc_recorder* n = r.add_rider(10);
        bike* B = n->BIKER->BIKE.get();
        broken_bike* wreck = r.g->EF->BB.get();
        ASSERT_TRUE(wreck && wreck->GO);
        EXPECT_TRUE(r.listed(n)) << "the enable step lists it";
        // Zeroing the count is all that separates the two passes. No frame is stepped before the
        // disable, so the wreck's state afterwards comes from the disable step itself.
        if (dead) n->OBJ->life_prop_ID->count = 0;
        EXPECT_EQ(n->alive(), !dead);
        n->setEnabled(false);
        EXPECT_FALSE(r.listed(n));
        EXPECT_FALSE(B->gameObject()->activeSelf());
        EXPECT_EQ(wreck->GO->activeSelf(), dead) << "the wreck";
        EXPECT_EQ(n->calls, std::vector<std::string>{"off"}) << "the kind's clean-up";
    }
}

TEST(Combatant, DisablingQueuesOnlyItsFirstRecordAndNothingOutsideACombat) {
    npc_ride r;
    eng::GameObject* go = r.world.createObject("plain");
    npc_recorder* n = go->addComponent<npc_recorder>();
    n->setEnabled(false);  // no combat runs: only the list changes
    EXPECT_FALSE(r.listed(n));
    n->setEnabled(true);
    // Enabling a combatant that is already enabled must not list it twice, hence the count of
    // exactly 1 below.
    n->setEnabled(true);
    EXPECT_EQ(std::count_if(r.PL->npcs.begin(), r.PL->npcs.end(), [&](const eng::Ref<npc>& x) { return x.get() == n; }), 1)
        << "listed again, once";

    task_combat* C = r.running_combat();
    npc_recorder* other = r.world.createObject("other")->addComponent<npc_recorder>();
    // An unrelated record goes in front, so the lookup has to match the combatant and cannot just
    // take index 0.
    r.record(C, "other", other);
    r.record(C, "first", n);
    r.record(C, "second", n);
    n->setEnabled(false);
    ASSERT_EQ(C->NPCS_to_remove.size(), 1u);
    EXPECT_EQ(C->NPCS_to_remove[0].name, "first");
    // The disable only queues the record; this frame takes it out. Three records less "first"
    // leave "other" at 0 and "second" at 1.
    r.step();
    ASSERT_EQ(C->NPCS.size(), 2u);
    EXPECT_EQ(C->NPCS[1].name, "second") << "the other record of the same combatant stays";
}

TEST(Combatant, TheDeathMessageFollowsItsSpeakerAndAlwaysLetsTheScriptGoOn) {
    struct row {
        const char* speaker;
        bool shown;
        const char* follows;  // what the window follows: "*aim" the hero's aim point, "" nothing, else the ally
    };
    // The last two rows fail differently: "dead_ally" has a record but no life, while "nobody" has
    // no record at all. Neither shows a window, yet both must still release the script.
    for (const row& c : {row{"hero", true, "*aim"}, row{"", true, ""}, row{"ally", true, "ally"},
                         row{"dead_ally", false, ""}, row{"nobody", false, ""}}) {
        SCOPED_TRACE(std::string("speaker \"") + c.speaker + "\"");
        npc_ride r;
        // Each add_rider steps three frames, so nine pass before the message is sent. The waiting
        // action has to hold the combat open for that long.
        task_combat* C = r.running_combat();
        npc_recorder* dying = r.add_rider(10);
        npc_recorder* ally = r.add_rider(14);
        npc_recorder* dead_ally = r.add_rider(18);
        dead_ally->OBJ->life_prop_ID->count = 0;
        r.record(C, "ally", ally);
        r.record(C, "dead_ally", dead_ally);
        message_window* window = r.make<message_window>(std::string("death_") + c.speaker);
        dying->DeathMW = window;
        dying->DeathNPC = c.speaker;
        // The leading "$" is not part of what the window shows: the text is expected to read
        // "aaargh".
        dying->DeathSAY = "$aaargh";

        dying->SentDeathMsg();
        message* M = r.showing(window);
        ASSERT_EQ(M != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(M->TXT->text, "aaargh");
            const std::string follows = c.follows;
            const eng::Transform* target = follows == "*aim" ? r.hero->OBJ->aiming_point.get()
                                           : follows.empty() ? nullptr
                                                             : ally->OBJ->transform();
            EXPECT_EQ(M->followTR.get(), target);
        }
        EXPECT_TRUE(C->next_action_request) << "the script goes on";
        EXPECT_EQ(dying->DeathMW, nullptr);
        EXPECT_TRUE(dying->DeathNPC.empty() && dying->DeathSAY.empty());

        // A second call finds no window and does nothing.
        C->next_action_request = false;
        // With the window hidden and the request flag lowered, either one coming back could only
        // be the second call's doing.
        if (message* shown = G::get(&G::MESSAGE)) shown->GO->setActive(false);
        dying->SentDeathMsg();
        EXPECT_EQ(r.showing(window), nullptr);
        EXPECT_FALSE(C->next_action_request);
    }
}

TEST(Combatant, ReEnablingClearsADeathMessageThatWasNeverShown) {
    npc_ride r;
    npc_recorder* n = r.world.createObject("foe")->addComponent<npc_recorder>();
    n->DeathMW = r.make<message_window>("never");
    n->DeathNPC = "hero";
    n->DeathSAY = "later";
    n->setEnabled(false);
    // The window was the last asset made, so assets.back() is still the one assigned above.
    EXPECT_EQ(n->DeathMW, r.assets.back().get()) << "the disable step keeps it";
    n->setEnabled(true);
    EXPECT_EQ(n->DeathMW, nullptr);
    EXPECT_TRUE(n->DeathNPC.empty() && n->DeathSAY.empty());
}
