#include "game/tasks/task_traffic_coins.h"

#include "engine/content/Registration.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/tasks/task_controller.h"
#include "game/world/road_builder.h"
#include "game/world/theme.h"
#include "game/world/theme_controller.h"

void task_traffic_coins::build_road_task() {
    // The run ends with its road section, so the next task point starts the next road task.
    road_builder* BLD = G::get(&G::BLD);
    if (BLD && BLD->on_road <= 0) {
        if (task_controller* TASK = G::get(&G::TASK)) TASK->finish_active_task(false);
        return;
    }
    lay_traffic(coin_culldown);
}

void task_traffic_coins::lay_traffic(float coin_cooldown) {
    G* g = G::AME;
    road_builder* BLD = G::get(&G::BLD);
    theme_controller* TC = G::get(&G::THEME);
    if (!g || !BLD || !TC || BLD->on_road <= 0) return;
    if (eng::Transform* camT = g->camT.get(); camT && BLD->build_road_from <= camT->position().x + 30) return;
    if (debug* DBG = G::get(&G::DBG); DBG && DBG->disable_traffic) return;
    theme* th = TC->cur_theme();
    if (!th || th->traffic.empty()) return;
    if (coin_cooldown < 0 && th->coins_enabled) return;
    if (!th->get_traffic()) return;
    eng::GameObject* c = th->cur_traffic_go.get();
    if (!c) return;
    const float x = eng::Random::range(BLD->build_road_from + 1, BLD->build_road_to - 1);
    c->transform()->setPosition(g->line_pos(x));
    // Off and on again, so that the car sets itself up where it now stands.
    c->setActive(false);
    c->setActive(true);
}

ENG_KIND(task_traffic_coins)
