#pragma once
// Marks an obstacle on the road: while enabled its transform is in the player's registry of road
// obstacles.
#include "engine/core/Behaviour.h"

class road_obsts_marker : public eng::Behaviour {
public:
    template <class V> void fields(V&) {}

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};
