#pragma once
// Wobble of the pooled road decor near a heavy impact: each copy within range turns about its
// own vertical axis, the stronger the nearer it stood, and settles back within about 2 s. The
// component is enabled only while it has copies to move.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

class pool_shake_controller : public eng::Behaviour {
public:
    // One shaking copy.
    struct _shake_list {
        eng::Ref<eng::Transform> TR;
        eng::Quat Q1;     // its rotation when the entry was made
        float phase = 0;  // strength, from 1 - distance/range down to below 0
        template <class V> void fields(V& v) { v("TR", TR)("Q1", Q1)("phase", phase); }
    };

    std::vector<_shake_list> shake_list;

    template <class V> void fields(V& v) { v("shake_list", shake_list); }

    // Every active copy of the road decor ring closer than range to pos starts to wobble.
    void road_decor(eng::Vec3 pos, float range);
    void update() override;
};
