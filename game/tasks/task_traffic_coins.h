#pragma once
// The traffic road task: after each road part of its section it puts the next free car of the
// theme's traffic ring on the part just built, and it ends with the section. (Its coin lines come
// with the tasks themselves.)
#include "game/tasks/task.h"

class task_traffic_coins : public task {
public:
    float coin_culldown = 0;  // traffic waits while this is below 0 on a theme with coins

    template <class V> void fields(V& v) {
        task::fields(v);
        v("coin_culldown", coin_culldown);
    }

    void build_road_task() override;
    // Puts one car of the current theme's traffic ring on the road builder's last part, when the
    // section runs, the part lies over 30 units ahead of the camera and traffic is on.
    static void lay_traffic(float coin_cooldown);
};
