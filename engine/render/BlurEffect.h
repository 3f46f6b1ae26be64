#pragma once
// A blur over everything its camera drew: `passes` rounds of a separable Gaussian at reduced
// size (each round spreads further), blended over the sharp picture by `strength` (0 = sharp,
// 1 = fully blurred). Put it on the camera's object.
#include "engine/core/Component.h"

namespace eng {

class BlurEffect : public Component {
public:
    int passes = 2;
    float strength = 1.0f;
    int downsample = 1;  // the blur works at 1 / 2^downsample of the viewport size

    template <class V> void fields(V& v) { v("passes", passes)("strength", strength)("downsample", downsample); }

    // Whether it changes the picture at all.
    bool active() const { return isActiveAndEnabled() && passes > 0 && strength > 0.0f; }
};

}  // namespace eng
