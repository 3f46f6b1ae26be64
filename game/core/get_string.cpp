/*
 * Turns a token list into one string and writes it to the text components of its object. start
 * registers the component with its localization and renders once; after that a change of language
 * or of the tokens leads back through GET, which looks the tokens up with render_into and passes
 * the result to set_txt.
 */
#include "game/core/get_string.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "game/core/G.h"
#include "game/core/localization.h"

localization* get_string::loc() const { return LOC ? LOC.get() : G::get(&G::LOC); }

void get_string::start() {
    if (localization* l = loc()) l->texts.emplace_back(this);
    GET();
}

std::string get_string::render(const std::vector<std::string>& tokens, const localization* loc) {
    std::string out;
    render_into(tokens, loc, out);
    return out;
}

void get_string::render_into(const std::vector<std::string>& tokens, const localization* loc, std::string& out) {
    for (const std::string& t : tokens) {
        if (t.empty()) continue;
        if (t == "n>") {
            out += '\n';
        } else if (t == "s>") {
            out += ' ';
        } else if (t[0] == '$') {
            out.append(t, 1, std::string::npos);
        } else if (loc) {
            loc->append_string(t, out);
        } else {
            // Without a localization the identifier itself shows, marked: "title" gives "$title".
            out += '$';
            out += t;
        }
    }
}

void get_string::GET() {
    // Rendered into one kept buffer: a text shown again mid-ride (a screen's title) builds none.
    static std::string rendered;
    // Clearing keeps the capacity. The buffer is shared by all instances, so its content lasts
    // only until the next GET.
    rendered.clear();
    render_into(ID, loc(), rendered);
    set_txt(rendered);
}

void get_string::set_txt(const std::string& newTXT) {
    if (!T && !TM) {
        T = gameObject()->getComponent<eng::Text>();
        TM = gameObject()->getComponent<eng::TextMesh>();
    }
    if (T) T->text = newTXT;
    if (TM) TM->text = newTXT;
}

ENG_KIND(get_string)
