#pragma once
// Slows the ride to a standstill while the knocked-off hero lies on the road during a task with a
// strict start and end, so that the task does not run on without him: the time scale falls by 4
// per second of real time and stands at 0 within a quarter of a second. It sits on an object that
// stays on through the whole ride (the offer group's root).
#include "engine/core/Behaviour.h"

class nui_back_to_bike_timescale : public eng::Behaviour {
public:
    static constexpr float ramp_per_second = 4.0f;

    template <class V> void fields(V&) {}

    // Whether the active or the held task has strict_start_end.
    static bool strict_task_running();
    // Whether the hero's ragdoll is out, that is he lies knocked off his bike.
    static bool hero_lies();

    void update() override;
};
