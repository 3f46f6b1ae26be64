#include "game/shop/nui_shop_selector.h"

#include "engine/content/Registration.h"
#include "engine/core/World.h"

void nui_shop_selector::prepare() {
    eng::World* w = world();
    if (!w || !btn_prefab || !slider) return;
    for (int k = 0; k < button_count; ++k) {
        eng::GameObject* b = w->instantiate(btn_prefab.get(), slider.get());
        eng::Vec3 p = b->transform()->localPosition();
        p.y = height + button_spacing * static_cast<float>(k);
        b->transform()->setLocalPosition(p);
        btns.push_back(b);
    }
}

ENG_KIND(nui_shop_selector)
