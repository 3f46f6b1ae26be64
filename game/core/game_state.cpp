#include "game/core/game_state.h"

#include "game/core/G.h"
#include "game/shop/item_type.h"
#include "game/story/event_controller.h"

#include "engine/content/Registration.h"

float game_state::get_stat_count(const std::string& name) const {
    for (const auto& s : player_stats)
        if (s.type && s.type->name == name) return s.count;
    return 0;
}

void game_state::temp_start_game() {
    if (event_controller* EVENT = G::get(&G::EVENT)) EVENT->start_event_fader_place(true);
}

ENG_KIND(game_state)
