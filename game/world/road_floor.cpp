/*
 * Once per late update, the lowest active road part that still counts sets the height, which
 * lateUpdate stores in top and moves the object to.
 */
#include "game/world/road_floor.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "game/core/G.h"
#include "game/world/road_builder.h"
#include "game/world/road_prt.h"

float road_floor::floor_height(eng::Vec3 ride) {
    road_builder* B = G::get(&G::BLD);
    if (!B) return top;
    bool found = false;
    float lowest = 0;
    for (auto& ref : B->road_prts) {
        const road_prt* p = ref.get();
        if (!p || !p->gameObject()->activeInHierarchy()) continue;
        // Parts behind the ride no longer count once they are 15 behind (as for the water).
        if (p->transform()->position().x + 15 <= ride.x) continue;
        lowest = found ? std::min(lowest, p->lowest_point) : p->lowest_point;
        found = true;
    }
    // With no part counted, the last height stays; before the first placement the floor goes 2
    // below the ride, so y 10 gives 8.
    if (!found) return placed_ ? top : ride.y - 2;
    const bool wet = B->waterGO && B->waterGO->activeInHierarchy();
    return wet ? lowest - under_water : lowest;
}

void road_floor::lateUpdate() {
    road_builder* B = G::get(&G::BLD);
    if (!B) return;
    const eng::Vec3 ride = B->reference_point();
    // The negated comparison also turns away NaN, which would otherwise reach the transform.
    if (!(ride.x > -1e8f)) return;  // nothing rides yet
    top = floor_height(ride);
    placed_ = true;
    transform()->setPosition({ride.x, top, ride.z});
}

ENG_KIND(road_floor)
