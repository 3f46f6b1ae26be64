#pragma once
// The one wreck of exploded enemy bikes: loose bike parts that are thrown from the bike's place,
// fly apart with its velocity plus a random scatter and a fast random spin, and hide after 3 s.
// While the wreck is shown, further bike explosions leave it where it is.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace eng {
class Rigidbody;
}
class bike;

class broken_bike : public eng::Behaviour {
public:
    // One loose part, a child of the wreck.
    struct _part {
        eng::Ref<eng::Transform> TR;
        eng::Ref<eng::Rigidbody> RB;
        eng::Vec3 start_pos;  // its local position when the wreck was first shown
        template <class V> void fields(V& v) { v("TR", TR)("RB", RB)("start_pos", start_pos); }
    };

    eng::Ref<eng::GameObject> GO;
    eng::Ref<eng::Transform> TR;
    eng::Vec3 Vel;       // the bike body's velocity at the explosion
    float timer = 0;     // seconds since the wreck was shown
    bool started = false;
    std::vector<_part> parts;

    template <class V> void fields(V& v) { v("GO", GO)("TR", TR)("Vel", Vel)("timer", timer)("started", started)("parts", parts); }

    // Explodes `B` when it is ahead of the hero, and throws the wreck from it unless the wreck is
    // still flying.
    void bang_bike(bike* B);

    void onEnable() override;
    void update() override;

    static constexpr float kShowTime = 3;
};
