#pragma once
// A button that shows one perk's level (base + bonus) and raises its bonus level by one on a
// press, up to the perk's limit, spending no held perk.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}
class item_perk;

class perk_btn : public eng::Behaviour {
public:
    item_perk* PERK = nullptr;
    eng::Ref<eng::Text> TXT;

    template <class V> void fields(V& v) { v("PERK", PERK)("TXT", TXT); }
    template <class M> static void methods(M& m) { m("press_this", &perk_btn::press_this); }

    void press_this();
    void update() override;

private:
    std::string line_;  // the label, rebuilt in place each frame
};
