#include "game/shop/nui_shop.h"

#include "engine/animation/AnimationClip.h"
#include "engine/content/Registration.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "game/shop/item.h"
#include "game/core/G.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop_selector.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/ui/nui.h"

const std::string& nui_shop::cur_subshop_name() const {
    static const std::string none;
    return cur_subshop ? cur_subshop->name : none;
}

item* nui_shop::item_by_name(const std::string&) const { return nullptr; }
void nui_shop::show_item_by_name(const std::string&) {}
item_perk_shop* nui_shop::ips_by_name(const std::string&) const { return nullptr; }

void nui_shop::show_item_perk_shop(item_perk_shop* IPS) {
    if (SUBSHOP_ITEM_INSPECTOR) SUBSHOP_ITEM_INSPECTOR->cur_item = IPS;
}

void nui_shop::set_subshop_inspected_item(int) {}
void nui_shop::update_cur_subshop() {}
void nui_shop::update_subshop_char() {}
void nui_shop::update_subshop_bike() {}
void nui_shop::update_subshop_gun() {}
void nui_shop::update_subshop_upg() {}
void nui_shop::check_opened(eng::GameObject*) {}
void nui_shop::check_cur_oppened(bool) {}

void nui_shop::ManualStart() {}
void nui_shop::start_shop() {}
void nui_shop::end_shop() {}

void nui_shop::start_subshop(const std::string& name) {
    nui* ui = G::get(&G::NUI);
    for (_subshop& s : subshop) {
        if (ui && s.name != name) ui->remove_group(s.name);
        if (s.name == name) cur_subshop = &s;
    }
    if (ui) ui->add_group(name);
}

void nui_shop::reload_shop_biker(eng::GameObject*) {}
void nui_shop::reload_shop_bike(eng::GameObject*) {}
void nui_shop::reload_shop_gun(eng::GameObject*) {}
void nui_shop::reload_shop_biker() {}
void nui_shop::reload_shop_bike() {}
void nui_shop::reload_shop_gun() {}
void nui_shop::reload_cur_subshop() {}
void nui_shop::set_gun_parent(eng::Transform*) {}

void nui_shop::prepare_bike_list() {}
void nui_shop::set_pregold_item(item* IT) {
    pregold_item = IT;
    pregold_coinprice_value = 0;
}
void nui_shop::set_pregold_coinprice_value(int amount) {
    pregold_coinprice_value = amount;
    pregold_item = nullptr;
}
void nui_shop::set_clear_pregold() {
    pregold_item = nullptr;
    pregold_coinprice_value = 0;
}
void nui_shop::clear_pregold_item_BTN() { set_clear_pregold(); }
void nui_shop::press_pregold_item_BTN() {}
void nui_shop::print_props(eng::Text*, const std::vector<property*>&) {}

void nui_shop::update() {}
void nui_shop::lateUpdate() {}

ENG_KIND(nui_shop)
