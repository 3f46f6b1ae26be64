#pragma once
// The gun tab of the shop: while the gun sub-shop is current it grows upward over 0.1 s, carries
// the shared tab marker and shows its large label instead of the small one.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class RectTransform;
}
class nui_pl_state_controller_v2;

class nui_shop_gun_btn : public eng::Behaviour {
public:
    eng::Ref<eng::RectTransform> thisRTR;
    eng::Ref<eng::RectTransform> selectorRTR;
    bool old_select = false;
    float phase = 0;
    eng::Ref<nui_pl_state_controller_v2> npsc2_small;  // on while not selected
    eng::Ref<nui_pl_state_controller_v2> npsc2_big;    // on while selected

    template <class V> void fields(V& v) {
        v("thisRTR", thisRTR)("selectorRTR", selectorRTR)("old_select", old_select)("phase", phase)
         ("npsc2_small", npsc2_small)("npsc2_big", npsc2_big);
    }

    void update() override;
};
