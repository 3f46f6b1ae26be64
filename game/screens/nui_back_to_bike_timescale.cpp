#include "game/screens/nui_back_to_bike_timescale.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/tasks/task_controller.h"

bool nui_back_to_bike_timescale::strict_task_running() {
    task_controller* TASK = G::get(&G::TASK);
    if (!TASK) return false;
    return (TASK->active_task && TASK->active_task->strict_start_end) ||
           (TASK->holded_task && TASK->holded_task->strict_start_end);
}

ENG_KIND(nui_back_to_bike_timescale)
