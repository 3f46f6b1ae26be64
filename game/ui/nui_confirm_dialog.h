#pragma once
// The one yes/no question box of the game: the caller gives the question, the two button labels
// (text identifiers) and what yes does; the box shows as the overlay group "confirm_dialog" above
// the current screen. Three questions are built in: quitting the game, leaving the ride and
// clearing all progress. No has no operation: its button removes the overlay in scene data, and
// the Back key does the same.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Function.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

class nui_confirm_dialog : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> GO;  // the dialog's object, on while the question shows
    eng::Ref<eng::Text> MSG;       // the question
    eng::Ref<eng::Text> yes;       // the yes button's label
    eng::Ref<eng::Text> no;        // the no button's label
    std::function<void()> yesEV;   // what yes does; replaced by every show (not stored)

    template <class V> void fields(V& v) { v("GO", GO)("MSG", MSG)("yes", yes)("no", no); }
    template <class M> static void methods(M& m) {
        m("show_exit_game_confirm", &nui_confirm_dialog::show_exit_game_confirm)
         ("show_leave_game_confirm", &nui_confirm_dialog::show_leave_game_confirm)
         ("show_clear_progress_confirm", &nui_confirm_dialog::show_clear_progress_confirm)
         ("clear_player_prefs_and_restart", &nui_confirm_dialog::clear_player_prefs_and_restart)
         ("yes_action", &nui_confirm_dialog::yes_action);
    }

    // The three texts in the selected language, the yes action (none when UA is empty), the overlay.
    void show(const std::string& STmsg, const std::string& STno, const std::string& STyes, std::function<void()> UA = {});
    // Quit the game?
    void show_exit_game_confirm();
    // Leave the ride? An arcade ride that has collected coins goes to its fail screen (where the
    // coins are booked); any other goes back to the menus.
    void show_leave_game_confirm();
    // Clear all progress?
    void show_clear_progress_confirm();
    // High detail on, the save store emptied, time running, then the game starts anew at the splash scene.
    void clear_player_prefs_and_restart();
    // The yes button: the pending action, then the dialog's object off.
    void yes_action();
};
