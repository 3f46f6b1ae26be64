#pragma once
// Plays a sound when a rigid body's velocity jumps between two frames: it hit something.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace eng {
class Rigidbody;
}
class soundUnit;

class phys_hit_sound : public eng::Behaviour {
public:
    eng::Ref<eng::Rigidbody> RB;  // the body watched
    float tresshold = 0;          // change of velocity per frame that counts as a hit
    soundUnit* hit_sound = nullptr;
    eng::Vec3 oldVEL;         // the velocity of the previous frame
    bool first_frame = false;  // set once a previous velocity is known

    template <class V> void fields(V& v) {
        v("RB", RB)("tresshold", tresshold)("hit_sound", hit_sound)("oldVEL", oldVEL)("first_frame", first_frame);
    }

    void onEnable() override;
    void update() override;
};
