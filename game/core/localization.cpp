/*
 * Builds a text table from the parts of LOCAMAIN and answers lookups in the selected language.
 * prepare fills one column per language and maps each identifier to its row, and lookups combine
 * the two, giving "$" and the identifier when either is missing. A language change goes through
 * select, which has the registered get_string components render again, so prepare must have run
 * before texts are shown.
 */
#include "game/core/localization.h"

#include <algorithm>
#include <cctype>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/core/G.h"
#include "game/core/save_load.h"
#include "game/core/get_string.h"

namespace {

std::string trimmed_lower(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    std::string out = s.substr(a, b - a);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

void localization::awake() {
    if (autostart) prepare();
    // The progress loader may already have set the stored language (the hub's start runs before
    // this component's creation in some scenes): the device language is only the first choice.
    if (selected_lang != 0) return;
    if (columns.empty()) prepare();
    set_systemLanguage();
}

int localization::language_count() const { return LOCAMAIN ? static_cast<int>(LOCAMAIN->Languages.size()) : 0; }

void localization::prepare() {
    columns.clear();
    rows_.clear();
    if (!LOCAMAIN) return;
    std::vector<const locamain::_locline*> lines;
    for (const locapart* part : LOCAMAIN->LOCAPARTS) {
        // The first and last line of a part are left out, so a part needs at least three lines to
        // give one: five lines give the middle three.
        if (!part || part->loclines.size() < 3) continue;
        for (std::size_t i = 1; i + 1 < part->loclines.size(); ++i) lines.push_back(&part->loclines[i]);
    }
    const int n = language_count();
    // One column more than there are languages: column 0 takes the identifiers and languages count
    // from 1.
    columns.resize(static_cast<std::size_t>(n) + 1);
    for (auto& c : columns) c.strs.reserve(lines.size());
    int row = 0;
    for (const locamain::_locline* line : lines) {
        const std::string id = line->strs.empty() ? std::string() : line->strs[0];
        if (static_cast<int>(line->strs.size()) < n + 1 && !short_lines_logged_)
            eng::Log::warning("localization: the line \"" + id + "\" has " + std::to_string(line->strs.size()) +
                              " entries, not " + std::to_string(n + 1) + "; its missing languages show \"$" + id + "\"");
        // Short lines are filled up so that the columns stay equally long; a row number from rows_
        // is then valid in each of them.
        for (int k = 0; k <= n; ++k) {
            const auto kk = static_cast<std::size_t>(k);
            columns[kk].strs.push_back(kk < line->strs.size() ? line->strs[kk] : "$" + id);
        }
        // For a repeated identifier the first line wins. The later one still takes up a row, which
        // keeps the row numbers in step with the columns.
        rows_.try_emplace(id, row);
        ++row;
    }
    short_lines_logged_ = true;
}

std::string localization::text(const std::string& ID) {
    const localization* loc = G::get(&G::LOC);
    return loc ? loc->find_string(ID) : "$" + ID;
}

std::string localization::find_string(const std::string& ID, int lang_number) const {
    auto it = rows_.find(std::string_view(ID));
    if (it == rows_.end() || lang_number < 0 || lang_number >= static_cast<int>(columns.size())) return "$" + ID;
    return columns[static_cast<std::size_t>(lang_number)].strs[static_cast<std::size_t>(it->second)];
}

void localization::append_text(std::string_view ID, std::string& out) {
    if (const localization* loc = G::get(&G::LOC)) {
        loc->append_string(ID, out);
    } else {
        out += '$';
        out += ID;
    }
}

void localization::append_string(std::string_view ID, std::string& out) const {
    auto it = rows_.find(ID);
    if (it == rows_.end() || selected_lang < 0 || selected_lang >= static_cast<int>(columns.size())) {
        out += '$';
        out += ID;
        return;
    }
    out += columns[static_cast<std::size_t>(selected_lang)].strs[static_cast<std::size_t>(it->second)];
}

std::string localization::editor_find_string(const std::string& ID) {
    if (!editor_prepare) {
        prepare();
        editor_prepare = true;
    }
    return find_string(ID);
}

void localization::select(int c) {
    selected_lang = c;
    // Choosing the language already shown renders nothing.
    if (selected_lang != old_selected_lang) {
        old_selected_lang = selected_lang;
        update_texts();
    }
}

void localization::set_systemLanguage() {
    // English is the fallback, chosen first; it stays when no column matches the device's
    // language.
    set_lang_ID("English");
    const std::string system = trimmed_lower(eng::Device::systemLanguage());
    // With no columns prepared this is -1 and the loop below doesn't run.
    const int n = std::min(language_count(), static_cast<int>(columns.size()) - 1);
    for (int k = 1; k <= n; ++k) {
        // The line "systemLanguage" names each column's language. Both sides are trimmed and
        // lowercased, so " German" matches "german".
        if (trimmed_lower(find_string("systemLanguage", k)) == system) {
            select(k);
            return;
        }
    }
}

void localization::set_lang_ID(const std::string& systemID) {
    selected_lang = 1;
    const int n = std::min(language_count(), static_cast<int>(columns.size()) - 1);
    int chosen = 1;
    for (int k = 1; k <= n; ++k) {
        if (find_string("systemLanguage", k) == systemID) {
            chosen = k;
            break;
        }
    }
    select(chosen);
}

void localization::set_lang_N(int N) { select(N); }

void localization::next_lang() {
    int next = selected_lang + 1;
    // With 3 languages, 3 goes on to 1, never to the identifiers in column 0.
    if (next > language_count()) next = 1;
    select(next);
    if (save_load* sl = G::get(&G::SL)) sl->save_language();
}

void localization::update_texts() {
    // References to components that are gone are dropped first, since the loop below calls GET on
    // each one left. GET must not register new texts, as growing the vector would break that loop.
    texts.erase(std::remove_if(texts.begin(), texts.end(), [](const eng::Ref<get_string>& t) { return !t; }), texts.end());
    for (auto& t : texts) t->GET();
}

ENG_KIND(localization)
