#pragma once
// The finish screen; for now the two values the finish view of the camera reads (`appear`, set
// while the screen shows, and `side`, the side the view swings to), the reset of its lines and
// the "collected" gold line that coins and coin boxes count into.
#include "engine/core/Behaviour.h"

class fin_roadtrip : public eng::Behaviour {
public:
    bool appear = false;
    float side = 0;
    int collected_gold = 0;  // the "collected" gold line of this ride
    static constexpr int kCoinsPerLogLine = 10;
    template <class V> void fields(V& v) { v("appear", appear)("side", side)("collected_gold", collected_gold); }
    // Empties the statistics lines (the lines come with the finish screen).
    void reset_statlines() { collected_gold = 0; }
    // Counts coins into the "collected" gold line. Until the finish screen counts its lines into
    // the player's gold, the coins go into the gold statistic at once.
    void add_statline_collected_gold(int count);
};
