#include "game/screens/nui_back_to_bike_ads.h"

#include "engine/content/Registration.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/tasks/task_controller.h"

bool nui_back_to_bike_ads::holded_task_is_racing() {
    task_controller* TASK = G::get(&G::TASK);
    return TASK && TASK->holded_task && TASK->holded_task->name == "racing";
}

// The racers do not wait for a hero who thinks it over: the race stands still instead.
void nui_back_to_bike_ads::update() {
    if (holded_task_is_racing()) eng::Time::setTimeScale(0);
}

void nui_back_to_bike_ads::onDisable() {
    if (holded_task_is_racing()) eng::Time::setTimeScale(1);
}

ENG_KIND(nui_back_to_bike_ads)
