#include "game/screens/nui_back_to_bike_ads.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/tasks/task_controller.h"

bool nui_back_to_bike_ads::holded_task_is_racing() {
    task_controller* TASK = G::get(&G::TASK);
    return TASK && TASK->holded_task && TASK->holded_task->name == "racing";
}

ENG_KIND(nui_back_to_bike_ads)
