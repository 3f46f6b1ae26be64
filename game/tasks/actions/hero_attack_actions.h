#pragma once
// The hero's turns in a combat: a gun shot, a bomb throw and a capture jump. Each keeps the
// combatants at their places and waits until they stand there, the hero rides and the road
// ahead is level at two test points; then it puts the matching aim point on the road ahead of
// the hero, clears the road's obstacles around it and waits until the aim point has switched
// itself off again (the aiming is over, or it found nobody to aim at). The combat's helper_f1
// tells the two waits apart: 0 until the aim point is placed, 1 afterwards.
#include "game/tasks/combat_actions.h"

class aim_point;
class player;

// What the three kinds share: the follow step, the placement and the wait for the aim point.
class hero_attack_action : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;

protected:
    // How far ahead of the hero the aim point goes, and where (ahead of that point) the second
    // height test point lies; the first one is always 6 before it.
    virtual float place_ahead() const = 0;
    virtual float level_test_ahead() const = 0;
    // The player's aim point of this kind.
    virtual aim_point* point_of(player& PL) const = 0;
    // Besides the aim point being off: what else must be over before the turn ends.
    virtual bool rest_is_over(player& /*PL*/) const { return true; }

private:
    // Places the aim point when everything is ready; true once placed.
    bool try_place(task_combat& C, player& PL) const;
};

// The gun: the aim point 30 ahead; the road tested at 24 and 36 ahead.
class CA_pl_gun_attack : public hero_attack_action {
public:
    template <class V> void fields(V& v) { hero_attack_action::fields(v); }

protected:
    float place_ahead() const override { return 30; }
    float level_test_ahead() const override { return 6; }
    aim_point* point_of(player& PL) const override;
};

// The bomb: the aim point 30 ahead; the road tested at 24 and 33 ahead. A hero without a bomb
// skips the turn at once; with one, the turn ends once no bomb (his or an enemy's) is in play.
class CA_pl_bomb_attack : public hero_attack_action {
public:
    template <class V> void fields(V& v) { hero_attack_action::fields(v); }
    void action_start(ACT_t& ACT) override;

protected:
    float place_ahead() const override { return 30; }
    float level_test_ahead() const override { return 3; }
    aim_point* point_of(player& PL) const override;
    bool rest_is_over(player& PL) const override;
};

// The capture jump: the aim point 40 ahead; the road tested at 34 and 43 ahead. The turn ends
// once no capture jump is in flight.
class CA_pl_capture_attack : public hero_attack_action {
public:
    template <class V> void fields(V& v) { hero_attack_action::fields(v); }

protected:
    float place_ahead() const override { return 40; }
    float level_test_ahead() const override { return 3; }
    aim_point* point_of(player& PL) const override;
    bool rest_is_over(player& PL) const override;
};
