#pragma once
// The actions that change the road and the world in one step: each writes its values in its start
// and moves the script on. None restores its value when the combat ends; a value stays until
// something else writes it.
#include "game/tasks/combat_actions.h"

// The road builder's section countdown on_road = INT1.
class CA_set_on_road_builder : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// The road builder's turn smoothing = FLT1 and hill smoothing = FLT2 (1 lays turns and hills as
// the theme asks, 0 lays them flat).
class CA_set_road_smooth : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// The hero bike's speed limit = FLT1; 0 or below lifts it, so the bike's own speed counts again.
class CA_set_speed_limit : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// A blend to the atmosphere ATMOSPHERE at the speed FLT1 (0.5 when FLT1 is not above 0); without
// one, a blend at 0.2 to the atmosphere the road trip asks for.
class CA_change_atmosphere : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// The current road = ROAD, written directly (the sides, horizon and water stay as they are); a
// record without ROAD keeps the current road, which the road builder needs. BOOL1 stops every
// weather effect's emission.
class CA_change_theme : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};
