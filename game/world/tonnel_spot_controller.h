#pragma once
// The light spot that marks the tunnel's far end: a screen image that grows toward the screen
// centre as the camera comes, fades out 5 past the exit and lets the weather return.
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class tonnel_spot_controller : public eng::Behaviour {
public:
    eng::Vec3 spot_pos;
    eng::Ref<eng::RectTransform> RT;
    eng::Ref<eng::Image> IM;
    eng::AnimationCurve scale;  // the image's size by approach, 0..1
    eng::AnimationCurve alpha;  // its opacity by approach, 0..1

    template <class V> void fields(V& v) { v("spot_pos", spot_pos)("RT", RT)("IM", IM)("scale", scale)("alpha", alpha); }

    // Shows the spot at the end of the tunnel part just laid.
    void set_pos();
    void update() override { ManualUpdate(); }
    // The image lives on the screen canvas, not on this object: hidden by the road's reset
    // halfway through its fade, the spot takes its light off the screen with it.
    void onDisable() override;
    // The spot's placement, size and colour for the camera's x; hides it 5 past the exit.
    void ManualUpdate();
    // Moves the spot back with the world-origin reset.
    void xpos_off();
};
