#pragma once
// A perk button of the perk sub-shop: how many of one perk the player holds; a press shows the
// perk's pack in the inspector.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
}
class item_perk;
class item_perk_shop;

class nui_shop_perk_btn : public eng::Behaviour {
public:
    item_perk* PERK = nullptr;
    item_perk_shop* ipsPERK = nullptr;  // the pack that sells the perk
    eng::Ref<eng::Text> PERKtxt;        // glyph and held count
    eng::Ref<eng::Text> description;

    template <class V> void fields(V& v) { v("PERK", PERK)("ipsPERK", ipsPERK)("PERKtxt", PERKtxt)("description", description); }
    template <class M> static void methods(M& m) {
        m("ManualUpdate", &nui_shop_perk_btn::ManualUpdate)("press_me", &nui_shop_perk_btn::press_me);
    }

    void ManualUpdate();
    void press_me();
    void onEnable() override { ManualUpdate(); }
};
