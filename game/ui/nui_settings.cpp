/*
 * Works from three pieces of shared state: the current tab index, the list of language buttons and
 * the hint timer. start fills the button list; after that onEnable, a tab press and a language
 * change bring the selector, the buttons and the timer back in line. Tab panels are opened and
 * closed as named groups of the main interface, not as objects held here.
 */
#include "game/ui/nui_settings.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/_game_sets.h"
#include "game/core/audio.h"
#include "game/core/localization.h"
#include "game/core/save_load.h"
#include "game/player/player.h"
#include "game/ui/nui.h"
#include "game/ui/nui_lang_btn.h"

void nui_settings::start() {
    if (!langs_loaded_) load_langs();
}

void nui_settings::onEnable() {
    cur_subset = 0;
    place_selector(0);
    update_lang_btns();
    HDinfoTIMER = 0;
    if (HDinfo) HDinfo->setActive(false);
}

void nui_settings::update() {
    const _game_sets* sets = G::get(&G::SETS);
    if (!sets || sets->FPSint <= 10) return;  // no reading yet: the hint keeps its state
    HDinfoTIMER += eng::Time::unscaledDeltaTime();
    // The timer advances only on updates with a usable reading. After 2.5 seconds with high detail
    // on, 44 shows the hint and 45 hides it.
    const bool show = HDinfoTIMER > 2 && sets->enable_HD && sets->FPSint < 45;
    if (HDinfo && HDinfo->activeSelf() != show) HDinfo->setActive(show);
}

void nui_settings::load_langs() {
    localization* loc = G::get(&G::LOC);
    // Leaves before the flag is set, so a call made too early can be repeated and no buttons are
    // doubled.
    if (!loc || !langBTN || !world()) return;
    langs_loaded_ = true;
    eng::Transform* parent = lang_root ? lang_root.get() : transform();
    for (int k = 1; k <= loc->language_count(); ++k) {
        eng::GameObject* go = world()->instantiate(langBTN, parent);
        // Column 1 sits at 0 and column 3 at -140.
        const float down = -70.0f * static_cast<float>(k - 1);
        if (auto* rt = go->getComponent<eng::RectTransform>()) rt->anchoredPosition = {0, down};
        else go->transform()->setLocalPosition({0, down, 0});
        if (auto* b = go->getComponent<nui_lang_btn>()) {
            b->update_btn(k);
            nui_lang_btns.emplace_back(b);
        }
    }
}

void nui_settings::place_selector(int subset) {
    if (!selector || subset < 0 || subset >= static_cast<int>(subsets.size()) || !subsets[static_cast<size_t>(subset)].TR) return;
    eng::Transform* tab = subsets[static_cast<size_t>(subset)].TR.get();
    auto* sel_rt = selector->gameObject()->getComponent<eng::RectTransform>();
    auto* tab_rt = tab->gameObject()->getComponent<eng::RectTransform>();
    // Anchored positions are copied only when both sides have a rectangle; otherwise the plain
    // local position is used.
    if (sel_rt && tab_rt) sel_rt->anchoredPosition = tab_rt->anchoredPosition;
    else selector->setLocalPosition(tab->localPosition());
}

void nui_settings::press_subset(int new_subset) {
    if (new_subset == cur_subset) return;
    cur_subset = new_subset;
    if (nui* ui = G::get(&G::NUI)) {
        // Every tab's group is removed before the new one is added, so panels do not stack; an
        // index out of range leaves them all closed.
        for (const _subset_group& s : subsets) ui->remove_group(s.name);
        if (new_subset >= 0 && new_subset < static_cast<int>(subsets.size())) ui->add_group(subsets[static_cast<size_t>(new_subset)].name);
    }
    place_selector(new_subset);
    HDinfoTIMER = 0;
}

void nui_settings::change_language(int new_lang) {
    localization* loc = G::get(&G::LOC);
    // Choosing the language already selected ends here, with no click and no save.
    if (!loc || new_lang == loc->selected_lang) return;
    if (audio* a = G::get(&G::AUDIO)) a->click();
    loc->set_lang_N(new_lang);
    update_lang_btns();
    if (player* pl = G::get(&G::PL)) pl->update_pl_state_controller();
    if (save_load* sl = G::get(&G::SL)) sl->save_language();
}

void nui_settings::update_lang_btns() {
    for (auto& b : nui_lang_btns)
        if (b) b->update_btn();
}

ENG_KIND(nui_settings)
