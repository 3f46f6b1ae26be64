#pragma once
// A message preset of the message window; for now only its name (its bubble, texts and buttons
// come with the messages).
#include "engine/core/Asset.h"

class message_window : public eng::Asset {
public:
    bool important = false;  // not replaced by a preset that is not important
    template <class V> void fields(V& v) { v("important", important); }
};
