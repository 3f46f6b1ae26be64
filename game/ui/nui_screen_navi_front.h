#pragma once
// The running navigation arrow: after a short wait its glyph runs through five steps twice and
// then the arrow switches itself off. The phase runs on the game's time, 7 steps a second.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

class nui_screen_navi_front : public eng::Behaviour {
public:
    eng::Ref<eng::Text> TXT;
    float phase = 0;
    float old_phase = 0;
    float lenght = 7;  // steps in one run, the empty end included
    int count = 0;     // runs finished

    template <class V> void fields(V& v) { v("TXT", TXT)("phase", phase)("old_phase", old_phase)("lenght", lenght)("count", count); }

    void onEnable() override;
    void update() override;

private:
    void set_text(const char* glyph);
};
