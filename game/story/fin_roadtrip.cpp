#include "game/story/fin_roadtrip.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/core/game_state.h"

void fin_roadtrip::add_statline_collected_gold(int count) {
    collected_gold += count;
    if (game_state* S = G::get(&G::GSTATE)) S->change_stat_count("gold", static_cast<float>(count));
}

ENG_KIND(fin_roadtrip)
