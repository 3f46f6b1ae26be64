/*
 * Turns a change in a property's count into effects on the bike, rider or jeep that owns it. The
 * owning list calls a hook once the count has changed; the hook follows PROP to that list's BIKE,
 * BIKER or JEEP and refreshes the object, the player's labels or the screen. A property outside a
 * list has a null PROP, so a hook that needs an owner finds none and returns.
 */
#include "game/core/property_kinds.h"

#include <string>

#include "engine/content/Registration.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/properties.h"
#include "game/enemies/ene_jeep.h"
#include "game/enemies/gun_props.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/tasks/task_combat.h"
#include "game/ui/nui_controller.h"
#include "game/world/obj.h"
#include "game/world/theme_controller.h"

namespace {

bike* owner_bike(const property* p) { return p->PROP ? p->PROP->BIKE.get() : nullptr; }
biker* owner_biker(const property* p) { return p->PROP ? p->PROP->BIKER.get() : nullptr; }

// Matches by identity with the rider the player holds now, so it is false without a player or
// without an owning rider.
bool owned_by_hero_rider(const property* p) {
    biker* b = owner_biker(p);
    player* pl = G::get(&G::PL);
    return b && pl && pl->bikerS.get() == b;
}

// The hero's bike: the owning bike has a rider and he is the hero.
bool on_hero_bike(const property* p) {
    bike* B = owner_bike(p);
    return B && B->BIKER && B->BIKER->ishero();
}

void refresh_labels() {
    if (player* pl = G::get(&G::PL)) pl->update_pl_state_controller();
}

}  // namespace

// A rise and a fall need the same refresh, so if_Reduce calls this hook.
void prop_bike_handling::if_Add() {
    if (bike* B = owner_bike(this)) B->update_prop_handling();
}
void prop_bike_handling::if_Reduce() { if_Add(); }

void prop_bike_speed::if_Add() {
    if (bike* B = owner_bike(this)) B->update_prop_speed();
}
void prop_bike_speed::if_Reduce() { if_Add(); }

void prop_bike_nitro_lvl::if_Add() {
    if (bike* B = owner_bike(this)) B->update_prop_nitro_lvl();
}
void prop_bike_nitro_lvl::if_Reduce() { if_Add(); }

// Puts the hero's bike on combat_wait_list; if_Min takes it off at the lower limit. A fall that
// stops short of the limit leaves the entry in place. The ignore flag blocks new entries only, so
// one made earlier still leaves through if_Min.
void prop_bike_nitro::if_Add() {
    G* g = G::AME;
    if (task_combat* c = g ? g->COMBAT() : nullptr; c && c->ignore_hero_nitro_wait_list) return;
    if (!on_hero_bike(this)) return;
    player* pl = G::get(&G::PL);
    if (pl) player::add_once(pl->combat_wait_list, owner_bike(this)->gameObject());
}

void prop_bike_nitro::if_Min() {
    if (!on_hero_bike(this)) return;
    if (player* pl = G::get(&G::PL)) player::remove(pl->combat_wait_list, owner_bike(this)->gameObject());
}

void prop_biker_bombs::if_Add() { refresh_labels(); }
void prop_biker_bombs::if_Reduce() { refresh_labels(); }

void prop_biker_gun::if_Add() {
    biker* b = owner_biker(this);
    if (!b) return;
    if (owned_by_hero_rider(this)) {
        // With 3 bullets in the box the text is "+" and three glyphs. A rider without a gun gives
        // -1, which skips the text but not take_gun_action.
        const int n = b->gunS ? b->gunS->get_bullets_in_box() : -1;
        if (n >= 1 && n <= 6) {
            std::string text = "+";
            for (int i = 0; i < n; ++i) text += "\u03CA";  // the bullet glyph
            if (nui_controller* ui = G::get(&G::NUIcontroller)) ui->add_info_part(text, 2, "green");
        }
    }
    b->take_gun_action();
}

void prop_biker_gun::if_Reduce() {
    if (biker* b = owner_biker(this)) b->take_gun_action();
}

void prop_biker_life::if_Add() {
    if (owned_by_hero_rider(this)) refresh_labels();
}

void prop_biker_life::if_Reduce() {
    if (owned_by_hero_rider(this)) refresh_labels();
    biker* b = owner_biker(this);
    if (!b || !b->OBJ || !b->OBJ->ene || !b->BIKE) return;
    // An enemy rider who is hit is thrown off his line.
    b->BIKE->set_uncontol_bike(1.5f);
    // Added to the present velocity with either sign, so repeated hits build on each other.
    if (b->BIKE->OBJ) b->BIKE->OBJ->veloc.z += eng::Random::range(-5.0f, 5.0f);
}

void prop_biker_life::if_Min() {
    if (biker* b = owner_biker(this)) b->KILL();
}

void prop_biker_poisoned::if_Add() {
    if (!owned_by_hero_rider(this)) return;
    // Only a value of exactly 0 is raised, so a second dose does not set a grown value back to
    // 0.01.
    if (theme_controller* tc = G::get(&G::THEME); tc && tc->horizon_poisoned == 0) tc->horizon_poisoned = 0.01f;
    if (screen_effects* fx = G::get(&G::SCREENFX)) fx->show_se("se_poisoned");
}

void prop_jeep_life::if_Reduce() {
    if (ene_jeep* j = PROP ? PROP->JEEP.get() : nullptr) j->set_hit_car();
}

ENG_KIND(prop_bike_handling)
ENG_KIND(prop_bike_speed)
ENG_KIND(prop_bike_nitro_lvl)
ENG_KIND(prop_bike_nitro)
ENG_KIND(prop_biker_bombs)
ENG_KIND(prop_biker_gun)
ENG_KIND(prop_biker_life)
ENG_KIND(prop_biker_poisoned)
ENG_KIND(prop_hero_special)
ENG_KIND(prop_jeep_life)
ENG_KIND(prop_king_life)
