#pragma once
// The settings screen: its tabs (each tab's panel an overlay screen group), a column of language
// buttons (one per language column, 70 units apart downward) with the language change, and the
// hint shown when high detail makes the game slow. The sound, music, shadow and detail switches
// are the settings component's buttons (`_game_sets.pressBTN_*`), bound in the scene.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"

class nui_lang_btn;

class nui_settings : public eng::Behaviour {
public:
    // A tab: the overlay group that is its panel, and the tab's own transform.
    struct _subset_group {
        std::string name;
        eng::Ref<eng::Transform> TR;
        template <class V> void fields(V& v) { v("name", name)("TR", TR); }
    };

    int cur_subset = 0;
    std::vector<_subset_group> subsets;
    eng::Ref<eng::Transform> selector;   // the tab highlight, moved onto the current tab
    eng::Ref<eng::GameObject> langBTN;   // the language button's template
    eng::Ref<eng::Transform> lang_root;  // parent of the language buttons
    std::string IMnotselect;             // sprite of the other languages' buttons
    std::string IMselect;                // sprite of the selected language's button
    eng::Color IMselect_color = eng::Color::white();
    eng::Ref<eng::GameObject> HDinfo;    // the slow-game hint
    float HDinfoTIMER = 0;               // real seconds since the screen opened or the tab changed
    std::vector<eng::Ref<nui_lang_btn>> nui_lang_btns;

    template <class V> void fields(V& v) {
        v("cur_subset", cur_subset)("subsets", subsets)("selector", selector)("langBTN", langBTN)("lang_root", lang_root)
         ("IMnotselect", IMnotselect)("IMselect", IMselect)("IMselect_color", IMselect_color)("HDinfo", HDinfo)
         ("HDinfoTIMER", HDinfoTIMER)("nui_lang_btns", nui_lang_btns);
    }
    template <class M> static void methods(M& m) {
        m("change_language", &nui_settings::change_language)("press_subset", &nui_settings::press_subset);
    }

    // The buttons are made once, before the first frame, when the hub and the texts are there.
    void start() override;
    // Opening the screen: the first tab's selector place, every language button's look, the hint hidden.
    void onEnable() override;
    // The slow-game hint.
    void update() override;

    // One button per language column 1..N.
    void load_langs();
    void press_subset(int new_subset);
    void change_language(int new_lang);
    void update_lang_btns();

private:
    void place_selector(int subset);
    bool langs_loaded_ = false;
};
