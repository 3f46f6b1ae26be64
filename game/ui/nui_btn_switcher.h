#pragma once
// A switch button: its press flips a component on or off and its label shows the state, as
// "<name>\n<true|false>". Bound to the button in the scene; mostly a developer tool.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}

class nui_btn_switcher : public eng::Behaviour {
public:
    eng::Ref<eng::Behaviour> bCOMPONENT;
    eng::Ref<eng::Component> COMPONENT;
    eng::Ref<eng::Text> TXT;
    std::string TXTname = "prop\n";
    bool TXT_name_value_break = true;
    std::string TXTtrue = "true";
    std::string TXTfalse = "false";

    template <class V> void fields(V& v) {
        v("bCOMPONENT", bCOMPONENT)("COMPONENT", COMPONENT)("TXT", TXT)("TXTname", TXTname)("TXT_name_value_break", TXT_name_value_break)
         ("TXTtrue", TXTtrue)("TXTfalse", TXTfalse);
    }
    template <class M> static void methods(M& m) {
        m("update_txt", &nui_btn_switcher::update_txt)("press_btn", &nui_btn_switcher::press_btn);
    }

    void onEnable() override { update_txt(); }
    // The label of the switched component's state (bCOMPONENT's when both are set).
    void update_txt();
    void press_btn();

private:
    std::string label(bool on) const;
};
