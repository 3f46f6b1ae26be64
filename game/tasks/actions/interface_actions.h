#pragma once
// The actions that talk to the player from a combat script: a message window, optionally beside
// the hero or a combatant, its hiding, the current screen group, the control guide's mode and
// the ride HUD's holdable buttons. Each acts in its start and moves the script on at once.
#include "game/tasks/combat_actions.h"

// Shows the window MW1 with the text STR2, following nothing (STR1 empty), the hero's aiming
// point ("hero") or the first combatant named STR1 that is still alive; a named combatant that
// is gone or dead shows nothing.
class CA_message_preset : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    bool addresses_record(const ACT_t& /*ACT*/) const override { return true; }
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.MW1 ? "" : "MW1"; }
};

// Hides the message window: with MW1 only when MW1 is the window on screen; without MW1 whatever
// is shown, unless BOOL1 keeps an important window on screen.
class CA_message_hide : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// The screen group STR1 becomes current.
class CA_nui_show_group : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.STR1.empty() ? "STR1" : ""; }
};

// The control guide shows the mode ncm_mode.
class CA_control_manual : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// The ride HUD's holdable buttons become interactable (BOOL1) or not; while they are not, the
// player's control counts as frozen.
class CA_set_holdable_gui : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};
