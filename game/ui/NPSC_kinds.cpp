#include "game/ui/NPSC_kinds.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/core/_game_sets.h"
#include "game/core/localization.h"
#include "game/core/symbols.h"

namespace {

const char* const kOffColour = "<color=#9E354DFF>";

const _game_sets* sets() { return G::get(&G::SETS); }

std::string glyph(std::string symbols::*field) {
    const symbols* s = G::get(&G::SYM);
    return s ? s->*field : std::string();
}

std::string localised(const std::string& id) {
    const localization* loc = G::get(&G::LOC);
    return loc ? loc->find_string(id) : "$" + id;
}

// The "on" glyph, or the "off" glyph in the dimmed colour.
std::string on_off(bool on, std::string symbols::*on_glyph, std::string symbols::*off_glyph) {
    return on ? glyph(on_glyph) : kOffColour + glyph(off_glyph) + "</color>";
}

}  // namespace

std::string NPSC_HD_status::NPSC_print(const nui_pl_state_controller_v2::_prints& p) {
    std::string out;
    NPSC_print_into(p, out);
    return out;
}

void NPSC_HD_status::NPSC_print_into(const nui_pl_state_controller_v2::_prints&, std::string& out) {
    _game_sets* s = G::get(&G::SETS);
    const symbols* sym = G::get(&G::SYM);
    const bool on = s && s->enable_HD;
    if (!on) out += kOffColour;
    out += "<size=40>";
    if (sym) out += on ? sym->HD_on : sym->HD_off;
    out += "</size>\n";
    if (s) s->append_FPSstr(out);
    if (!on) out += "</color>";
}

std::string NPSC_sound_status::NPSC_print(const nui_pl_state_controller_v2::_prints&) {
    const _game_sets* s = sets();
    return on_off(s && s->enable_sound, &symbols::sound_on, &symbols::sound_off);
}

std::string NPSC_music_status::NPSC_print(const nui_pl_state_controller_v2::_prints&) {
    const _game_sets* s = sets();
    return on_off(s && s->enable_music, &symbols::music_on, &symbols::music_off);
}

std::string NPSC_shadows_status::NPSC_print(const nui_pl_state_controller_v2::_prints&) {
    const _game_sets* s = sets();
    const std::string word = localised("shadows") + "\n<size=26>";
    if (s && s->enable_shadows) return word + glyph(&symbols::success) + "</size>";
    return kOffColour + word + glyph(&symbols::fail) + "</size></color>";
}

std::string NPSC_lable::NPSC_print(const nui_pl_state_controller_v2::_prints& p) { return p.BOOL1 ? localised(p.STR1) : p.STR1; }

ENG_KIND(nui_pl_state_controller_action)
ENG_KIND(NPSC_HD_status)
ENG_KIND(NPSC_sound_status)
ENG_KIND(NPSC_music_status)
ENG_KIND(NPSC_shadows_status)
ENG_KIND(NPSC_lable)
ENG_KIND(NPSC_return)
