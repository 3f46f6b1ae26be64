#pragma once
// The waiting actions: they pace the current combat. None requests the next action when it
// starts; each frame step keeps the combatants at their places and requests the next action once
// its condition holds. The road-part counter they read is the combat's on_road_counter, which the
// road builder raises after each new road part once the ride has started.
#include "game/tasks/combat_actions.h"

// Waits FLT1 seconds of scaled time (the combat's timer runs down; below 0 the wait ends).
class CA_wait : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
};

// Waits until every combatant, none of them leaving, has stood within 1 of its place beside the
// hero (its hold distance when held, else its fighting distance) for more than 0.25 s on end.
class CA_wait_ene_posfit : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
};

// Waits for the start of the ride (the road builder's GAME_START).
class CA_wait_game_start : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
};

// Waits until more than INT1 road parts are counted; with BOOL1 the count starts again from 0.
class CA_wait_on_road_counter : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    bool waits_for_road_parts() const override { return true; }
};

// Sets the road-part count to INT1.
class CA_set_on_road_counter : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};
