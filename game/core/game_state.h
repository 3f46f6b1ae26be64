#pragma once
// The player's progress in memory: the chosen rider, bike and gun, the statistics by item-type
// name ("gold", "heroism", "heroism_lvl", "race_lvl", "prize", "surprize") and the perks by perk
// name ("speed", "handling", "nitro_lvl", "bullet", "damage", "shield", "aim_time", "life",
// "stability") with base value, road-trip bonus, limit and stock. A name no record bears reads
// as 0 (statistics, stock) or 1 (perk values and limits), and changes to it do nothing.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/story/arcade.h"

class item_type;
class item;
class s_event;

class task;

class game_state : public eng::Behaviour {
public:
    struct _player_stats {
        item_type* type = nullptr;  // its asset name is the statistic's name
        float count = 0;
        template <class V> void fields(V& v) { v("type", type)("count", count); }
    };
    struct _player_perks {
        item* item_ = nullptr;  // data name "item"; its asset name is the perk's name
        float standart = 0;     // base value
        float perk_greater = 0; // bonus for the current road trip
        float total_limit = 0;  // the largest value the perk may reach
        int hold = 0;           // stocked uses the player owns
        template <class V> void fields(V& v) {
            v("item", item_)("standart", standart)("perk_greater", perk_greater)("total_limit", total_limit)("hold", hold);
        }
    };

    eng::Ref<eng::GameObject> cur_biker;  // template objects
    eng::Ref<eng::GameObject> cur_bike;
    eng::Ref<eng::GameObject> cur_gun;
    std::vector<_player_stats> player_stats;
    std::vector<_player_perks> player_perks;
    s_event* test_event = nullptr;
    // The record of the perk "shield", found when the component starts (a zero record when the
    // list has none); the shield and the living object read its bonus.
    _player_perks* player_perks_shield = nullptr;

    template <class V> void fields(V& v) {
        v("cur_biker", cur_biker)("cur_bike", cur_bike)("cur_gun", cur_gun)("player_stats", player_stats)
         ("player_perks", player_perks)("test_event", test_event);
    }

    // ---- Statistics ---------------------------------------------------------------------------
    float get_stat_count(const std::string& name) const;
    float get_stat_count(const item_type* type) const;
    _player_stats* get_stat(const std::string& name);
    void change_stat_count(const std::string& name, float F);
    void change_stat_count(const item_type* type, float F);
    void set_stat_count(const std::string& name, float F);
    // The "race_lvl" count to the nearest integer (halves to even).
    int get_speed_limit() const;
    // Keeps "race_lvl" within 1 and the highest bike level of the bike sub-shop (else 1, saved).
    void check_speed_limit_borders();

    // ---- Perks --------------------------------------------------------------------------------
    // The record; when absent a zero record that is not in the list (valid until the next call).
    _player_perks& get_player_perks(const std::string& name);
    _player_perks& get_player_perks(const item* perk);
    void set_player_perks_standart(const std::string& name, int count);
    void set_player_perks_greater(const std::string& name, int count);
    void add_player_perks_greater(const std::string& name, int count);
    float get_player_perks_val(const std::string& name) const;
    float get_player_total_limit(const std::string& name) const;
    int get_player_perks_hold(const std::string& name) const;
    // Stock += count, never below 0, for every record of that name; then the perks are saved.
    void add_player_perks_hold(const std::string& name, int count);
    // Sets the perks for the road trip that starts, then refreshes the hero.
    void prepare_props();
    // Refreshes the hero after a perk change.
    void update_game_props();
    // Starts the current place with a fast fade.
    void temp_start_game();
    // The current arcade level: of LVLS by CURLVL, past its end of LoopLVL in a cycle (the last
    // of LVLS when there are no loop levels; a level with boss score 0 when both lists are empty).
    const arcade::_LV& arcadeLVL() const;
    // One road section of arcade level progress, at each section end of an arcade event: the
    // first one after a level-up counts nothing; below the level's boss score the progress
    // grows by one and the arcade bar shows it; it never passes the boss score. With the
    // developer switch arcade_infinity_lvl the progress is 1 after every section end.
    void arcade_addLVLprogress();
    // Whether the current arcade level's boss is due: an arcade event runs, the level's progress
    // equals its boss score and the level has a boss task to start.
    bool check_arcade_boss_task() const;
    // A boss task of the current level, drawn at random; null when the level has none.
    task* get_arcade_boss_task();
    // An arcade level is won: the next level begins at progress 0 (its first section end is not
    // counted), analytics hears of it, the arcade bar shows it, the best level is kept on the
    // device, the arcade speed rises by 0.05 up to 1.3 and cur_id names the new level.
    void arcade_next_lvl();
    // Clears the arcade run at a ride reset: the task controller's added tasks go when the run
    // had levelled up; speed 1, level 0, progress 0, no cur_id; then the boss tasks are shuffled
    // and dealt as the first boss of the first levels.
    void clear_arcade();

    void start() override;

private:
    _player_perks* find_perk(const std::string& name);
    const _player_perks* find_perk(const std::string& name) const;
    _player_perks no_perk_;    // what a lookup of an absent perk hands out
    _player_perks no_shield_;  // the shield's record when the list has none
};
