/*
 * Lowers the global time scale a step each frame while the hero's ragdoll object is active and a
 * task is strict; it never raises the scale again.
 */
#include "game/screens/nui_back_to_bike_timescale.h"

#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/tasks/task_controller.h"

bool nui_back_to_bike_timescale::strict_task_running() {
    task_controller* TASK = G::get(&G::TASK);
    if (!TASK) return false;
    return (TASK->active_task && TASK->active_task->strict_start_end) ||
           (TASK->holded_task && TASK->holded_task->strict_start_end);
}

bool nui_back_to_bike_timescale::hero_lies() {
    const player* pl = G::get(&G::PL);
    const biker* hero = pl ? pl->bikerS.get() : nullptr;
    const bikerRB* rb = hero ? hero->RBS.get() : nullptr;
    return rb && rb->GO && rb->GO->activeSelf();
}

void nui_back_to_bike_timescale::update() {
    if (!hero_lies() || !strict_task_running()) return;
    // Unscaled time keeps the ramp even: a scaled delta would shrink along with the scale and
    // never quite reach 0. A frame of 0.02 s takes off 0.08.
    const float scale = eng::Time::timeScale() - ramp_per_second * eng::Time::unscaledDeltaTime();
    eng::Time::setTimeScale(eng::math::clamp(scale, 0.0f, 1.0f));
}

ENG_KIND(nui_back_to_bike_timescale)
