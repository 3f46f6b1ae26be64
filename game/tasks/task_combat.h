#pragma once
// A scripted combat task. For now its kind, its enemy records, the attack state an enemy gun attack
// runs on with the two calls that attack makes, and the lists its results read (the combat's phases
// and actions come later).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/enemies/npc.h"
#include "game/tasks/task.h"

class task_combat : public task {
public:
    // One enemy of the combat.
    struct _npc {
        std::string name;
        eng::Ref<npc> NPC;
        bool hold_front = false;  // held in front of the hero; blasts leave him be
        template <class V> void fields(V& v) { v("name", name)("NPC", NPC)("hold_front", hold_front); }
    };

    std::vector<_npc> NPCS;
    bool ignore_hero_nitro_wait_list = false;
    // Attack state: a timer in game seconds raised by the aiming enemy, the value at which a shot
    // fires, the shots done and the shots of the attack.
    float attak_culldown = 0;
    float attak_culldown_max = 3.4f;
    int attak_count = 0;
    int attak_count_max = 1;
    // The combat's action timer and the request for its next action, carried out once the
    // player's combat wait list is empty.
    float action_timer = 0;
    bool next_action_requested = false;
    // Names of the enemy bikes the hero captured and of the riders seated as passengers in this
    // combat, each once.
    std::vector<std::string> catched_bikes;
    std::vector<std::string> saved_hosts;
    // Object names of the item boxes the hero took during this combat, in order.
    std::vector<std::string> catched_items;

    template <class V> void fields(V& v) {
        task::fields(v);
        v("NPCS", NPCS)("ignore_hero_nitro_wait_list", ignore_hero_nitro_wait_list)("attak_culldown", attak_culldown)
         ("attak_culldown_max", attak_culldown_max)("attak_count", attak_count)("attak_count_max", attak_count_max)
         ("action_timer", action_timer)("next_action_requested", next_action_requested);
        v("catched_bikes", catched_bikes)("saved_hosts", saved_hosts)("catched_items", catched_items);
    }
    task_combat* get_task_combat() override { return this; }

    void reset_attack() {
        attak_count = 0;
        attak_culldown = 0;
    }
    // Resets the action timer and records (with `request`) that the next action is due.
    void next_action(bool request);
};
