#include "game/shop/actions/MA_shop_varlock_btn.h"

#include "engine/content/Registration.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/shop/item.h"
#include "game/shop/nui_shop.h"
#include "game/ui/message.h"

void MA_shop_varlock_btn::action_start(message_window::_message_action&) {
    const nui_shop* shop = G::get(&G::SHOP);
    const item* it = shop ? shop->inspected_item : nullptr;
    message* M = G::get(&G::MESSAGE);
    if (!it || !M || !M->TXT) return;
    // The name of a bike, rider or gun is its template's; an item without one is named by itself.
    const std::string& name = it->prefab ? it->prefab->name : it->name;
    // Written in place: the window's text keeps the room it has for the messages of a ride.
    std::string& out = M->TXT->text;
    out.clear();
    if (const localization* LOC = G::get(&G::LOC)) LOC->append_string(name, out);
    else out.assign(name);
}

ENG_KIND(MA_shop_varlock_btn)
