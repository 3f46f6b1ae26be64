#include "game/ui/nui_settings.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/localization.h"
#include "game/core/save_load.h"
#include "game/ui/nui_lang_btn.h"

void nui_settings::onEnable() {
    if (nui_lang_btns.empty()) load_langs();
    update_lang_btns();
}

void nui_settings::load_langs() {
    localization* loc = G::get(&G::LOC);
    if (!loc || !lang_btn || !world()) return;
    eng::Transform* parent = lang_btns_root ? lang_btns_root.get() : transform();
    for (int k = 1; k <= loc->language_count(); ++k) {
        eng::GameObject* go = world()->instantiate(lang_btn, parent);
        const float down = 70.0f * static_cast<float>(k - 1);
        if (auto* rt = go->getComponent<eng::RectTransform>()) rt->anchoredPosition.y -= down;
        else go->transform()->setLocalPosition(go->transform()->localPosition() + eng::Vec3{0, -down, 0});
        if (auto* b = go->getComponent<nui_lang_btn>()) {
            b->update_btn(k);
            nui_lang_btns.emplace_back(b);
        }
    }
}

void nui_settings::change_language(int new_lang) {
    localization* loc = G::get(&G::LOC);
    if (!loc || new_lang == loc->selected_lang) return;
    if (audio* a = G::get(&G::AUDIO)) a->click();
    loc->set_lang_N(new_lang);
    update_lang_btns();
    if (save_load* sl = G::get(&G::SL)) sl->save_language();
}

void nui_settings::update_lang_btns() {
    for (auto& b : nui_lang_btns)
        if (b) b->update_btn();
}

ENG_KIND(nui_settings)
