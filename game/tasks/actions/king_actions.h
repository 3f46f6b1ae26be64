#pragma once
// The actions that drive the king boss of a combat, addressed by his record's name (STR1): start
// or stop his running, make him stamp at his stamping distance for a while, and make him leap or
// swing his sword once. The other combatants keep their hold or fighting distances meanwhile.
// The leap and the sword blow end when the king, done with his attack, asks for the next action.
#include "game/tasks/combat_actions.h"

// BOOL1 true: the first living king named STR1 runs (clip "run"); false: he slows to a stand
// (clip "stop_running"). The script goes on at once, found or not.
class CA_king_start_move : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
};

// The king STR1 stamps behind the hero until he has spent FLT1 seconds within 1 of his stamping
// spot (the combat's timer holds the time left); the way there does not count.
class CA_king_attack_steps : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
    const char* npc_operation() const override { return "king_attack_steps"; }
};

// The king STR1 leaps at the hero once; no time-out: he leaps once he is in place.
class CA_king_attack_jump : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
    const char* npc_operation() const override { return "king_attack_jump"; }
};

// The king STR1 swings his sword once, sending a road crack along the road.
class CA_king_attack_sword : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
    const char* npc_operation() const override { return "king_attack_sword"; }
};
