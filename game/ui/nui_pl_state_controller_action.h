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
    // Appends what NPSC_print gives to `out`. The label joins its steps through this one.
    virtual void NPSC_print_into(const nui_pl_state_controller_v2::_prints& p, std::string& out) { out += NPSC_print(p); }
};

// The game's print kinds write straight into the label's text, so that rebuilding a label makes
// no text of its own per step (labels are rebuilt while the ride runs); their NPSC_print gives
// the same text on its own.
class state_print_kind : public nui_pl_state_controller_action {
public:
    std::string NPSC_print(const nui_pl_state_controller_v2::_prints& p) final {
        std::string s;
        NPSC_print_into(p, s);
        return s;
    }
    void NPSC_print_into(const nui_pl_state_controller_v2::_prints& p, std::string& out) override = 0;
};

// Declares a print kind of the game: a class of that name whose only work is its print.
#define NPSC_KIND(NAME)                                                                                  \
    class NAME : public state_print_kind {                                                               \
    public:                                                                                              \
        void NPSC_print_into(const nui_pl_state_controller_v2::_prints& p, std::string& out) override; \
    };
