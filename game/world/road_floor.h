#pragma once
// A wide flat floor under the ride that catches whatever is thrown off the road's own collision:
// a knocked-off rider's ragdoll flying straight on past a bend, a crashed bike rolling beside the
// road. It follows the ride (the hero, or his ragdoll while he is knocked off) and stands level
// with the lowest road nearby, a little lower where water is shown, so nothing falls out of the
// world and a body beside the road still lies down and settles.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"

class road_floor : public eng::Behaviour {
public:
    // The box is authored on the same object with its top at the object's origin: wide enough
    // around the ride, and deep, so that a body it rises under is pushed back up.
    float under_water = 0.8f;  // how far below the lowest road it stands while water shows
    float top = 0;             // the floor's current height

    template <class V> void fields(V& v) { v("under_water", under_water)("top", top); }

    void lateUpdate() override;

    // The height the floor stands at now: the lowest road part near the ride (kept when none
    // is near), lowered while the water plane is shown.
    float floor_height(eng::Vec3 ride);

private:
    bool placed_ = false;
};
