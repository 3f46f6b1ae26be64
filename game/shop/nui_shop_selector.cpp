#include "game/shop/nui_shop_selector.h"

#include "engine/content/Registration.h"
#include "engine/ui/Graphic.h"
#include "game/shop/nui_shop_selector_btn.h"
#include "engine/core/World.h"
#include "game/shop/nui_shop_selector_btn.h"

void nui_shop_selector::prepare() {
    eng::World* w = world();
    if (!w || !btn_itemGO || !slider_TR) return;
    const float y0 = selector_TR ? selector_TR->localPosition().y : 0.0f;
    for (int k = 0; k < button_count; ++k) {
        eng::GameObject* b = w->instantiate(btn_itemGO.get(), slider_TR.get());
        b->transform()->setLocalPosition({0, y0 + button_spacing * static_cast<float>(k), 0});
        btns.push_back(b->getComponent<nui_shop_selector_btn>());
    }
}

void nui_shop_selector::Reload(int) {}
void nui_shop_selector::manual_select_cur_btn(nui_shop_selector_btn*) {}
void nui_shop_selector::check_cur_btn() {}
void nui_shop_selector::check_btns_borders() {}
item* nui_shop_selector::top_bottom(bool, const nui_shop_selector_btn*) const { return nullptr; }
int nui_shop_selector::get_index() const { return 0; }
void nui_shop_selector::update() {}

ENG_KIND(nui_shop_selector)
