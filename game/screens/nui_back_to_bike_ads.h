#pragma once
// The second-chance offer after a crash; for now what it asks of the running tasks. While it is
// shown during a race (the held task named "racing") the ride's time stands still, and hiding it
// then lets time run again; the offer's own screen comes with the special screens.
#include "engine/core/Behaviour.h"

class nui_back_to_bike_ads : public eng::Behaviour {
public:
    template <class V> void fields(V&) {}

    // Whether the held task is the race (its copy is named "racing").
    static bool holded_task_is_racing();

    void update() override;
    void onDisable() override;
};
