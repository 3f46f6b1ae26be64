#pragma once
// The meteor rain of a combat script: every 0.5 to 2 seconds (scaled time) a point on the road
// ahead of the hero is marked and a meteor is released high above and ahead of it, with a falling
// sound; the hub's "meteor" effect turns its strike into a blast (game/world/meteor.h). The rain
// lasts while the combat's road-part count is at most INT1; BOOL1 starts that count from 0.
#include "game/tasks/combat_actions.h"

class CA_meteors : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    bool waits_for_road_parts() const override { return true; }

    // How far ahead of the hero a meteor strikes: 24, one launch in ten (k 0) 34, each further by
    // 20 per unit of arcade speed above 1.
    static float target_ahead(int k, float arcade_speed);

private:
    static void launch();
};
