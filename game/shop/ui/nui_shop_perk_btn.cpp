/*
 * Rebuilds a perk button's glyph and caption from the number of that perk the player holds, and on
 * a press hands the button's pack to the shop. The button does not poll: a count that changes
 * while it is shown appears once ManualUpdate runs again, by a call or by the next enable.
 */
#include "game/shop/ui/nui_shop_perk_btn.h"

#include "engine/content/Registration.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/localization.h"
#include "game/core/number_text.h"
#include "game/shop/item_perk.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/nui_shop.h"

void nui_shop_perk_btn::ManualUpdate() {
    if (!PERK) return;
    const game_state* gs = G::get(&G::GSTATE);
    // Without a game state the count is 0, which gives the none-held look below.
    const int hold = gs ? gs->get_player_perks_hold(PERK->name) : 0;
    const std::string H = G::AME ? G::AME->colorToHex(PERK->COLOR.to32()) : std::string("FFFFFFFF");
    if (PERKtxt) {
        std::string& t = PERKtxt->text;
        t.clear();
        if (hold <= 0) {
            // None held: a greyed disc and the yellow badge that says more can be had.
            t += "<color=#15151577>ϴ</color><color=#" + H + ">" + PERK->ICO + "</color><size=25> Ϡ<color=#EEC43B>ϡ</color></size>";
        } else {
            t += "ϴ<color=#" + H + ">" + PERK->ICO + "</color><size=25>  ͯ";
            append_number(t, hold);
            t += "</size>";
        }
    }
    if (description) {
        description->color = eng::Color{0.05f, 0.05f, 0.05f, hold <= 0 ? 0.5f : 1.0f};
        description->text = "+" + localization::text(PERK->name);
    }
}

void nui_shop_perk_btn::press_me() {
    if (nui_shop* shop = G::get(&G::SHOP)) shop->show_item_perk_shop(ipsPERK);
}

ENG_KIND(nui_shop_perk_btn)
