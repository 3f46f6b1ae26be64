#pragma once
// The road runs as steps of a combat: each lays road content on every new road part while the
// combat's enemies keep their places, and ends after a number of parts (INT1). Their countdowns
// live in the combat's scratch values and their part count in its on_road_counter, which the
// road builder raises before each part's notice.
#include "game/tasks/combat_actions.h"

// The obstacle run for INT1 + 1 road parts: the run's placement step with its fixed rules (items
// 20 behind each part's start, rows of seven cones, no switches); meanwhile the road section
// cannot end, and once the parts are done the section ends at the next part.
class CA_sub_build_road_obstacles : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    void action_on_build_road(ACT_t& ACT) override;
    bool waits_for_road_parts() const override { return true; }
};

// The traffic run: a car or a coin line on every road part, with no distance gate and the first
// line on the third part; it places on INT1 - 1 parts (at least one).
class CA_sub_traffic_coins_loot : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    void action_on_build_road(ACT_t& ACT) override;
    bool waits_for_road_parts() const override { return true; }
};
