#pragma once
// The message window; for now its objects, the shown preset and how long it has been shown, and
// its start call.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class message_window;

class message : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> GO;      // the window, active while a message is shown
    eng::Ref<eng::GameObject> backGO;  // its back panel
    int cur_bubble = -1;
    int cur_font = -1;
    int cur_back = -1;
    int cur_btn = -1;
    message_window* current = nullptr;  // the shown preset
    float showen_timer = 0;             // seconds the current message has been shown
    // No bubble, font, back or button chosen.
    void ManualStart() { cur_bubble = cur_font = cur_back = cur_btn = -1; }

    template <class V> void fields(V& v) { v("GO", GO)("backGO", backGO)("cur_bubble", cur_bubble)("cur_font", cur_font)("cur_back", cur_back)("cur_btn", cur_btn)
                                           ("current", current)("showen_timer", showen_timer); }
};
