#include "game/world/crossway.h"

#include "engine/content/Registration.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/world/road_builder.h"

void crossway::build_crossway() {
    road_builder* B = G::get(&G::BLD);
    eng::GameObject* go = GO ? GO.get() : gameObject();
    eng::Transform* tr = TR ? TR.get() : transform();
    if (!B || points.empty()) return;
    go->setActive(true);
    tr->setPosition(B->road_pos + eng::Vec3{5, 0, 0});
    tr->setLocalScale({1, 1, eng::Random::range(0, 2) == 0 ? -1.0f : 1.0f});
    // The last point is the road's new end; the part built next starts there.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (points[i]) B->spline_points.push_back(points[i]->position());
    if (points.back()) B->road_pos = points.back()->position();
    points_exist = true;
    B->road_vec = {};
}

void crossway::update() {
    // The hero's x (the builder falls back to the camera on a ride without a hero).
    road_builder* B = G::get(&G::BLD);
    if (!B) return;
    eng::Transform* tr = TR ? TR.get() : transform();
    if (B->reference_point().x > tr->position().x + 50) (GO ? GO.get() : gameObject())->setActive(false);
}

void crossway::onDisable() {
    road_builder* B = G::get(&G::BLD);
    const size_t added = points.empty() ? 0 : points.size() - 1;
    if (B && points_exist && B->spline_points.size() >= added)
        B->spline_points.erase(B->spline_points.begin(), B->spline_points.begin() + static_cast<std::ptrdiff_t>(added));
    points_exist = false;
}

ENG_KIND(crossway)
