#pragma once
// Explosions and area hit forces (hub field EF); for now the wreck and the hit-force call, which
// hits nothing until the blasts exist.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class broken_bike;

class effects : public eng::Behaviour {
public:
    eng::Ref<broken_bike> BB;
    template <class V> void fields(V& v) { v("BB", BB); }
    // An explosion at (x, y, z): for now only its hit force, with enemies not excluded.
    void bang(float x, float y, float z, float range, float hit_Xoffset, const std::string& condition) {
        add_hit_force({x + hit_Xoffset, y, z}, range, {}, -1, false, condition);
    }
    // Pushes and damages the living objects within `range` of `pos`; true when any was hit.
    bool add_hit_force(eng::Vec3 /*pos*/, float /*range*/, eng::Vec3 /*force*/, float /*life_change*/, bool /*ene_mask*/,
                       const std::string& /*condition*/) {
        return false;
    }
};
