#pragma once
// One language button of the settings screen: named in its own language, marked when selected.
#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

class nui_lang_btn : public eng::Behaviour {
public:
    eng::Ref<eng::Text> btn_txt;
    int set_lang = 0;  // the button's language column
    eng::Ref<eng::Image> IM;

    template <class V> void fields(V& v) { v("btn_txt", btn_txt)("set_lang", set_lang)("IM", IM); }
    template <class M> static void methods(M& m) { m("press_this", &nui_lang_btn::press_this); }

    void update_btn(int lang) {
        set_lang = lang;
        update_btn();
    }
    void update_btn();
    void press_this();
};
