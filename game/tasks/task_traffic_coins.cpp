#include "game/tasks/task_traffic_coins.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/traffic_coins_step.h"
#include "game/world/road_builder.h"

void task_traffic_coins::start_task() { coin_culldown = 2; }

void task_traffic_coins::build_road_task() {
    G* g = G::AME;
    road_builder* B = G::get(&G::BLD);
    if (!g || !B) return;
    // The run ends with its road section, so the next task point starts the next road task.
    if (B->on_road <= 0) {
        if (task_controller* TASK = G::get(&G::TASK)) TASK->finish_active_task(false);
        return;
    }
    if (!(g->camT && B->build_road_from > g->camT->position().x + 30)) return;
    traffic_coins_step::place(coin_culldown, hide_coins);
}

ENG_KIND(task_traffic_coins)
