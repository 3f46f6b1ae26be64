#pragma once
// A scripted combat task; for now its kind and its enemy records (the combat engine comes later).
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
    template <class V> void fields(V& v) {
        task::fields(v);
        v("NPCS", NPCS)("ignore_hero_nitro_wait_list", ignore_hero_nitro_wait_list);
    }
    task_combat* get_task_combat() override { return this; }
};
