/*
 * Turns the authored list of ignored layer pairs into one 32-bit collision mask per layer and
 * registers the settings as a content kind.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/content/Registration.h"

namespace eng {

namespace {
bool isPair(const std::vector<int>& p) { return p.size() == 2 && p[0] >= 0 && p[0] < 32 && p[1] >= 0 && p[1] < 32; }
}  // namespace

std::array<std::uint32_t, 32> PhysicsSettings::collisionMasks() const {
    std::array<std::uint32_t, 32> masks;
    masks.fill(0xffffffffu);
    for (const auto& p : ignoredLayerPairs) {
        if (!isPair(p)) continue;
        // Both directions are cleared so the table stays symmetric: [2, 10] clears bit 10 of
        // masks[2] and bit 2 of masks[10].
        masks[p[0]] &= ~(1u << p[1]);
        masks[p[1]] &= ~(1u << p[0]);
    }
    return masks;
}

bool PhysicsSettings::validPairs() const {
    for (const auto& p : ignoredLayerPairs)
        if (!isPair(p)) return false;
    return true;
}

// Content names the kind in snake case, like the other settings assets.
using physics_settings = PhysicsSettings;

}  // namespace eng

ENG_KIND(eng::physics_settings)
