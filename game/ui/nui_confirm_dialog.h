#pragma once
// The yes/no confirmation dialog.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class nui_confirm_dialog : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> GO;

    template <class V> void fields(V& v) { v("GO", GO); }
    // Asks whether to leave the game (the dialog's texts and buttons come with the menus).
    void show_exit_game_confirm() {}
};
