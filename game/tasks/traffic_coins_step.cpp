#include "game/tasks/traffic_coins_step.h"

#include "engine/core/GameObject.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/tasks/road_tally.h"
#include "game/world/road_builder.h"
#include "game/world/theme.h"
#include "game/world/theme_controller.h"

namespace traffic_coins_step {

void place(int& C, bool hide_coins) {
    G* g = G::AME;
    road_builder* B = G::get(&G::BLD);
    theme_controller* TC = G::get(&G::THEME);
    if (!g || !B) return;
    debug* DBG = G::get(&G::DBG);
    theme* th = TC ? TC->cur_theme() : nullptr;
    const bool coins = !th || th->coins_enabled;

    // A car, unless a coin line is due on a theme with coins: a part never gets both.
    if (!(DBG && DBG->disable_traffic) && th && !th->traffic.empty() && (C >= 0 || !coins) && th->get_traffic()) {
        if (eng::GameObject* car = th->cur_traffic_go.get()) {
            const float x = eng::Random::range(B->build_road_from + 1, B->build_road_to - 1);
            car->transform()->setPosition(g->line_pos(x));
            // Off and on again: switching it on makes the car take its lane and roof box and drive.
            car->setActive(false);
            car->setActive(true);
            road_tally::count_at(road_tally::car, x);
        }
    }

    if (!coins || (DBG && DBG->disable_coins) || hide_coins) return;
    if (C >= 0) {
        --C;
        return;
    }
    const float L = static_cast<float>(2 * eng::Random::range(0, 4) - 3);
    for (int i = 0; i < 10; ++i) {
        const eng::Vec3 p = g->line_pos(B->build_road_from + static_cast<float>(i)) + eng::Vec3{0, 0, L};
        // The whole line is dropped beside a downhill stretch.
        if (i == 0 && B->hilldown_start < p.x + 11 && p.x - 11 < B->hilldown_end) {
            C = 1;
            return;
        }
        if (i == 0) road_tally::count_at(road_tally::coin_line, p.x);
        B->add_coin(p);
        C = eng::Random::range(2, 4);
    }
}

}  // namespace traffic_coins_step
