/*
 * Chooses the brightest live light of the current world and turns a light's transform into a unit
 * travel direction, straight down when the forward axis has no length.
 */
#include "engine/render/Light.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

template <> struct EnumNames<LightShadows> { static std::vector<std::string> names() { return {"none", "hard", "soft"}; } };

Vec3 Light::direction() const {
    Vec3 f = transform()->forward().normalized();
    return f.sqrLength() > 0 ? f : Vec3{0, -1, 0};
}

Light* Light::sun() {
    World* w = World::current();
    if (!w) return nullptr;
    Light* best = nullptr;
    // The strict comparison keeps the first of equally bright lights.
    for (Light* l : w->live<Light>())
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

}  // namespace eng

ENG_KIND(eng::Light)
