/*
 * Prints pieces of a label's rich text, one kind per piece: settings as glyphs, captions, tags,
 * spaces and a price. The printers add to the string they are given, so the order of the steps is
 * the order of the text. A tag opened by a colour or size step stays open until a later step
 * closes it, while the settings printers close their own tags.
 */
#include "game/ui/NPSC_kinds.h"

#include "engine/content/Registration.h"
#include "engine/device/Device.h"
#include "game/core/G.h"
#include "game/core/_game_sets.h"
#include "game/core/number_text.h"
#include "game/core/symbols.h"
#include "game/shop/coinprice.h"
#include "game/ui/state_print_parts.h"

using namespace state_print;

namespace {

// Takes the flag as a member pointer so that one null check serves several settings; without a
// settings object a flag reads as off.
bool setting(bool _game_sets::*flag) {
    const _game_sets* s = G::get(&G::SETS);
    return s && s->*flag;
}

void on_off(std::string& out, bool on, std::string symbols::*on_glyph, std::string symbols::*off_glyph) {
    if (on) {
        glyph(out, on_glyph);
        return;
    }
    out += kOffColour;
    glyph(out, off_glyph);
    out += "</color>";
}

}  // namespace

// The off colour spans both the glyph and the frame-rate text, so its closing tag comes last.
// Without settings the off glyph is printed and the frame-rate text is left out.
void NPSC_HD_status::NPSC_print_into(const step&, std::string& out) {
    _game_sets* s = G::get(&G::SETS);
    const bool on = s && s->enable_HD;
    if (!on) out += kOffColour;
    out += "<size=40>";
    glyph(out, on ? &symbols::HD_on : &symbols::HD_off);
    out += "</size>\n";
    if (s) s->append_FPSstr(out);
    if (!on) out += "</color>";
}

void NPSC_sound_status::NPSC_print_into(const step&, std::string& out) {
    on_off(out, setting(&_game_sets::enable_sound), &symbols::sound_on, &symbols::sound_off);
}

void NPSC_music_status::NPSC_print_into(const step&, std::string& out) {
    on_off(out, setting(&_game_sets::enable_music), &symbols::music_on, &symbols::music_off);
}

void NPSC_shadows_status::NPSC_print_into(const step&, std::string& out) {
    const bool on = setting(&_game_sets::enable_shadows);
    if (!on) out += kOffColour;
    localised(out, "shadows");
    out += "\n<size=26>";
    glyph(out, on ? &symbols::success : &symbols::fail);
    // The size tag was opened inside the colour tag, so it is closed first; when the setting is on
    // there is no colour to close.
    out += on ? "</size>" : "</size></color>";
}

void NPSC_lable::NPSC_print_into(const step& p, std::string& out) {
    if (p.BOOL1) localised(out, p.STR1);
    else out += p.STR1;
}

void NPSC_return::NPSC_print_into(const step&, std::string& out) { out += '\n'; }

void NPSC_color::NPSC_print_into(const step& p, std::string& out) {
    if (p.BOOL1) {
        out += "</color>";
        return;
    }
    out += "<color=#";
    // STR1 holds the digits without the hash sign, which is already written: ff0000 gives a
    // complete red tag.
    out += p.STR1;
    out += '>';
}

void NPSC_size::NPSC_print_into(const step& p, std::string& out) {
    if (p.BOOL1) {
        out += "</size>";
        return;
    }
    out += "<size=";
    append_number(out, p.INT1);
    out += '>';
}

void NPSC_space::NPSC_print_into(const step& p, std::string& out) {
    // The range is tested before the cast, so a negative INT1 cannot turn into a huge count: 5
    // gives 5 spaces, while 0, -3 and 25 each give 20.
    out.append(p.INT1 >= 1 && p.INT1 <= 19 ? static_cast<size_t>(p.INT1) : 20u, ' ');
}

void NPSC_perk::NPSC_print_into(const step&, std::string& out) { out += "\n-deleted-"; }

void NPSC_version::NPSC_print_into(const step&, std::string& out) { out += eng::kAppVersion; }

void NPSC_price::NPSC_print_into(const step& p, std::string& out) {
    if (p.COINPRICE) append_number(out, p.COINPRICE->value);
    else out += "-NONE-";
}

void NPSC_shop_items_stat::NPSC_print_into(const step&, std::string& out) { out += "0/0"; }

ENG_KIND(nui_pl_state_controller_action)
ENG_KIND(NPSC_HD_status)
ENG_KIND(NPSC_sound_status)
ENG_KIND(NPSC_music_status)
ENG_KIND(NPSC_shadows_status)
ENG_KIND(NPSC_lable)
ENG_KIND(NPSC_return)
ENG_KIND(NPSC_color)
ENG_KIND(NPSC_size)
ENG_KIND(NPSC_space)
ENG_KIND(NPSC_perk)
ENG_KIND(NPSC_version)
ENG_KIND(NPSC_price)
ENG_KIND(NPSC_shop_items_stat)
