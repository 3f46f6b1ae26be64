/*
 * Runs an obstacle section by handing its settings and countdowns to the shared placement step for
 * each new road part, and finishes the active slot once the section is used up. The countdowns
 * live in this task between parts.
 */
#include "game/tasks/task_build_road_obstacles.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/tasks/road_obstacle_step.h"
#include "game/tasks/task_controller.h"
#include "game/world/road_builder.h"

void task_build_road_obstacles::start_task() {
    cone_culldown = 2;
    coin_culldown = 3;
}

void task_build_road_obstacles::build_road_task() {
    road_builder* B = G::get(&G::BLD);
    if (!B) return;
    // The run ends with its road section.
    if (B->on_road < 1) {
        // Finishing comes before any placement, so the part that ends the section gets no item.
        if (task_controller* TASK = G::get(&G::TASK)) TASK->finish_active_task(false);
        return;
    }
    place_items();
}

void task_build_road_obstacles::place_items() {
    road_obstacle_rules rules;
    rules.x_offset = x_offset;
    rules.cones_spacing = cones_spacing;
    rules.cones_count_from = cones_count_from;
    rules.cones_count_to = cones_count_to;
    rules.spacing = spacing;
    rules.hide_coins = hide_coins;
    rules.hide_tramplins = hide_tramplins;
    rules.hide_asphalt_paver = hide_asphalt_paver;
    // The values stand in the struct's member order. The step works on this local copy, so each
    // one must be written back below or its progress is lost before the next part.
    road_obstacle_countdowns s{cur_spacing, cone_culldown, cone_zoff, coin_culldown, cones_count};
    road_obstacle_step::place(rules, s);
    cur_spacing = s.spacing;
    cone_culldown = s.cone;
    cone_zoff = s.cone_zoff;
    coin_culldown = s.coin;
    cones_count = s.cones_count;
}

ENG_KIND(task_build_road_obstacles)
