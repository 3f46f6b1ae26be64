#include "game/world/crossway.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/world/road_builder.h"

void crossway::onDisable() {
    road_builder* B = G::get(&G::BLD);
    const size_t added = points.empty() ? 0 : points.size() - 1;
    if (B && points_exist && B->spline_points.size() >= added)
        B->spline_points.erase(B->spline_points.begin(), B->spline_points.begin() + static_cast<std::ptrdiff_t>(added));
    points_exist = false;
}

ENG_KIND(crossway)
