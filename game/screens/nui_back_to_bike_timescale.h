#pragma once
// Slows the ride to a standstill while the knocked-off hero lies, when a running task keeps a
// strict start and end; for now the question it asks of the tasks (the per-frame time-scale
// step comes with the special screens).
#include "engine/core/Behaviour.h"

class nui_back_to_bike_timescale : public eng::Behaviour {
public:
    template <class V> void fields(V&) {}

    // Whether the active or the held task has strict_start_end.
    static bool strict_task_running();
};
