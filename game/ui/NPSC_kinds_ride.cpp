/*
 * Appends the text of the ride's state labels to the string the caller hands over. Each print
 * method reads live state when it is called, through G or the hero, and holds nothing between
 * calls. Where the object it needs is missing, it returns early and the label gains no text. The
 * two challenge kinds share one bounds-checked lookup, and the event description chooses between
 * the place menu's selection and the running event.
 */
#include "game/ui/NPSC_kinds_ride.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/number_text.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/core/symbols.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/gun_props.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/story/arcade.h"
#include "game/story/challenge.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_event_btn_nui.h"
#include "game/story/special_place_slider.h"
#include "game/ui/state_print_parts.h"
#include "game/world/obj.h"

using namespace state_print;

namespace {

// Arcade challenge number i, or null when there is none.
const challenge* challenge_at(const arcade* a, int i) {
    // A negative i has to be refused before the cast below, where -1 would turn into a huge index.
    // The stored entry may itself be null, so callers test the result even for a valid index.
    if (!a || i < 0 || i >= static_cast<int>(a->challenges.size())) return nullptr;
    return a->challenges[static_cast<size_t>(i)];
}

}  // namespace

void NPSC_coins::NPSC_print_into(const step& p, std::string& out) {
    if (!G::AME) return;
    if (!p.BOOL1) glyph(out, &symbols::coin);
    // A balance of zero is printed too, unlike nitro and bombs, which vanish at zero.
    append_number(out, G::AME->coins_get());
}

void NPSC_lives::NPSC_print_into(const step&, std::string& out) {
    biker* h = hero();
    const property* life = h && h->OBJ ? h->OBJ->life_prop_ID : nullptr;
    if (!life) return;
    const float c = life->count, m = life->max_count, i = life->increase_count, progress = life->auto_next_increase_cur;
    // Life is fractional and a slot shows half from 0.4 of its point. With m = 3 and c = 1.5, slot
    // 1 is full, slot 2 is half because 1.5 >= 1.4, and slot 3 is empty.
    for (int k = 1; m >= static_cast<float>(k); ++k) {
        if (static_cast<float>(k) <= c) glyph(out, &symbols::life);
        else if (c >= static_cast<float>(k) - 0.6f) glyph(out, &symbols::life_half);
        else glyph(out, &symbols::life_null);
    }
    // The raised slots go on counting from the maximum. With m = 3, i = 2 and c = 4.5, the first
    // is full because 4.5 >= 4, and the second is a proto half because 4.5 >= 4.4.
    for (int k = 1; i >= static_cast<float>(k); ++k) {
        if (c >= m + static_cast<float>(k)) glyph(out, &symbols::life);
        else if (c >= m + static_cast<float>(k) - 0.6f) glyph(out, &symbols::proto_life_half);
        else glyph(out, &symbols::proto_life_null);
    }
    // Progress is compared exactly, so 0 or a fraction such as 1.5 prints no quarter glyph.
    if (progress == 1) glyph(out, &symbols::proto_life_1x4);
    else if (progress == 2) glyph(out, &symbols::proto_life_2x4);
    else if (progress == 3) glyph(out, &symbols::proto_life_3x4);
}

void NPSC_nitro::NPSC_print_into(const step& p, std::string& out) {
    biker* h = hero();
    const property* nitro = h && h->BIKE ? h->BIKE->prop_nitro_ID : nullptr;
    if (!nitro || nitro->count <= 0) return;
    if (!p.BOOL1) glyph(out, &symbols::nitro_line_start);
    // The count is a fraction of one, so 0.256 prints 26%. A tiny rest such as 0.004 passes the
    // check above and prints 0%.
    append_number(out, static_cast<int>(std::nearbyint(nitro->count * 100)));
    out += '%';
}

void NPSC_bombs::NPSC_print_into(const step& p, std::string& out) {
    biker* h = hero();
    const property* bombs = h ? prop_of(h->PROPS.get(), "bombs") : nullptr;
    if (!bombs || bombs->count <= 0) return;
    if (!p.BOOL1) glyph(out, &symbols::bomb_count);
    append_number(out, bombs->count);
}

void NPSC_bullets::NPSC_print_into(const step&, std::string& out) {
    biker* h = hero();
    if (!h || !h->gunS) return;
    // Only the gun's own aim hides the level; an aim point of another group leaves it showing.
    if (h->aimpoint && h->aimpoint->group_name == "gun_aiming") return;
    glyph(out, &symbols::gun_lvl);
    append_number(out, h->gunS->get_actual_lvl("bullets"));
}

void NPSC_heroismLVL::NPSC_print_into(const step&, std::string& out) {
    if (const game_state* gs = G::get(&G::GSTATE)) append_number(out, gs->get_stat_count("heroism_lvl"));
}

void NPSC_best_arcade_lvl::NPSC_print_into(const step&, std::string& out) {
    const arcade* a = G::get(&G::ARCADE);
    if (!a) return;
    const int best = a->BESTARCADELVL();
    // A best level of 1 still counts as no best, so 2 is the first level printed as a number.
    if (best < 2) {
        localised(out, "arcade_no_best");
        return;
    }
    localised(out, "arcade_best_lvl");
    out += ' ';
    glyph(out, &symbols::lvl);
    append_number(out, best);
}

void NPSC_challange::NPSC_print_into(const step& p, std::string& out) {
    const arcade* a = G::get(&G::ARCADE);
    // A non-null challenge also proves that a is set, so chg_str needs no further check.
    if (challenge_at(a, p.INT1)) out += a->chg_str(p.INT1, p.BOOL1);
}

void NPSC_challange_lvl::NPSC_print_into(const step& p, std::string& out) {
    const challenge* ch = challenge_at(G::get(&G::ARCADE), p.INT1);
    if (!ch) return;
    out += "ΐ";
    // Levels are stored from 0, so a stored 2 prints as 3.
    append_number(out, ch->lvl + 1);
}

void NPSC_cur_ev_description::NPSC_print_into(const step&, std::string& out) {
    // During the cut-scene the return below holds even with no button selected, so the running
    // event's text never stands in for the menu's.
    if (in_group("special_place_cutscene")) {
        const special_place_slider* slider = G::get(&G::SPSLIDER);
        const s_event_btn_nui* btn = slider ? slider->cur_btn.get() : nullptr;
        if (btn && btn->EVENT) btn->EVENT->append_label(out);
        return;
    }
    const event_controller* ec = G::get(&G::EVENT);
    const s_event* ev = ec ? ec->current : nullptr;
    if (!ev) return;
    ev->append_label(out);
    // On the finish screen of an arcade event the hero is still riding: the level he reached.
    biker* h = hero();
    // A ridden bike's body is kinematic and a crashed one's is not, so after a crash the level is
    // left off.
    const bool riding = h && h->BIKE && h->BIKE->bike_RB && h->BIKE->bike_RB->isKinematic();
    const arcade* a = G::get(&G::ARCADE);
    if (in_group("fin_roadtrip") && riding && ev->arcade && a) {
        out += " λ";
        append_number(out, a->CURLVL + 1);
    }
}

ENG_KIND(NPSC_coins)
ENG_KIND(NPSC_lives)
ENG_KIND(NPSC_nitro)
ENG_KIND(NPSC_bombs)
ENG_KIND(NPSC_bullets)
ENG_KIND(NPSC_heroismLVL)
ENG_KIND(NPSC_best_arcade_lvl)
ENG_KIND(NPSC_challange)
ENG_KIND(NPSC_challange_lvl)
ENG_KIND(NPSC_cur_ev_description)
