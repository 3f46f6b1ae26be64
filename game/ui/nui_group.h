#pragma once
// One named screen group (its object's name is the group's name).
#include "engine/core/Behaviour.h"

class nui_group : public eng::Behaviour {
public:
    bool back_btn_to_last_group = false;
    bool back_btn_to_exit_game = false;

    template <class V> void fields(V& v) { v("back_btn_to_last_group", back_btn_to_last_group)("back_btn_to_exit_game", back_btn_to_exit_game); }
};
