/*
 * Labels and colours one wheel button for the item it is given, and passes a press on to the
 * wheel, which makes the button current and has the shop inspect its item.
 */
#include "game/shop/nui_shop_selector_btn.h"

#include "engine/content/Registration.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/core/number_text.h"
#include "game/shop/item.h"
#include "game/shop/item_type.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_shop_selector.h"
#include "game/ui/nui_controller.h"

void nui_shop_selector_btn::set_button(item* it) {
    // Stored before the label is checked, because the wheel works out the next item from ITEM even
    // for a button without a text.
    ITEM = it;
    if (!name) return;
    std::string& label = name->text;
    label.clear();
    // Without an item the label stays empty and the colour keeps its last value.
    if (!it) return;
    if (it->TYPE && it->TYPE->name == "bike") {
        nui_controller* ui = G::get(&G::NUIcontroller);
        label += "<color=#A141E1FF><size=20>Ϥ</size><size=25>";
        append_number(label, ui ? ui->get_bike_lvl(it->prefab.get()) : 0);
        label += "</size></color> ";
    }
    label += it->add_lable;
    // Appended in place: recycled buttons relabel without building new strings.
    if (const localization* loc = G::get(&G::LOC)) loc->append_string(it->name, label);
    else (label += '$') += it->name;
    check_color();
}

void nui_shop_selector_btn::check_color() {
    if (!name) return;
    const bool open = ITEM && ITEM->open;
    name->color = open ? eng::Color{0.9f, 0.9f, 0.9f, 1} : eng::Color{0.45f, 0.45f, 0.45f, 1};
}

void nui_shop_selector_btn::pressThis() {
    nui_shop* shop = G::get(&G::SHOP);
    // Pressing the button that is already current changes nothing, as the wheel ignores it.
    if (nui_shop_selector* wheel = shop ? shop->SELECTOR.get() : nullptr) wheel->manual_select_cur_btn(this);
}

ENG_KIND(nui_shop_selector_btn)
