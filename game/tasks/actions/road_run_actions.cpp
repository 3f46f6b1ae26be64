#include "game/tasks/actions/road_run_actions.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list
#include "game/tasks/road_obstacle_step.h"
#include "game/tasks/traffic_coins_step.h"
#include "game/world/road_builder.h"

namespace {
task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }

// The scratch values hold whole numbers as reals.
int whole(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace

// ---- obstacle run: helper_f1 spacing, helper_f2 cones, helper_f3 drift, helper_f4 coins

void CA_sub_build_road_obstacles::action_start(ACT_t& /*ACT*/) {
    task_combat* C = current();
    if (!C) return;
    C->helper_f1 = 1;
    C->helper_f2 = 0;
    C->helper_f3 = 0;
    C->helper_f4 = 0;
    C->on_road_counter = 0;
}

void CA_sub_build_road_obstacles::action_update(ACT_t& /*ACT*/) {
    if (task_combat* C = current()) C->follow_step();
}

void CA_sub_build_road_obstacles::action_on_build_road(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    const road_obstacle_rules rules;  // the defaults are the combat's fixed rules
    road_obstacle_countdowns s{whole(C->helper_f1), whole(C->helper_f2), C->helper_f3, whole(C->helper_f4), 7};
    road_obstacle_step::place(rules, s);
    C->helper_f1 = static_cast<float>(s.spacing);
    C->helper_f2 = static_cast<float>(s.cone);
    C->helper_f3 = s.cone_zoff;
    C->helper_f4 = static_cast<float>(s.coin);
    road_builder* B = G::get(&G::BLD);
    if (C->on_road_counter > ACT.INT1) {
        C->next_action();
        if (B) B->on_road = 0;  // the section ends at the next part unless the road is held
    } else if (B) {
        B->on_road = 10;  // the section goes on while the run does
    }
}

// ---- traffic run: helper_f1 coins

void CA_sub_traffic_coins_loot::action_start(ACT_t& /*ACT*/) {
    task_combat* C = current();
    if (!C) return;
    C->helper_f1 = 1;
    C->on_road_counter = 2;
}

void CA_sub_traffic_coins_loot::action_update(ACT_t& /*ACT*/) {
    if (task_combat* C = current()) C->follow_step();
}

void CA_sub_traffic_coins_loot::action_on_build_road(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    int coins = whole(C->helper_f1);
    traffic_coins_step::place(coins, false);
    C->helper_f1 = static_cast<float>(coins);
    if (C->on_road_counter > ACT.INT1) C->next_action();
}

ENG_KIND(CA_sub_build_road_obstacles)
ENG_KIND(CA_sub_traffic_coins_loot)
