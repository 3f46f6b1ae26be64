#pragma once
// A bomb: held in a rider's right hand until the throw releases it (the rider clears his BOMB
// and unparents it), then it flies forward and down and bursts where it meets the road.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class bomb : public eng::Behaviour {
public:
    eng::Vec3 veloc;           // flight velocity once thrown
    bool flying = false;
    eng::Vec3 throw_veloc{25, 3, 0};  // velocity at release (ahead of a riding hero)
    float range = 3;           // radius of the burst

    template <class V> void fields(V& v) {
        v("veloc", veloc)("flying", flying)("throw_veloc", throw_veloc)("range", range);
    }

    void onEnable() override;
    void onDisable() override;
    void update() override;
};
