#pragma once
// A scripted combat task; for now its kind and the lists its results read (the combat engine
// comes later).
#include <string>
#include <vector>

#include "game/tasks/task.h"

class task_combat : public task {
public:
    bool ignore_hero_nitro_wait_list = false;
    // Names of the enemy bikes the hero captured and of the riders seated as passengers in this
    // combat, each once.
    std::vector<std::string> catched_bikes;
    std::vector<std::string> saved_hosts;
    template <class V> void fields(V& v) {
        task::fields(v);
        v("ignore_hero_nitro_wait_list", ignore_hero_nitro_wait_list);
        v("catched_bikes", catched_bikes)("saved_hosts", saved_hosts);
    }
    task_combat* get_task_combat() override { return this; }
};
