#pragma once
// The perk-shop inspector: shows one pack of perks or coins and grants it, for coins at its price
// or after a rewarded advertisement. It sits in the perk sub-shop and is also raised as the
// overlay group "subshop_item_inspector" over other screens (the roulette, a coin shortfall).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace eng {
class Text;
class Image;
}
class item_perk_shop;
class nui_shop_perk_btn;

class nui_subshop_item_inspector : public eng::Behaviour {
public:
    item_perk_shop* cur_item = nullptr;  // the pack shown
    eng::Ref<eng::GameObject> picGO;     // re-shown at each layout so its appear animation restarts
    eng::Ref<eng::Image> PIC;
    eng::Ref<eng::Text> ICO;
    eng::Ref<eng::Text> description;
    eng::Ref<eng::GameObject> btnGO;     // the single button
    eng::Ref<eng::Text> btnGO_txt;
    eng::Ref<eng::GameObject> btnsGO;    // the pair: advertisement and coins
    eng::Ref<eng::Text> btnsGO_txt_ad;
    eng::Ref<eng::Text> btnsGO_txt_pur;
    int SiblingIndex = 0;                // drawing order in the shop, taken on the first enable
    eng::Ref<eng::Image> BACK_top;
    eng::Ref<eng::Image> BACK_bottom;
    eng::Ref<eng::Image> BACK_glow;
    std::vector<eng::Ref<nui_shop_perk_btn>> shop_btns;  // refreshed after every grant
    eng::Ref<eng::Transform> TR;         // the panel
    eng::Vec3 start_pos;
    bool catch_start_pos = false;
    std::vector<item_perk_shop*> IPSs;   // coin packs offered when coins are short; offers start at 1

    template <class V> void fields(V& v) {
        v("cur_item", cur_item)("picGO", picGO)("PIC", PIC)("ICO", ICO)("description", description)("btnGO", btnGO)
         ("btnGO_txt", btnGO_txt)("btnsGO", btnsGO)("btnsGO_txt_ad", btnsGO_txt_ad)("btnsGO_txt_pur", btnsGO_txt_pur)
         ("SiblingIndex", SiblingIndex)("BACK_top", BACK_top)("BACK_bottom", BACK_bottom)("BACK_glow", BACK_glow)
         ("shop_btns", shop_btns)("TR", TR)("start_pos", start_pos)("catch_start_pos", catch_start_pos)("IPSs", IPSs);
    }
    template <class M> static void methods(M& m) {
        m("press_btn", &nui_subshop_item_inspector::press_btn)("press_btn_ad", &nui_subshop_item_inspector::press_btn_ad)
         ("press_btn_pur", &nui_subshop_item_inspector::press_btn_pur);
    }

    // Index of the shown pack in IPSs; -1 when it is none or not listed.
    int cur_index() const;
    // The coin pack to offer for `missing` coins: the first index from 1 on whose pack's pur_count
    // covers it, or -1. With `log_tries` every index tried writes "pregold_coinprice" to the log.
    int covering_pack(float missing, bool log_tries = false) const;
    // Lays out a pack (the argument-less form lays out cur_item again).
    void set_ITEM(item_perk_shop* pack);
    void set_ITEM() { set_ITEM(cur_item); }
    void press_btn();
    void press_btn_ad();
    void press_btn_pur();
    // Grants `count` of the shown pack: coins or held perks, refreshes, saves, lays out again.
    void get_item(int count);

    void onEnable() override;

private:
    // Grants `count` of `pack` (the advertisement's reward keeps the pack asked for at the press).
    void grant(item_perk_shop* pack, int count);
    // The perk buttons live in the shop's own file: when the scene lists none, the shop's are taken.
    void find_shop_btns();
};
