#pragma once
// The shop's item wheel: ten recycled buttons, 45 units apart, that scroll under a fixed selector
// frame over the current sub-shop's items. The list wraps, so ten buttons serve any number of
// items; the button nearest the selector is the current one and the shop inspects its item; after
// the finger lifts, the list glides until the current button sits on the selector.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Image;
}
class item;
class nui_shop_selector_btn;

class nui_shop_selector : public eng::Behaviour {
public:
    static constexpr int button_count = 10;
    static constexpr float button_spacing = 45;

    eng::Ref<nui_shop_selector_btn> cur_btn;  // none until the first reload
    eng::Ref<eng::GameObject> btn_itemGO;     // the template of one wheel button
    eng::Ref<eng::Transform> slider_TR;       // parent of the buttons; a drag moves it
    eng::Ref<eng::Transform> selector_TR;     // the selector frame
    eng::Ref<eng::Image> selector_IM;         // tinted with the sub-shop's colour
    float last_y = 0;                         // the slider's height in the previous frame
    float veloc = 0;
    float hold_check_cur_btn = 0;             // frames before a drag looks for the nearest button again
    std::vector<eng::Ref<nui_shop_selector_btn>> btns;  // the ten buttons in creation order

    template <class V> void fields(V& v) {
        v("cur_btn", cur_btn)("btn_itemGO", btn_itemGO)("slider_TR", slider_TR)("selector_TR", selector_TR)
         ("selector_IM", selector_IM)("last_y", last_y)("veloc", veloc)("hold_check_cur_btn", hold_check_cur_btn)("btns", btns);
    }

    // Start-up: makes the ten buttons from the selector upward.
    void prepare();
    // Fills the wheel from item `index` (below 0: the current rider, bike or gun's item).
    void Reload() { Reload(-1); }
    void Reload(int index);
    void manual_select_cur_btn(nui_shop_selector_btn* btn);
    void check_cur_btn();
    void check_btns_borders();
    item* top_bottom(bool upward, const nui_shop_selector_btn* btn) const;
    int get_index() const;

    void update() override;
};
