#include "game/tasks/task_build_road_obstacles.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/tasks/task_controller.h"
#include "game/world/road.h"
#include "game/world/road_builder.h"
#include "game/world/theme.h"
#include "game/world/theme_controller.h"

using eng::Quat;
using eng::Random;
using eng::Vec3;

namespace {

// One of the four lanes: -3, -1, 1 or 3 from the centre line.
float random_lane() { return static_cast<float>(2 * Random::range(0, 4) - 3); }

float sign_of(float v) { return v >= 0 ? 1.0f : -1.0f; }

// The point on lane L (an offset along z from the centre line) at x.
Vec3 on_lane(float x, float L) { return G::AME->line_pos(x) + Vec3{0, 0, L}; }

void show(eng::GameObject* go, Vec3 p) {
    go->transform()->setPosition(p);
    go->setActive(true);
}

void show(eng::GameObject* go, Vec3 p, float yaw) {
    go->transform()->setRotation(Quat::euler(0, yaw, 0));
    show(go, p);
}

}  // namespace

void task_build_road_obstacles::start_task() {
    cone_culldown = 2;
    coin_culldown = 3;
}

void task_build_road_obstacles::build_road_task() {
    road_builder* B = G::get(&G::BLD);
    if (!B) return;
    // The run ends with its road section.
    if (B->on_road < 1) {
        if (task_controller* TASK = G::get(&G::TASK)) TASK->finish_active_task(false);
        return;
    }
    place_items();
}

void task_build_road_obstacles::place_items() {
    G* g = G::AME;
    road_builder* B = G::get(&G::BLD);
    pool_controller* P = G::get(&G::POOL);
    if (!g || !B || !P) return;
    const float X0 = B->build_road_from + x_offset;
    if (!(g->camT && X0 > g->camT->position().x + 30)) return;
    if (cur_spacing >= 1) --cur_spacing;

    // A slanted row of cones.
    if (cone_culldown < 0 && cur_spacing <= 0) {
        float L = random_lane();
        cone_zoff = sign_of(-L) * Random::range(1.0f, 2.0f);
        cones_count = Random::range(cones_count_from, cones_count_to + 1);
        for (int i = 0; i < cones_count; ++i) {
            eng::GameObject* cone = P->get("rb_cone");
            if (!cone) break;
            cur_spacing = spacing;
            show(cone, on_lane(X0 + cones_spacing * static_cast<float>(i), L + Random::range(-0.15f, 0.15f)));
            cone_culldown = Random::range(4, 8);
            L += cone_zoff * 0.25f;
        }
        return;
    }

    bool coin_line = false;
    if (hide_coins) {
        // the coin countdown stands still
    } else if (coin_culldown >= 0) {
        --coin_culldown;
    } else if (cur_spacing <= 0) {
        coin_line = true;
    } else {
        --coin_culldown;
    }
    if (coin_line) lay_coin_line(X0);
    else if (Random::range(0, 4) != 0) lay_stop_group(X0);
    else lay_ramp_or_paver(X0);
    --cone_culldown;
}

bool task_build_road_obstacles::lay_coin_line(float /*X0*/) {
    road_builder* B = G::get(&G::BLD);
    theme_controller* TC = G::get(&G::THEME);
    debug* DBG = G::get(&G::DBG);
    const theme* T = TC && TC->cur_road ? TC->cur_road->THEME.get() : nullptr;
    if ((T && !T->coins_enabled) || (DBG && DBG->disable_coins)) return false;
    const float L = random_lane();
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = on_lane(B->build_road_from + static_cast<float>(i) + x_offset, L);
        if (i == 0 && B->hilldown_start < p.x + 9 && p.x - 9 < B->hilldown_end) {
            coin_culldown = 1;
            return false;
        }
        B->add_coin(p);
        coin_culldown = Random::range(2, 4);
        cur_spacing = spacing;
    }
    return true;
}

void task_build_road_obstacles::lay_stop_group(float X0) {
    pool_controller* P = G::get(&G::POOL);
    const int c = Random::range(1, 4);
    for (int i = 0; i < c; ++i) {
        const float x = X0 + 1 + 5.0f * static_cast<float>(i);
        eng::GameObject* stop = P->get_hiden("rb_stop", true);
        if (stop && cur_spacing <= 0) {
            cur_spacing = spacing;
            show(stop, on_lane(x, random_lane()));
            continue;
        }
        if (Random::range(0, 2) == 1) return;
        eng::GameObject* sign = P->get_hiden("rb_sign", true);
        if (sign && cur_spacing <= 0) {
            cur_spacing = spacing;
            const float L = random_lane();
            show(sign, on_lane(x, L), L < 1 ? 180.0f : 0.0f);
        }
    }
}

void task_build_road_obstacles::lay_ramp_or_paver(float X0) {
    G* g = G::AME;
    road_builder* B = G::get(&G::BLD);
    pool_controller* P = G::get(&G::POOL);
    eng::GameObject* ramp = P->get_hiden("rb_dirt_tramplin", true);
    if (!hide_tramplins && Random::range(0, 2) == 0 && ramp && cur_spacing <= 0) {
        const float L = random_lane();
        const Vec3 p = on_lane(X0 + static_cast<float>(Random::range(5, 8)), L);
        // Only on level road clear of a downhill.
        if (!(std::fabs(p.y - g->line_pos(p.x - 2).y) < 0.25f && p.x > B->hilldown_end + 6)) return;
        show(ramp, p, Random::range(-10.0f, 10.0f));
        cur_spacing = spacing;
        if (eng::GameObject* sign = P->get_hiden("rb_sign", true))
            show(sign, g->line_pos(p.x - 5) + Vec3{0, 0, L - 1.5f * sign_of(L)}, L < 0 ? 0.0f : 180.0f);
        return;
    }
    if (hide_asphalt_paver) return;
    eng::GameObject* paver = P->get_hiden("rb_asphalt_paver", true);
    if (!paver || cur_spacing > 0) return;
    cur_spacing = spacing;
    const float L = random_lane();
    const Vec3 p = on_lane(X0 + static_cast<float>(Random::range(5, 8)), L);
    // Lies flat on the road surface under it, turned at random.
    g->is_coll(p + Vec3{0, 10, 0}, p - Vec3{0, 10, 0});
    const Quat flat = Quat::fromToRotation(Vec3::up(), g->cur_hit_normal) *
                      Quat::angleAxis(static_cast<float>(Random::range(0, 360)), Vec3::up());
    paver->transform()->setRotation(flat);
    show(paver, p);
    if (eng::GameObject* sign = P->get_hiden("rb_sign", true))
        show(sign, on_lane(p.x - 5, L), L < 1 ? 180.0f : 0.0f);
}

ENG_KIND(task_build_road_obstacles)
