#pragma once
// The physics set-up authored in content (the asset named "physics_settings"): gravity, the
// fixed step, which layer pairs never collide, and the solver's iteration count.
//
//   {"kind": "physics_settings", "name": "physics_settings", "gravity": [0, -9.81, 0],
//    "fixedDeltaTime": 0.02, "ignoredLayerPairs": [[11, 11], [2, 10]]}
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Vector.h"

namespace eng {

class PhysicsSettings : public Asset {
public:
    Vec3 gravity{0, -9.81f, 0};
    float fixedDeltaTime = 0.02f;
    // Pairs of layers (0..31) whose colliders pass through each other; contacts and triggers
    // between them are not reported. Casts use masks and are not affected.
    std::vector<std::vector<int>> ignoredLayerPairs;
    // Sync moved transforms before every cast (costly with many casts; see Physics).
    bool autoSyncTransforms = false;
    int solverIterations = 10;

    template <class V> void fields(V& v) {
        v("gravity", gravity)("fixedDeltaTime", fixedDeltaTime)("ignoredLayerPairs", ignoredLayerPairs)(
            "autoSyncTransforms", autoSyncTransforms)("solverIterations", solverIterations);
    }

    // Per layer, the bit mask of the layers it collides with. Pairs that are not two layers in
    // 0..31 are left out (and reported by validPairs).
    std::array<std::uint32_t, 32> collisionMasks() const;
    bool validPairs() const;
};

}  // namespace eng
