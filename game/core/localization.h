#pragma once
// Texts in the selected language; for now the language choice (the text tables come later).
#include "engine/core/Behaviour.h"

class locamain;

class localization : public eng::Behaviour {
public:
    locamain* LOCAMAIN = nullptr;
    int selected_lang = 0;      // the selected language column, 1..number of languages
    int old_selected_lang = 0;  // the column the texts were last shown in

    template <class V> void fields(V& v) {
        v("LOCAMAIN", LOCAMAIN)("selected_lang", selected_lang)("old_selected_lang", old_selected_lang);
    }

    // Prepares the text columns (the tables come later), then remembers the shown column.
    void forceAwake() { old_selected_lang = selected_lang; }
    // The number of languages (columns 1..N); 0 without the master asset.
    int language_count() const;
    // Picks the system language's column; the first column until the tables say which that is.
    void set_systemLanguage();
};
