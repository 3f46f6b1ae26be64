/*
 * Appends the text of the shop labels, taken from the models in the showroom or from the hero's
 * own gun and rider. The three bike properties share one printer and differ only in property name,
 * glyph and caption. Bars are drawn by nui_controller and gun rows by gun_props, while the rest is
 * put together here as rich text. A missing model adds nothing to the label.
 */
#include "game/ui/NPSC_kinds_shop.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/number_text.h"
#include "game/core/property.h"
#include "game/enemies/gun_props.h"
#include "game/ui/nui_controller.h"
#include "game/ui/state_print_parts.h"

using namespace state_print;

namespace {

// A bike-property kind: the property named `prop` of the shown bike; `glyph_text` leads its bare
// count, `caption` names its bar. Nothing without a shown bike or without that property.
void print_bike_prop(const step& p, std::string& out, const char* prop, const char* glyph_text, std::string_view caption) {
    const property* P = prop_of(shown_bike(), prop);
    if (!P) return;
    // BOOL2 is tested first, so it wins when both flags are set and STR1 is then ignored.
    if (p.BOOL2) {
        out += glyph_text;
        // The colour tag is closed right after the number, otherwise it would tint whatever the
        // label prints next.
        out += "<color=#A141E1FF>";
        append_number(out, P->count);
        out += "</color>";
    } else if (p.BOOL1) {
        // The colour is the first six characters; a shorter STR1 is used whole.
        out += nui_controller::draw_bike_prop_value("", P, p.STR1.substr(0, 6));
    } else {
        // The caption is built in a string of its own because the bar drawer takes it as an
        // argument and returns the finished text.
        std::string label;
        localised(label, caption);
        label += ' ';
        out += nui_controller::draw_bike_prop_value(label, P);
    }
}

void localised_name(std::string& out, const eng::GameObject* go) {
    // The object's name serves as the localisation key, so renaming a model also changes which
    // text is looked up.
    if (go) localised(out, go->name);
}

}  // namespace

void NPSC_bikeHAN::NPSC_print_into(const step& p, std::string& out) {
    print_bike_prop(p, out, "handling", "ϥ", "prop_bike_handling");
}

void NPSC_bikeNIT::NPSC_print_into(const step& p, std::string& out) {
    print_bike_prop(p, out, "nitro_lvl", "Ϧ", "prop_bike_nitro_lvl");
}

void NPSC_bikeSPD::NPSC_print_into(const step& p, std::string& out) {
    print_bike_prop(p, out, "speed", "Ϥ", "prop_bike_speed");
}

void NPSC_bikeLVL::NPSC_print_into(const step& p, std::string& out) {
    nui_controller* ui = G::get(&G::NUIcontroller);
    // The level comes from the controller and not from the bike, so the shown bike is tested
    // separately to keep the label empty while no bike is on show.
    if (in_subshop("subshop_bike") || !shown_bike() || !ui) return;
    if (!p.BOOL1) out += "<size=15>Ϗ</size>";
    append_number(out, ui->get_bike_lvl());
    // The line break belongs to the glyph form; with BOOL1 set, BOOL2 has no effect.
    if (!p.BOOL1 && p.BOOL2) out += '\n';
}

void NPSC_bikerICOshop::NPSC_print_into(const step&, std::string& out) {
    if (!in_subshop("subshop_char")) out += "<size=38><color=#EEC43CFF>ί</color></size>";
}

void NPSC_gunICOshop::NPSC_print_into(const step&, std::string& out) {
    if (!in_subshop("subshop_gun")) out += "<color=#159C7AFF><size=25>φ</size></color>";
}

void NPSC_gunABOX::NPSC_print_into(const step&, std::string& out) {
    const gun_props* gun = shown_gun_props();
    if (!gun) return;
    out += '+';
    // A box of 3 prints the plus sign and three bullets; a count of 0 leaves the plus sign alone.
    for (int k = gun->get_prop("bullets_in_box"); k > 0; --k) out += "ϊ";
}

void NPSC_gunBLTS::NPSC_print_into(const step& p, std::string& out) {
    if (gun_props* gun = p.BOOL1 ? shown_gun_props() : hero_gun_props()) out += gun->print_bullets(nullptr);
}

void NPSC_gunNAME::NPSC_print_into(const step&, std::string& out) { localised_name(out, shown_gun()); }

void NPSC_gunPOW::NPSC_print_into(const step& p, std::string& out) {
    // BOOL1 does two jobs here: it picks the shown gun and also asks print_power for the shop
    // form.
    if (const gun_props* gun = p.BOOL1 ? shown_gun_props() : hero_gun_props()) out += gun->print_power(p.BOOL1);
}

void NPSC_heroNAME::NPSC_print_into(const step& p, std::string& out) {
    if (p.BOOL1) {
        // With no rider on show this prints nothing; it does not fall back to the chosen rider.
        localised_name(out, shown_rider());
    } else if (const game_state* gs = G::get(&G::GSTATE)) {
        localised_name(out, gs->cur_biker.get());
    }
}

ENG_KIND(NPSC_bikeHAN)
ENG_KIND(NPSC_bikeNIT)
ENG_KIND(NPSC_bikeSPD)
ENG_KIND(NPSC_bikeLVL)
ENG_KIND(NPSC_bikerICOshop)
ENG_KIND(NPSC_gunICOshop)
ENG_KIND(NPSC_gunABOX)
ENG_KIND(NPSC_gunBLTS)
ENG_KIND(NPSC_gunNAME)
ENG_KIND(NPSC_gunPOW)
ENG_KIND(NPSC_heroNAME)
