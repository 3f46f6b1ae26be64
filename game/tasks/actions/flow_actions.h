#pragma once
// The phase-flow actions: they steer the script of the current combat instead of acting on the
// world. The jumps and the repetition decide and hand over inside their start; the random pool
// runs one entry of the phase's RND_POOL in its own place.
#include "game/tasks/combat_actions.h"

// When the record's condition holds, the phase of index INT2 runs from its first record (an index
// at or past the last phase ends the script); otherwise the next action. A negative index names
// no phase and counts as a condition that does not hold.
class CA_goto_phase : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    // Only the npc conditions read STR1; an empty STR1 addresses no record.
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
};

// The same by the phase name in STR2 (a name that no phase has restarts the current phase).
class CA_goto_phase_name : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
};

// When the record's condition holds, the current phase runs again from its first record.
class CA_repit : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
};

// One entry of the current phase's random pool, drawn afresh at each start, runs with its own
// slots in place of the pool action and ends it as any action ends. With STR1 the pool runs only
// while a combatant of that name lives. Entries of the assets the player lists in
// check_ene_in_rnd_combat_actions leave the pool (of this running combat) once the combatant
// their own STR1 names is dead. A drawn entry that is itself a pool action is never started: it
// takes no time, as an empty entry does (it would draw again in the same instant, without end).
class CA_RND_pool : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
    bool draws_from_pool() const override { return true; }
};
