#pragma once
// A threat marker the HUD's alert arrows point at: a source object's aiming point, or the
// marker's own place. Listed by the player while enabled.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class obj;

class allert_marker : public eng::Behaviour {
public:
    bool only_reverse = false;       // counts only in reverse-ride mode
    bool kings_foot = false;         // the boss's foot
    bool self_aiming_point = false;  // points at the marker itself
    eng::Ref<obj> OBJ;
    eng::Ref<eng::Transform> TR;

    template <class V> void fields(V& v) {
        v("only_reverse", only_reverse)("kings_foot", kings_foot)("self_aiming_point", self_aiming_point)("OBJ", OBJ)("TR", TR);
    }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    // Where the HUD points: a marker without a source points at itself from then on.
    eng::Vec3 aiming_point();
};
