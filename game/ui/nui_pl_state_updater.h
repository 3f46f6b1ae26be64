#pragma once
// Rebuilds a state label every frame (for labels that show a changing value, such as the frame
// rate); without one set, the label on its own object.
#include "engine/core/Behaviour.h"

class nui_pl_state_controller_v2;

class nui_pl_state_updater : public eng::Behaviour {
public:
    eng::Ref<nui_pl_state_controller_v2> NPSC;

    template <class V> void fields(V& v) { v("NPSC", NPSC); }

    void start() override;
    void update() override;
};
