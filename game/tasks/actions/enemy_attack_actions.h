#pragma once
// The actions that make one named combatant of the current combat act: the enemy biker's gun
// attack, bomb attack and item drop, the jeep's ram and the hostage put into the jeep's cage. The
// attacks and the drop only set the combat's attack counters and then call the combatant's
// operation every frame (the others keep their places); the combatant itself asks for the next
// action when it is done. A combatant missing or dead at the start lets the script go on at once.
#include <cstddef>
#include <vector>

#include "game/tasks/combat_actions.h"

// The entry of a hardness list for the level `level`: level 1 is the first entry, a level past
// the end the last (hardest) one, and a level below 1 the first. Only for a list with entries.
size_t hardness_index(int level, const std::vector<float>& list);

// The first living jeep named STR1 takes a hostage rider of the template GO1 into its cage.
class CA_jeep_add_host : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.GO1 ? "" : "GO1"; }
};

// The jeep STR1 rams the hero once, whatever the counters held before. A jeep that dies during
// the ram does not end the action: its death message does, or the asset's
// update_noene_str1_next once its record has gone.
class CA_jeep_ram_attack : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
    const char* npc_operation() const override { return "jeep_ram_attack"; }
};

// The biker STR1 throws INT2 bombs back at the hero, each lit for the player's
// biker_bomb_attack_culldowns entry of level INT1 before the throw; the biker ends the action
// once they have all gone off. An empty list keeps the combat's cool-down as it was.
class CA_biker_bomb_attack : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
    const char* npc_operation() const override { return "biker_bomb_attack"; }
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.INT2 > 0 ? "" : "INT2"; }
};

// The biker STR1 aims his gun back at the hero and fires INT2 shots, each after 2.3 s of aiming;
// the HUD gauge that judges them swings at the player's biker_gun_attack_hardness entry of level
// INT1 (an empty list keeps its speed). The rider ends the action after the last shot.
class CA_biker_gun_attack : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
    const char* npc_operation() const override { return "biker_gun_attack"; }
};

// The carrier STR1 (a biker with an item box, or a jeep) throws its item onto the road and ends
// the action then. A biker without a box lets the script go on at once.
class CA_biker_drop_item : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
    const char* npc_operation() const override { return "drop_item"; }
};
