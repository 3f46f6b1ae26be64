/*
 * Applies the listed perks in a single update, then refreshes the game state once for all of them.
 */
#include "game/core/dev_perks.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/core/game_state.h"

void dev_perks::update() {
    // Comes before the early return, so a missing game state is not retried.
    setEnabled(false);
    game_state* gs = G::get(&G::GSTATE);
    if (!gs) return;
    for (const _perk& p : perks) {
        if (!gs->get_player_perks(p.name).item_) {
            eng::Log::warning("--perk: the progress state has no perk \"" + p.name + "\"");
            continue;
        }
        gs->set_player_perks_greater(p.name, p.count);
    }
    gs->update_game_props();
}

ENG_KIND(dev_perks)
