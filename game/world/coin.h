#pragma once
// A pooled coin on the road.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class coin : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> GO;
    eng::Ref<eng::Transform> TR;
    eng::Vec3 pos;      // rest position (local to parentTR when it has one)
    float posx = 0;     // spin phase, degrees
    eng::Ref<eng::Transform> parentTR;

    template <class V> void fields(V& v) { v("GO", GO)("TR", TR)("pos", pos)("posx", posx)("parentTR", parentTR); }

    void awake() override;
    // Puts the coin at V3 (local to TR when given) and shows it.
    eng::GameObject* show(eng::Vec3 V3, eng::Transform* TR_ = nullptr);
    // Moves the rest position back after a world-origin reset.
    void Xoffset();

    template <class M> static void methods(M& m) { m("Xoffset", &coin::Xoffset); }
};
