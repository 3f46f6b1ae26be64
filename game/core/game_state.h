#pragma once
// The player's progress: statistics by item-type name, and the start of the current place.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class item_type;

class game_state : public eng::Behaviour {
public:
    struct _player_stats {
        item_type* type = nullptr;
        float count = 0;
        template <class V> void fields(V& v) { v("type", type)("count", count); }
    };
    std::vector<_player_stats> player_stats;

    // The count of the statistic of that item-type name; 0 when there is none.
    float get_stat_count(const std::string& name) const;
    // Starts the current place with a fast fade.
    void temp_start_game();

    template <class V> void fields(V& v) { v("player_stats", player_stats); }
};
