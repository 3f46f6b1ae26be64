#pragma once
// The main menu's attract ride: the road keeps running behind the menu with the hero's bike on
// autopilot, seen through the main-menu camera, to the menu music. Bound to the start event of
// the "main_menu" screen group; the "game" group's start ends it with a fresh ride.
#include "engine/core/Behaviour.h"

class nui_main_menu : public eng::Behaviour {
public:
    template <class V> void fields(V&) {}
    template <class M> static void methods(M& m) {
        m("start_main_menu", &nui_main_menu::start_main_menu)("press_play", &nui_main_menu::press_play)
         ("press_settings", &nui_main_menu::press_settings)("press_exit", &nui_main_menu::press_exit);
    }

    // Starts the attract ride; when it already runs (the menu shown again) only the place
    // entrance flag is cleared.
    void start_main_menu();
    // The menu's buttons, bound in its template: a fresh ride ("game", whose start resets the
    // ride after the main menu), the settings screen, and the quit question.
    void press_play();
    void press_settings();
    void press_exit();
};
