#pragma once
// The print kinds of the state labels that the settings screen shows: the four settings flags,
// a literal or localised caption, a line break.
#include "game/ui/nui_pl_state_controller_action.h"

// High detail: its glyph over the frame-rate text, dimmed red when off. Its label is rebuilt
// every frame on the settings screen, so it writes straight into the label's text.
class NPSC_HD_status : public nui_pl_state_controller_action {
public:
    std::string NPSC_print(const nui_pl_state_controller_v2::_prints& p) override;
    void NPSC_print_into(const nui_pl_state_controller_v2::_prints& p, std::string& out) override;
};

class NPSC_sound_status : public nui_pl_state_controller_action {
public:
    std::string NPSC_print(const nui_pl_state_controller_v2::_prints& p) override;
};

class NPSC_music_status : public nui_pl_state_controller_action {
public:
    std::string NPSC_print(const nui_pl_state_controller_v2::_prints& p) override;
};

// The localised word "shadows" over a tick or a cross.
class NPSC_shadows_status : public nui_pl_state_controller_action {
public:
    std::string NPSC_print(const nui_pl_state_controller_v2::_prints& p) override;
};

// STR1 localised with BOOL1, else as it stands.
class NPSC_lable : public nui_pl_state_controller_action {
public:
    std::string NPSC_print(const nui_pl_state_controller_v2::_prints& p) override;
};

class NPSC_return : public nui_pl_state_controller_action {
public:
    std::string NPSC_print(const nui_pl_state_controller_v2::_prints&) override { return "\n"; }
};
