/*
 * Paints the button from the selected language and the settings' sprites, and passes a press on to
 * the settings without repainting itself.
 */
#include "game/ui/nui_lang_btn.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/ui/nui_settings.h"

void nui_lang_btn::update_btn() {
    localization* loc = G::get(&G::LOC);
    if (btn_txt && loc) btn_txt->text = loc->find_string("systemLanguageLoc", set_lang);
    if (!IM) return;
    nui_settings* sets = G::get(&G::NUISETS);
    // Without a localization object no button counts as selected, so this one is painted black.
    const bool selected = loc && set_lang == loc->selected_lang;
    if (selected) {
        if (sets) IM->sprite = sets->IMselect;
        IM->color = sets ? sets->IMselect_color : eng::Color::white();
    } else {
        if (sets) IM->sprite = sets->IMnotselect;
        IM->color = eng::Color{0, 0, 0, 1};
    }
}

void nui_lang_btn::press_this() {
    if (nui_settings* sets = G::get(&G::NUISETS)) sets->change_language(set_lang);
}

ENG_KIND(nui_lang_btn)
