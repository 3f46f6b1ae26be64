#pragma once
// A text shown from a list of tokens: "n>" a line break, "s>" a space, "$..." the rest as it
// stands, anything else a text identifier in the selected language. It registers with its
// localisation and is rendered again on a change of language.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

class localization;

class get_string : public eng::Behaviour {
public:
    eng::Ref<localization> LOC;  // none: the hub's
    std::vector<std::string> ID;
    eng::Ref<eng::TextMesh> TM;
    eng::Ref<eng::Text> T;

    template <class V> void fields(V& v) { v("LOC", LOC)("ID", ID)("TM", TM)("T", T); }
    template <class M> static void methods(M& m) { m("update", &get_string::update_text)("GET", &get_string::GET); }

    void start() override;
    void GET();
    void set_ID(const std::vector<std::string>& newID) {
        ID = newID;
        GET();
    }
    // Renders again; data calls it "update" (the engine's per-frame update is left alone, so a
    // text costs nothing per frame).
    void update_text() { GET(); }
    void set_txt(const std::string& newTXT);

    // The text of a token list in a localisation's selected language.
    static std::string render(const std::vector<std::string>& tokens, const localization* loc);
    // The same appended to `out`.
    static void render_into(const std::vector<std::string>& tokens, const localization* loc, std::string& out);

private:
    localization* loc() const;
};
