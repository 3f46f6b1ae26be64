#pragma once
// The shipped game scene with the shop's wheel, tabs, race button or perk buttons built from their
// templates on the interface canvas (active, so that their frame steps run), and small item lists
// for the wheel.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_shop_selector.h"
#include "game/shop/nui_shop_selector_btn.h"
#include "tests/game/player/ride_world.h"

namespace shop_testing {

struct shop_ui_world : ride_testing::ride_world {
    nui_shop* shop = g->SHOP.get();

    // A copy of a template on the interface canvas.
    eng::GameObject* add_ui(const std::string& templ) {
        eng::GameObject* go = world.instantiate(content.findTemplate(templ), world.find("ui")->transform());
        return go;
    }

    // The wheel from its template, in place of the scene's own (which is switched off).
    nui_shop_selector* add_wheel() {
        if (shop->SELECTOR) shop->SELECTOR->gameObject()->setActive(false);
        nui_shop_selector* w = add_ui("shop_wheel")->getComponent<nui_shop_selector>();
        shop->SELECTOR = w;
        w->prepare();
        return w;
    }

    // Makes `name` the current sub-shop, showing `items` when given.
    nui_shop::_subshop* open(const std::string& name, items_shop_group* items = nullptr) {
        for (auto& s : shop->subshop)
            if (s.name == name) {
                if (items) s.ITEMS_SG = items;
                shop->cur_subshop = &s;
                return &s;
            }
        return nullptr;
    }

    // A plain item named `name`; packs are made with pack().
    item* make_item(const std::string& name, bool open_ = true) {
        auto it = std::make_unique<item>();
        it->name = name;
        it->open = open_;
        items_.push_back(std::move(it));
        return items_.back().get();
    }
    item_perk_shop* pack(const std::string& name) {
        auto it = std::make_unique<item_perk_shop>();
        it->name = name;
        item_perk_shop* p = it.get();
        items_.push_back(std::move(it));
        return p;
    }
    items_shop_group* group(std::vector<item*> list) {
        auto g_ = std::make_unique<items_shop_group>();
        g_->ITEMS = std::move(list);
        groups_.push_back(std::move(g_));
        return groups_.back().get();
    }

    static float y_of(const nui_shop_selector_btn* b) { return b->TR->localPosition().y; }

private:
    std::vector<std::unique_ptr<item>> items_;
    std::vector<std::unique_ptr<items_shop_group>> groups_;
};

}  // namespace shop_testing
