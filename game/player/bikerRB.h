#pragma once
// A rider's ragdoll body: a physics body that takes the rider over when he is knocked off. It is
// on layer 11 for its first 0.25 s, then on layer 10.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Rigidbody;
}

class bikerRB : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> TR;
    eng::Ref<eng::Transform> head;
    eng::Ref<eng::Transform> arrow;
    eng::Ref<eng::GameObject> GO;
    eng::Ref<eng::Rigidbody> RB;
    eng::Ref<eng::GameObject> BIKER;
    float crash_layer_timer = 0;
    float death_timer = 5;

    template <class V> void fields(V& v) {
        v("TR", TR)("head", head)("arrow", arrow)("GO", GO)("RB", RB)("BIKER", BIKER)("crash_layer_timer", crash_layer_timer)
         ("death_timer", death_timer);
    }
    void onEnable() override;
    void onDisable() override;
    void update() override;
};
