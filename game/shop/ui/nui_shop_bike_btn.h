#pragma once
// The bike tab of the shop: while the bike sub-shop is current it widens over 0.1 s and carries
// the shared tab marker; otherwise it narrows back.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class RectTransform;
}

class nui_shop_bike_btn : public eng::Behaviour {
public:
    eng::Ref<eng::RectTransform> thisRTR;      // the tab
    eng::Ref<eng::RectTransform> selectorRTR;  // the shared tab marker
    bool old_select = false;                   // selected in the previous frame
    float phase = 0;                           // 0 closed … 1 open

    template <class V> void fields(V& v) { v("thisRTR", thisRTR)("selectorRTR", selectorRTR)("old_select", old_select)("phase", phase); }

    void update() override;
};
