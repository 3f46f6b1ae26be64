#pragma once
// A race on the story map: its start, the roads of a lap, the world state it needs, laps, entry
// price, opponents, prize and the cut-scenes of a win and a loss. Kept as authored data.
#include <string>
#include <vector>

#include "engine/core/Asset.h"

class world_state;
class coinprice;
class race_opponent;
class place_cutscene;

class race : public eng::Asset {
public:
    int map = 0;             // place
    int start_road = -1;
    int start_link = -1;
    std::vector<int> roads;
    world_state* world_state_ = nullptr;  // condition
    int laps = 1;
    coinprice* coin_price = nullptr;
    std::vector<race_opponent*> opponents;
    std::string prize;       // fin racing
    place_cutscene* cutscene_win = nullptr;
    place_cutscene* cutscene_lose = nullptr;

    template <class V> void fields(V& v) {
        v("map", map)("start_road", start_road)("start_link", start_link)("roads", roads)("world_state", world_state_)
         ("laps", laps)("coin_price", coin_price)("opponents", opponents)("prize", prize)("cutscene_win", cutscene_win)
         ("cutscene_lose", cutscene_lose);
    }
};
