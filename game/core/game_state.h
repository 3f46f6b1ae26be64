#pragma once
// The player's progress: the chosen rider, bike and gun, statistics by item-type name and perks
// by perk name, and the start of the current place.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class item_type;
class item;
class s_event;

class game_state : public eng::Behaviour {
public:
    struct _player_stats {
        item_type* type = nullptr;
        float count = 0;
        template <class V> void fields(V& v) { v("type", type)("count", count); }
    };
    struct _player_perks {
        ::item* item = nullptr;
        float standart = 0;
        float perk_greater = 0;
        float total_limit = 0;
        int hold = 0;
        template <class V> void fields(V& v) {
            v("item", item)("standart", standart)("perk_greater", perk_greater)("total_limit", total_limit)("hold", hold);
        }
    };
    eng::Ref<eng::GameObject> cur_biker;
    eng::Ref<eng::GameObject> cur_bike;
    eng::Ref<eng::GameObject> cur_gun;
    std::vector<_player_stats> player_stats;
    std::vector<_player_perks> player_perks;
    // The record of the perk "shield", found when the component starts (a zero record when the
    // list has none).
    _player_perks* player_perks_shield = nullptr;
    s_event* test_event = nullptr;

    void start() override;

    // The count of the statistic of that item-type name; 0 when there is none.
    float get_stat_count(const std::string& name) const;
    // The perk record of that name; when absent a fresh zero record that is not in the list.
    _player_perks* get_player_perks(const std::string& name);
    // standart + perk_greater; 1 when absent.
    float get_player_perks_val(const std::string& name);
    // Starts the current place with a fast fade.
    void temp_start_game();
    // One road section of arcade level progress; no arcade level runs yet, so nothing to add.
    void arcade_addLVLprogress() {}

    template <class V> void fields(V& v) {
        v("cur_biker", cur_biker)("cur_bike", cur_bike)("cur_gun", cur_gun)("player_stats", player_stats)
         ("player_perks", player_perks)("test_event", test_event);
    }

private:
    _player_perks absent_;  // handed out for a perk the list does not hold
    _player_perks absent_shield_;
};
