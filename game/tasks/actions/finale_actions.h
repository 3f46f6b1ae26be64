#pragma once
// The first episode's finale steps. CA_fin1ep drops the hero's bike, twice its size and tumbling,
// onto the king's head: it bounces off while the king plays "ep1end_fin", shrinks back, and 2 s
// after the impact the road shakes and the bike rides on its own again. CA_npc_set_special sets
// a combatant's special mode (the finale plane's attack and pickup).
#include "game/tasks/combat_actions.h"

class biker;
class bike;
class ene_king;

// The combat's timer carries the stage: 0 while the bike falls, from 0.01 on the seconds since the
// impact. Without a record named "king" the bike is given back to the rider and the script goes on.
class CA_fin1ep : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;

    static constexpr float fall_speed = 20;    // units per second, straight down onto the head
    static constexpr float drop_height = 25;   // above the king's root
    static constexpr float hit_above_head = 0.5f;
    static constexpr float settle_time = 2;    // seconds from the impact to the shake

private:
    // The bike rides again: normal size, crashes count, its own motion model on.
    static void give_back(bike& B);
};

// Sets `special` of the first living combatant named STR1 (one without a life counts as living)
// to STR2; the script goes on whether or not one was found.
class CA_npc_set_special : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
};
