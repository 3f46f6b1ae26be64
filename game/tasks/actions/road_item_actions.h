#pragma once
// The actions that put item boxes into play during a combat.
#include "game/tasks/combat_actions.h"

// Gives the first living combatant named STR1 an item box of the template GO1 to carry (an enemy
// biker takes it onto his bike; a jeep onto its roof); the script goes on at once, with or
// without such a combatant. Laying a box on the road for the hero (STR1 empty, "if_gun_need" or
// "if_no_bomb") is not built yet: such a record only moves on.
class CA_add_item : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    bool addresses_record() const override { return true; }
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.GO1 ? "" : "GO1"; }
};
