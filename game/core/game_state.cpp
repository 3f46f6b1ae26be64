#include "game/core/game_state.h"

#include "game/core/G.h"
#include "game/shop/item.h"
#include "game/shop/item_type.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"

#include "engine/content/Registration.h"

void game_state::start() {
    player_perks_shield = get_player_perks("shield");
    if (player_perks_shield == &absent_) {
        absent_shield_ = {};
        player_perks_shield = &absent_shield_;
    }
}

float game_state::get_stat_count(const std::string& name) const {
    for (const auto& s : player_stats)
        if (s.type && s.type->name == name) return s.count;
    return 0;
}

game_state::_player_perks* game_state::get_player_perks(const std::string& name) {
    for (auto& p : player_perks)
        if (p.item && p.item->name == name) return &p;
    absent_ = {};
    return &absent_;
}

float game_state::get_player_perks_val(const std::string& name) {
    for (const auto& p : player_perks)
        if (p.item && p.item->name == name) return p.standart + p.perk_greater;
    return 1;
}

void game_state::temp_start_game() {
    if (event_controller* EVENT = G::get(&G::EVENT)) EVENT->start_event_fader_place(true);
}

ENG_KIND(game_state)
