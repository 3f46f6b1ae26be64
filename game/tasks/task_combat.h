#pragma once
// A scripted combat task; for now only its kind (the combat engine comes later).
#include "game/tasks/task.h"

class task_combat : public task {
public:
    bool ignore_hero_nitro_wait_list = false;
    template <class V> void fields(V& v) {
        task::fields(v);
        v("ignore_hero_nitro_wait_list", ignore_hero_nitro_wait_list);
    }
    task_combat* get_task_combat() override { return this; }
};
