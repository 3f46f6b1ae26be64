/*
 * Builds the label in a private buffer and hands it to the text component only when the result
 * differs, so a rebuild that changes nothing leaves the component untouched.
 */
#include "game/ui/nui_pl_state_controller_v2.h"

#include "engine/content/Registration.h"
#include "game/shop/coinprice.h"
#include "game/core/G.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/ui/nui_pl_state_controller_action.h"

void nui_pl_state_controller_v2::UpdateTXT() {
    text_.clear();
    for (const _prints& p : prints)
        if (p.NPSC) p.NPSC->NPSC_print_into(p, text_);
    if (TXT && TXT->text != text_) TXT->text = text_;
}

void nui_pl_state_controller_v2::make_room() {
    if (TXT) TXT->text.reserve(text_.capacity());
}

void nui_pl_state_controller_v2::onEnable() {
    player* pl = G::get(&G::PL);
    // With a biker present the label registers and prints whatever updateOnEnable says; otherwise
    // that flag only allows a single print, without registering.
    if (pl && pl->bikerS) {
        pl->add_pl_state_controller(this);
        UpdateTXT();
    } else if (updateOnEnable) {
        UpdateTXT();
    }
}

void nui_pl_state_controller_v2::onDisable() {
    if (player* pl = G::get(&G::PL)) player::remove(pl->pl_states, this);
}

ENG_KIND(nui_pl_state_controller_v2)
