#pragma once
// The actions that bring combatants into the current combat, hold them back, send them away and
// give them a death message. They address a combatant by its record's name (STR1, STR3 for the
// death message) and act through the combatant base's operations only, so any enemy kind fits.
// The two entries and the leave wait in their per-frame step; the others act in their start and
// move the script on there.
#include <string>

#include "game/tasks/combat_actions.h"

// Moving the others: every record of the combat, in order, keeps its place beside the hero (its
// waiting distance when held in front, else its fighting distance); leaving ones are not pulled
// away. With `attack`, the records named `attacker` run that operation instead of following.
void move_others(task_combat& C, void (npc::*attack)() = nullptr, const std::string& attacker = {});
// Every combatant within 1 of its place beside the hero (ends included): its hold distance when
// held ahead, else its fighting distance. A leaving one counts by the same rule, so whatever waits
// on it waits until every leaver is gone from the fight. With no combatants it holds.
bool combatants_in_place(const task_combat& C, float hero_x);

// Brings a combatant of the template GO1 in from ahead of the hero as the record STR1, with INT1
// as its life, and waits until every living record of that name has come back to its fighting
// distance (within 2 past it). BOOL1 lets the script go on at once. A template without a
// combatant makes no record and the script goes on.
class CA_add_front : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    bool makes_record() const override { return true; }
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.GO1 ? "" : "GO1"; }
};

// The same from behind the hero: the combatant enters only once the road builder has 12 road
// parts or fewer left to lay on this section (so that it drives onto road that is there), and the
// wait ends when every living record of the name has caught up to within 2 of its distance.
class CA_add_back : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    bool makes_record() const override { return true; }
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.GO1 ? "" : "GO1"; }
};

// Sends the first living combatant named STR1 away ahead (a puff of dirt where it stands) and
// waits until every leaving combatant has switched itself off; BOOL1 lets the script go on at
// once while it leaves.
class CA_remove_front : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
};

// Switches the first combatant named STR1 off where it stands.
class CA_remove_immediately : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
};

// Holds the first record named STR1 back at its waiting distance, or with BOOL1 lets it come
// back to its fighting distance.
class CA_hold_front : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
};

// Gives the first living combatant named STR3 the message window MW1 to show when it dies, said
// by STR1 ("" nobody, "hero", or a record's name) with the text STR2.
class CA_add_death_msg : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    // The speaker is a record too, unless it is nobody or the hero.
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.MW1 ? "" : "MW1"; }
};
