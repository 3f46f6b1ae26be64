#include "game/story/s_event_race.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/story/s_event_place.h"
#include "game/tasks/g_event.h"
#include "game/story/s_event_type.h"
#include "game/story/s_npc.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/task.h"
#include "game/tasks/task_controller.h"

void s_event_race::special_start_event() {
    task_controller* TASK = G::get(&G::TASK);
    if (!TASK) return;
    if (!race_task) {
        eng::Log::warning("race event " + name + ": no race task");
        return;
    }
    TASK->start_holded_task(race_task);
}

ENG_KIND(s_event_race)

// Least form until races are generated: the race keeps its authored content.
void s_event_race::generate_race() {}
