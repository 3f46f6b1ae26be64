#pragma once
// The settings screen: for now its language buttons (one per language column, 70 units apart
// downward) and the language change; the switches' buttons call the settings component.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"

class nui_lang_btn;

class nui_settings : public eng::Behaviour {
public:
    std::string IMselect;     // sprite of the selected language's button
    std::string IMnotselect;  // sprite of the others
    eng::Color IMselect_color = eng::Color::white();
    eng::Ref<eng::GameObject> lang_btn;  // the language button's template
    eng::Ref<eng::Transform> lang_btns_root;
    std::vector<eng::Ref<nui_lang_btn>> nui_lang_btns;

    template <class V> void fields(V& v) {
        v("IMselect", IMselect)("IMnotselect", IMnotselect)("IMselect_color", IMselect_color)("lang_btn", lang_btn)
         ("lang_btns_root", lang_btns_root)("nui_lang_btns", nui_lang_btns);
    }
    template <class M> static void methods(M& m) { m("change_language", &nui_settings::change_language); }

    void onEnable() override;
    // The buttons are made once the hub and the texts are there.
    void start() override { onEnable(); }
    // One button per language column 1..N.
    void load_langs();
    void change_language(int new_lang);
    void update_lang_btns();
};
