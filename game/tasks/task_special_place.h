#pragma once
// A task that leads the hero into a special place (a tavern, a garage). For now only whether the
// entrance into the place has begun, which turns the sky backdrop to the place's own yaw; the
// entrance itself and the place's steps come with the special places.
#include "game/tasks/task.h"

class task_special_place : public task {
public:
    bool in_place = false;  // the entrance into the place has begun

    template <class V> void fields(V& v) {
        task::fields(v);
        v("in_place", in_place);
    }
    task_special_place* get_task_special_place() override { return this; }
};
