#pragma once
// Sits on the message window's object and tells the message when that object is switched off,
// whoever switches it: the window then forgets what it followed and its back panel goes off.
#include "engine/core/Behaviour.h"

class message;

class message_window_watch : public eng::Behaviour {
public:
    eng::Ref<message> MSG;

    template <class V> void fields(V& v) { v("MSG", MSG); }

    void onDisable() override;
};
