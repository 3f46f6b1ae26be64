#include "game/core/localization.h"

#include "engine/content/Registration.h"
#include "game/core/locamain.h"

int localization::language_count() const { return LOCAMAIN ? static_cast<int>(LOCAMAIN->Languages.size()) : 0; }

void localization::set_systemLanguage() {
    // English (column 1) first; matching the device's language needs the "systemLanguage" texts
    // of the tables, which come with them.
    selected_lang = 1;
    if (selected_lang != old_selected_lang) old_selected_lang = selected_lang;
}

ENG_KIND(localization)
