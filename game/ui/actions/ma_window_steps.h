#pragma once
// The plain steps of the message window: closing it on a press or after a time, chaining to the
// next message, switching the screen group, closing a car's plea for help once the hero has
// jumped, and switching the place cut-scene player to another script.
#include "game/ui/message_action.h"

// On press: closes the window.
class MA_hide_msg : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void button_action(message_window::_message_action& MMA) override;
};

// Closes the window after FLT1 seconds of game time (a stopped clock never closes it).
class MA_hide_timer : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void action_start(message_window::_message_action& MMA) override;
    void action_update(message_window::_message_action& MMA) override;
};

// On press: shows the step's message MW.
class MA_show_msg : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void button_action(message_window::_message_action& MMA) override;
};

// On press: shows the screen group STR1.
class MA_nui_show_group : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void button_action(message_window::_message_action& MMA) override;
};

// Closes the window while the hero's bike is in the air or held by a script (its body kinematic).
class MA_car_help_asking : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void action_update(message_window::_message_action& MMA) override;
};

// On press: the place cut-scene player drops its wait, bubble and buttons and runs the step's
// CUTSCENE from its first step.
class MA_change_cutscene : public message_action {
public:
    template <class V> void fields(V& v) { message_action::fields(v); }
    void button_action(message_window::_message_action& MMA) override;
};
