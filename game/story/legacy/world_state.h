#pragma once
// A world state from the map-based story: what the player may use (tasks and loot on offer,
// perks, lives, gun, shop, camera). Arcade levels and cut-scene steps still name one; the game
// reads none of its fields, since each story event carries its own switches.
#include "engine/core/Asset.h"

class task_scheme;
class loot_scheme;
class coinprice;

class world_state : public eng::Asset {
public:
    task_scheme* w_task_scheme = nullptr;  // available tasks
    loot_scheme* w_loot_scheme = nullptr;  // available loot
    int max_perk_count = 1;                // player:
    int max_life = 2;
    bool gun_enable = true;
    bool shop_upgrade_enable = true;
    coinprice* airbox_coin_lv = nullptr;
    bool photocamera_enable = true;
    bool visible_plane_in_hangar01 = false;
    bool show_hero_in_place = true;
    bool bottle_shooter = false;
    bool game_trial_mode = false;

    template <class V> void fields(V& v) {
        v("w_task_scheme", w_task_scheme)("w_loot_scheme", w_loot_scheme)("max_perk_count", max_perk_count)
         ("max_life", max_life)("gun_enable", gun_enable)("shop_upgrade_enable", shop_upgrade_enable)
         ("airbox_coin_lv", airbox_coin_lv)("photocamera_enable", photocamera_enable)
         ("visible_plane_in_hangar01", visible_plane_in_hangar01)("show_hero_in_place", show_hero_in_place)
         ("bottle_shooter", bottle_shooter)("game_trial_mode", game_trial_mode);
    }
};
