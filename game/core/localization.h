#pragma once
// Texts in the selected language. The lines of every text-table part become one column per
// language (column 0 the identifiers); the language is the stored choice, else the device's,
// else English; a missing identifier reads as "$" + identifier. Registered text components are
// rendered again when the language changes.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/core/locamain.h"

class get_string;

class localization : public eng::Behaviour {
public:
    locamain* LOCAMAIN = nullptr;
    int selected_lang = 0;      // the selected language column, 1..number of languages
    int old_selected_lang = 0;  // the column the texts were last shown in
    std::vector<eng::Ref<get_string>> texts;
    std::vector<locamain::_locline> columns;
    bool editor_prepare = false;
    bool autostart = false;

    template <class V> void fields(V& v) {
        v("LOCAMAIN", LOCAMAIN)("selected_lang", selected_lang)("old_selected_lang", old_selected_lang)
         ("editor_prepare", editor_prepare)("autostart", autostart);
    }
    template <class M> static void methods(M& m) { m("next_lang", &localization::next_lang)("set_lang_N", &localization::set_lang_N); }

    void awake() override;

    void prepare();
    void forceAwake() {
        prepare();
        old_selected_lang = selected_lang;
    }
    // The number of languages (columns 1..N); 0 without the master asset.
    int language_count() const;

    std::string find_string(const std::string& ID, int lang_number) const;
    std::string find_string(const std::string& ID) const { return find_string(ID, selected_lang); }
    // Whether the table has a row for ID.
    bool has_string(std::string_view ID) const { return rows_.contains(ID); }
    // find_string in the selected language appended to `out`, without a text of its own (for the
    // state labels, rebuilt while the ride runs).
    void append_string(std::string_view ID, std::string& out) const;
    // The text of ID in the selected language through the hub's localisation; "$" + ID without one.
    static std::string text(const std::string& ID);
    // The same text appended to `out` (no string of its own, for texts rebuilt while a ride runs).
    static void append_text(std::string_view ID, std::string& out);
    std::string editor_find_string(const std::string& ID);

    void set_systemLanguage();
    void set_lang_ID(const std::string& systemID);
    void set_lang_N(int N);
    void next_lang();
    void update_texts();

private:
    // Selects column c and renders the texts again when it is not the one they show.
    void select(int c);
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Identifier -> its first row, built with the columns.
    std::unordered_map<std::string, int, Hash, std::equal_to<>> rows_;
    bool short_lines_logged_ = false;
};
