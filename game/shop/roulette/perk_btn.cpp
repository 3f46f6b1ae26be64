/*
 * Shows one perk's base and bonus level and lets a press raise the bonus; both methods work on the
 * perk's record in game_state, so a press shows at the next update.
 */
#include "game/shop/roulette/perk_btn.h"

#include "engine/content/Registration.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/number_text.h"
#include "game/shop/item_perk.h"

void perk_btn::press_this() {
    game_state* GS = G::get(&G::GSTATE);
    if (!GS || !PERK) return;
    game_state::_player_perks& p = GS->get_player_perks(PERK);
    // With standart 2, perk_greater 1 and total_limit 3, the press changes nothing.
    if (p.standart + p.perk_greater >= p.total_limit) return;
    p.perk_greater += 1;
    GS->update_game_props();
}

void perk_btn::update() {
    const game_state* GS = G::get(&G::GSTATE);
    eng::Text* T = TXT.get();
    if (!GS || !PERK || !T) return;
    const game_state::_player_perks* p = nullptr;
    // A perk without a record shows zeros.
    for (const auto& r : GS->player_perks)
        if (r.item_ == PERK) { p = &r; break; }
    line_.clear();
    line_ += "<size=50>";
    line_ += PERK->ICO;
    line_ += "</size>\n";
    append_number(line_, p ? p->standart : 0.0f);
    line_ += " +";
    append_number(line_, p ? p->perk_greater : 0.0f);
    if (T->text != line_) T->text = line_;
}

ENG_KIND(perk_btn)
