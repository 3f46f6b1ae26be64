#pragma once
// A print kind of the state labels: a small data asset that prints one piece of game state for
// a print step. The base prints "virtual"; each kind overrides `NPSC_print`.
#include <string>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "game/ui/nui_pl_state_controller_v2.h"

class nui_pl_state_controller_action : public eng::Asset {
public:
    std::string descript;               // authoring note
    eng::Color COLOR{0, 0, 0, 0};       // authoring colour

    template <class V> void fields(V& v) { v("descript", descript)("COLOR", COLOR); }

    virtual ~nui_pl_state_controller_action() = default;
    virtual void NPSC_print_nui(const nui_pl_state_controller_v2::_prints&) {}
    virtual std::string NPSC_print(const nui_pl_state_controller_v2::_prints&) { return "virtual"; }
    // Appends what NPSC_print gives to `out`. A kind whose label is rebuilt every frame overrides
    // it to write without a temporary text.
    virtual void NPSC_print_into(const nui_pl_state_controller_v2::_prints& p, std::string& out) { out += NPSC_print(p); }
};
