#pragma once
// The shop's item wheel: a column of item buttons under its slider.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class nui_shop_selector : public eng::Behaviour {
public:
    static constexpr int button_count = 10;
    static constexpr float button_spacing = 45;

    eng::Ref<eng::GameObject> btn_prefab;  // the item-button template
    eng::Ref<eng::Transform> slider;
    float height = 0;                      // local height of the first button
    std::vector<eng::Ref<eng::GameObject>> btns;

    template <class V> void fields(V& v) { v("btn_prefab", btn_prefab)("slider", slider)("height", height)("btns", btns); }

    // Makes the wheel's 10 buttons, the k-th at local height height + 45 k.
    void prepare();
};
