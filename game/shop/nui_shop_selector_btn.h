#pragma once
// One button of the shop's item wheel: the item it shows, its label and its place on the slider.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}
class item;

class nui_shop_selector_btn : public eng::Behaviour {
public:
    item* ITEM = nullptr;
    eng::Ref<eng::Text> name;
    eng::Ref<eng::Transform> TR;

    template <class V> void fields(V& v) { v("ITEM", ITEM)("name", name)("TR", TR); }
    template <class M> static void methods(M& m) { m("pressThis", &nui_shop_selector_btn::pressThis); }

    // The label: a bike's level glyph and level, the item's add_lable and localised name.
    void set_button(item* it);
    // Grey for an open item, darker grey for a locked one.
    void check_color();
    // Makes this the wheel's current button.
    void pressThis();
};
