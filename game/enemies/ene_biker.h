#pragma once
// An enemy rider on his own motorbike. The bike drives itself on its autopilot (road and lane);
// the combatant steers nothing: it works the bike's target speed, its start flag and its two
// buttons so that the rider keeps a chosen distance from the hero, pulls away to leave and
// catches up when left behind. It attacks only while the hero rides and the rider stands at the
// attack distance: it aims a gun back at the hero (the rider's enemy aiming fires the shots and
// the HUD gauge judges them) or lights bombs and lobs them onto the hero's lane. It can carry an
// item box and throw it onto the road. Every frame it seats a knocked-off rider again while he
// lives, and clears a dead one away once he is out of view.
#include <span>
#include <string_view>

#include "game/enemies/npc.h"

class bike;

class ene_biker : public npc {
public:
    template <class V> void fields(V& v) { npc::fields(v); }

    void prepare_add_front(int life) override;  // enters 55 ahead of the hero
    void prepare_add_back(int life) override;   // enters 20 behind him
    void remove_front() override;
    void follow_mid_dist() override;
    void follow_hold_dist() override;
    void biker_gun_attack() override;
    void biker_bomb_attack() override;
    void add_item(eng::GameObject* GO) override;
    void drop_item() override;
    std::span<const std::string_view> attack_operations() const override;

    // Entry at `dist` from the hero's bike with `life` as maximum and current life.
    void prepare_add(int life, float dist);
    // One frame of keeping the rider `f_dist` ahead of the hero (negative: behind).
    void follow_dist(float f_dist);

    void update() override;

private:
    // Out of the fight: the bike, the ragdoll and the combatant are switched off.
    void switch_off(bike* B);
};
