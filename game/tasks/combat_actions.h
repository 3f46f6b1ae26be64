#pragma once
// The base of every combat-action kind: a data asset whose kind decides what one step of a combat
// script does. Each operation takes the action record of the step; the combat acted on is always
// the current combat (G::COMBAT). An instant kind acts in action_start and requests the next
// action; a waiting kind keeps its per-frame step until its condition holds.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/EnumNames.h"
#include "game/tasks/task_combat.h"

class item_perk;

class combat_actions : public eng::Asset {
public:
    enum class _print_loc { none = 0, str1 = 1, str2 = 2, str3 = 3 };
    using ACT_t = task_combat::combat_action;

    std::string descript;                 // editor description
    bool update_noene_str1_next = false;  // ends by itself once no record carries its STR1
    _print_loc print_localization = _print_loc::none;  // editor display only
    std::vector<item_perk*> add_perk_in_roll;  // perks a road trip rolls when a combat uses this asset

    template <class V> void fields(V& v) {
        v("descript", descript)("update_noene_str1_next", update_noene_str1_next)
         ("print_localization", print_localization)("add_perk_in_roll", add_perk_in_roll);
    }

    virtual void print_action(ACT_t& /*ACT*/) {}
    // Once, when the record becomes the current action. The base asks for the next action.
    virtual void action_start(ACT_t& ACT);
    // Each update while no request is pending and the wait list is empty. The base keeps every
    // combatant at its waiting or fighting distance.
    virtual void action_update(ACT_t& ACT);
    // After each new road part while no request is pending.
    virtual void action_on_build_road(ACT_t& /*ACT*/) {}
    // Right after action_update: with update_noene_str1_next, the next action once no record of
    // the current combat is named STR1.
    virtual void check_noene_str1_next(ACT_t& ACT);
    virtual void action_end(ACT_t& /*ACT*/) {}
    // When the fight's copy is made ahead of the ride's need: what the record would make as it
    // runs, made now (a kind that copies a template asks the pool for a ready copy).
    virtual void prepare(const ACT_t& /*ACT*/) const {}

    // What --check-content asks of a kind (none of it changes how a script runs).
    // Whether the kind waits for road-part notices (it never ends inside a random pool).
    virtual bool waits_for_road_parts() const { return false; }
    // Whether the kind makes the combat record named by its STR1 (an enemy entry).
    virtual bool makes_record() const { return false; }
    // Whether the record needs a combat record named by its STR1 to exist (the record kinds).
    virtual bool addresses_record(const ACT_t& /*ACT*/) const { return false; }
    // Whether the kind shows the part notice of a road trip (never from a random pool).
    virtual bool is_part_notice() const { return false; }
    // Whether the kind draws an entry from the phase's random pool: such an entry inside the pool
    // would draw again in the same instant, without end.
    virtual bool draws_from_pool() const { return false; }
    // The combatant operation the kind calls each frame on its record (an attack), "" for none.
    virtual const char* npc_operation() const { return ""; }
    // The slot the kind cannot do without when the record leaves it empty, "" when none is missing.
    virtual const char* missing_slot(const ACT_t& /*ACT*/) const { return ""; }
};

template <> struct eng::EnumNames<combat_actions::_print_loc> {
    static std::vector<std::string> names() { return {"none", "str1", "str2", "str3"}; }
};
