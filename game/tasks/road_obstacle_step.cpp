#include "game/tasks/road_obstacle_step.h"

#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/tasks/road_tally.h"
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

// The inactive next object of a pool ring, or null.
eng::GameObject* next_free(std::string_view ring) { return G::get(&G::POOL)->get_hiden(ring, true); }

class run {
public:
    run(const road_obstacle_rules& rules, road_obstacle_countdowns& s) : R(rules), S(s) {}

    void place() {
        G* g = G::AME;
        B = G::get(&G::BLD);
        if (!g || !B || !G::get(&G::POOL)) return;
        const float X0 = B->build_road_from + R.x_offset;
        if (!(g->camT && X0 > g->camT->position().x + 30)) return;
        if (S.spacing >= 1) --S.spacing;

        if (S.cone < 0 && S.spacing <= 0) {
            cone_row(X0);
            return;  // the cone countdown waits for the next part
        }

        // Only the task's switch tells the two coin countdowns apart: without it both lower the
        // countdown until it is due, and lay the line once the spacing allows.
        bool coin_line = false;
        if (R.hide_coins) {
            // the coin countdown stands still
        } else if (S.coin >= 0) {
            --S.coin;
        } else if (S.spacing <= 0) {
            coin_line = true;
        } else {
            --S.coin;
        }
        if (coin_line) lay_coin_line();
        else if (Random::range(0, 4) != 0) stop_group(X0);
        else ramp_or_paver(X0);
        --S.cone;
    }

private:
    void cone_row(float X0) {
        float L = random_lane();
        S.cone_zoff = sign_of(-L) * Random::range(1.0f, 2.0f);
        // A fixed length is no draw, so a run of fixed rows draws as the combat's twin does.
        const int n = R.cones_count_from == R.cones_count_to ? R.cones_count_from
                                                             : Random::range(R.cones_count_from, R.cones_count_to + 1);
        S.cones_count = n;
        if (n < 1) return;
        pool_controller* P = G::get(&G::POOL);
        for (int i = 0; i < n; ++i) {
            eng::GameObject* cone = P->get("rb_cone");
            if (!cone) break;
            S.spacing = R.spacing;
            show(cone, on_lane(X0 + R.cones_spacing * static_cast<float>(i), L + Random::range(-0.15f, 0.15f)));
            S.cone = Random::range(4, 8);
            L += S.cone_zoff * 0.25f;
        }
        road_tally::count_at(road_tally::cone_row, X0);
    }

    void lay_coin_line() {
        theme_controller* TC = G::get(&G::THEME);
        debug* DBG = G::get(&G::DBG);
        const theme* T = TC ? TC->cur_theme() : nullptr;
        if ((T && !T->coins_enabled) || (DBG && DBG->disable_coins)) return;
        const float L = random_lane();
        for (int i = 0; i < 8; ++i) {
            const Vec3 p = on_lane(B->build_road_from + static_cast<float>(i) + R.x_offset, L);
            // The whole line is dropped beside a downhill stretch.
            if (i == 0 && B->hilldown_start < p.x + 9 && p.x - 9 < B->hilldown_end) {
                S.coin = 1;
                return;
            }
            if (i == 0) road_tally::count_at(road_tally::coin_line, p.x);
            B->add_coin(p);
            S.coin = Random::range(2, 4);
            S.spacing = R.spacing;
        }
    }

    // Up to three tries, 5 apart, for a barrier; a try without a free barrier may put a sign there
    // or end the group.
    void stop_group(float X0) {
        const int c = Random::range(1, 4);
        for (int i = 0; i < c; ++i) {
            const float x = X0 + 1 + 5.0f * static_cast<float>(i);
            eng::GameObject* stop = next_free("rb_stop");
            if (stop && S.spacing <= 0) {
                S.spacing = R.spacing;
                show(stop, on_lane(x, random_lane()));
                road_tally::count_at(road_tally::barrier, x);
                continue;
            }
            if (Random::range(0, 2) == 1) return;
            eng::GameObject* sign = next_free("rb_sign");
            if (sign && S.spacing <= 0) {
                S.spacing = R.spacing;
                const float L = random_lane();
                show(sign, on_lane(x, L), L < 1 ? 180.0f : 0.0f);
                road_tally::count_at(road_tally::sign, x);
            }
        }
    }

    void ramp_or_paver(float X0) {
        G* g = G::AME;
        eng::GameObject* ramp = next_free("rb_dirt_tramplin");
        if (!R.hide_tramplins && Random::range(0, 2) == 0 && ramp && S.spacing <= 0) {
            const float L = random_lane();
            const Vec3 p = on_lane(X0 + static_cast<float>(Random::range(5, 8)), L);
            // Only on level road clear of a downhill.
            if (!(std::fabs(p.y - g->line_pos(p.x - 2).y) < 0.25f && p.x > B->hilldown_end + 6)) return;
            show(ramp, p, Random::range(-10.0f, 10.0f));
            road_tally::count_at(road_tally::ramp, p.x);
            S.spacing = R.spacing;
            // Its sign stands 5 before it, 1.5 nearer the centre, facing the ride.
            if (eng::GameObject* sign = next_free("rb_sign")) {
                show(sign, g->line_pos(p.x - 5) + Vec3{0, 0, L - 1.5f * sign_of(L)}, L < 0 ? 0.0f : 180.0f);
                road_tally::count_at(road_tally::sign, p.x - 5);
            }
            return;
        }
        if (R.hide_asphalt_paver) return;
        eng::GameObject* paver = next_free("rb_asphalt_paver");
        if (!paver || S.spacing > 0) return;
        S.spacing = R.spacing;
        const float L = random_lane();
        const Vec3 p = on_lane(X0 + static_cast<float>(Random::range(5, 8)), L);
        // Lies flat on the surface under it, turned at random about its own up axis.
        const Quat flat = Quat::fromToRotation(Vec3::up(), road_obstacle_step::paver_normal(p)) *
                          Quat::angleAxis(static_cast<float>(Random::range(0, 360)), Vec3::up());
        paver->transform()->setRotation(flat);
        show(paver, p);
        road_tally::count_at(road_tally::paver, p.x);
        if (eng::GameObject* sign = next_free("rb_sign")) {
            show(sign, on_lane(p.x - 5, L), L < 1 ? 180.0f : 0.0f);
            road_tally::count_at(road_tally::sign, p.x - 5);
        }
    }

    const road_obstacle_rules& R;
    road_obstacle_countdowns& S;
    road_builder* B = nullptr;
};

}  // namespace

namespace road_obstacle_step {

void place(const road_obstacle_rules& rules, road_obstacle_countdowns& state) { run(rules, state).place(); }

Vec3 paver_normal(Vec3 p) {
    G* g = G::AME;
    // Mesh casts see triangles from both sides: a surface met from below (the underside of a
    // bridge over the road, say) is passed through and the ray goes on.
    Vec3 from = p + Vec3{0, 10, 0};
    const Vec3 to = p - Vec3{0, 10, 0};
    for (int tries = 0; tries < 4; ++tries) {
        if (!g->is_coll(from, to)) break;
        if (!g->cur_hit.backFace) return g->cur_hit_normal;
        from = g->cur_hit_point + Vec3{0, -1e-3f, 0};
    }
    // Nothing under it: the road's own slope at x, not whatever the hub's last cast met.
    g->line_pos_normal(p.x);
    return g->cur_hit_normal;
}

}  // namespace road_obstacle_step
