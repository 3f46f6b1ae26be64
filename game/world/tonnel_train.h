#pragma once
// A train that sometimes crosses above the tunnel: at most three appearances in a row are
// skipped; once the camera comes close it runs across at 100 units a second.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/soundUnit.h"

class tonnel_train : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> rootTR;  // its x scale sets the direction
    eng::Ref<eng::MeshRenderer> thisMR;
    eng::Ref<eng::GameObject> GO;
    eng::Ref<eng::Transform> TR;
    eng::Ref<eng::Transform> midTR;  // the sound follows it
    float appear_offset = 0;
    int appear_counter = 0;  // appearances skipped in a row, counted negative
    soundUnit* TRAIN = nullptr;

    template <class V> void fields(V& v) {
        v("rootTR", rootTR)("thisMR", thisMR)("GO", GO)("TR", TR)("midTR", midTR)("appear_offset", appear_offset)
         ("appear_counter", appear_counter)("TRAIN", TRAIN);
    }

    void onEnable() override;
    void update() override;
};

// Developer aid: turns the light direction of the backdrop's materials.
class test_sky_rotator : public eng::Behaviour {
public:
    float angle = 0;  // degrees
    std::vector<eng::Ref<eng::MeshRenderer>> mrBACKs;
    bool rotate = true;

    template <class V> void fields(V& v) { v("angle", angle)("mrBACKs", mrBACKs)("rotate", rotate); }
    void update() override;
};
