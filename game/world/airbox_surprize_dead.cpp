#include "game/world/airbox_surprize_dead.h"

#include "engine/content/Registration.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/localization.h"
#include "game/core/save_load.h"
#include "engine/ui/Text.h"
#include "game/shop/item.h"
#include "game/shop/item_perk.h"
#include "game/ui/message.h"

namespace {
// The reward's icon is drawn at its own size, whatever size the preset gives icons.
void set_icon_size(message* M, float size) {
    if (M->ICO) M->ICO->fontSize = size;
}
}  // namespace

void airbox_surprize_dead::onEnable() {
    game_state* S = G::get(&G::GSTATE);
    // Without a surprise in stock there is nothing to open (an extra show grants nothing).
    if (!S || S->get_stat_count("surprize") <= 0) return;
    S->change_stat_count("surprize", -1);
    grant(eng::Random::range(0, 15));
}

void airbox_surprize_dead::grant(int draw) {
    game_state* S = G::get(&G::GSTATE);
    if (!S) return;
    audio* A = G::get(&G::AUDIO);
    save_load* SL = G::get(&G::SL);
    message* M = G::get(&G::MESSAGE);
    // The "surprize" message with its text and, as its icon, the perk's glyph in the perk's colour
    // or the coin amount.
    if (draw >= 0 && draw < static_cast<int>(S->player_perks.size())) {
        item* perk = S->player_perks[static_cast<size_t>(draw)].item_;
        if (perk) {
            if (M) {
                const item_perk* p = perk->is_perk();
                const std::string icon =
                    p ? "<color=#" + G::AME->colorToHex(p->COLOR.to32()) + ">" + p->ICO + "</color>" : std::string();
                M->show("surprize", icon, "$+" + localization::text(perk->name));
                set_icon_size(M, 100);
            }
            S->add_player_perks_hold(perk->name, 1);
        }
        if (SL) SL->save_all();
        if (A) A->play("purchase_bullet", G::AME->camT.get());
        return;
    }
    const int n = 25 * eng::Random::range(8, 30);
    if (M) {
        M->show("surprize", "<color=#EEC43C>\xce\x98" + std::to_string(n) + "</color>", "$+" + localization::text("it_gold") + "!");
        set_icon_size(M, 40);
    }
    S->change_stat_count("gold", static_cast<float>(n));
    if (A) A->play("item_airbox_coins", G::AME->camT.get());
    if (SL) SL->save_all();
}

ENG_KIND(airbox_surprize_dead)
