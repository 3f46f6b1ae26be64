/*
 * Keeps an object's life count and reacts to its changes. Enabling starts a routine that waits one
 * fixed step and then lists the object with the player; disabling or destroying it takes it off
 * the lists. change_life spends shield charges, applies damage or healing, starts the cooldown
 * that refuses further damage, and passes an enemy's death on to report_killed. update runs the
 * cooldown down, and the setters change life or cooldown without the checks of change_life.
 */
#include "game/world/obj.h"

#include <cmath>
#include <cstdio>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/properties.h"
#include "game/core/symbols.h"
#include "game/enemies/npc.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/player/shield.h"
#include "game/services/FlurryStart.h"
#include "game/story/arcade.h"
#include "game/ui/nui_controller.h"

namespace {
// The floating texts of a change of life, made once or written into one kept buffer, so that a
// hit in the middle of a ride allocates nothing.
const std::string kill_text = "<size=80>  <color=#000000>ϧ</color>Ϫ</size>";
const std::string colour_red = "red";
const std::string effect_bones = "direct_bones_wspace";
const std::string effect_gunhit = "ene_gunhit";
const std::string colour_green = "green";

// The sign and the heart glyph of the hero's gain or loss ("-" and a heart).
const std::string& life_text(char sign, const std::string& glyph) {
    // Each call overwrites this one buffer, so the returned reference holds its text only until
    // the next call.
    static std::string text;
    text.assign(1, sign);
    text += glyph;
    return text;
}
}  // namespace

void obj::onEnable() { startRoutine(delay_onEnable()); }

eng::Routine obj::delay_onEnable() {
    co_await eng::wait::fixedStep();
    reset();
}

// Without a life property nothing happens; without a player TR and BIKER are still refreshed, but
// the object is not listed.
void obj::reset() {
    if (!life_prop_ID) return;
    TR = transform();
    BIKER = gameObject()->getComponent<biker>();
    player* pl = G::get(&G::PL);
    if (!pl) return;
    // An object enters each list once, however often it is reset.
    player::add_once(pl->objs, this);
    if (ene) player::add_once(pl->ene_objs, this);
}

void obj::unregister() {
    if (!life_prop_ID) return;
    player* pl = G::get(&G::PL);
    if (!pl) return;
    // Taken off both lists whatever ene says now, since the flag may have changed after reset
    // listed the object.
    player::remove(pl->objs, this);
    player::remove(pl->ene_objs, this);
}

void obj::onDisable() { unregister(); }
void obj::onDestroy() { unregister(); }

bool obj::is_hero_rider() const {
    player* pl = G::get(&G::PL);
    return pl && pl->bikerS && pl->bikerS->OBJ.get() == this;
}

bool obj::change_life(float count, const std::string& change_cause) {
    if (eng::Time::timeScale() <= 0) return false;
    if (!life_prop_ID) return false;
    const float before = life_prop_ID->count;
    G* g = G::AME;
    // These effects show for a negative count on an ene object even when the cooldown or an empty
    // life refuses the damage further down.
    if (count < 0 && ene && g) {
        eng::Vec3 at = aiming_point ? aiming_point->position() : transform()->position();
        g->add_effect(effect_bones, at, eng::Random::range(3, 6));
        g->add_effect(effect_gunhit, at, 2);
    }
    // The shield spends a charge on damage to a living hero only: a heal, a zero change or a
    // hit on a hero already at 0 passes it by.
    game_state* gs = G::get(&G::GSTATE);
    // The limit is 0.1 and not 0 because update holds a shielded hero's cooldown at 0.1, where a
    // hit must still be able to cost a charge.
    if (count < 0 && before > 0 && BIKER && BIKER->ishero() && gs && gs->player_perks_shield && gs->player_perks_shield->perk_greater > 0 &&
        culldown <= 0.1f) {
        gs->player_perks_shield->perk_greater -= 1;
        // The restarted cooldown makes the check below refuse this same hit: with max_culldown at
        // 1, damage of -1 costs one charge and no life.
        culldown = max_culldown;
        less_life_culldown = false;
        if (player* pl = G::get(&G::PL))
            if (pl->SHIELD) pl->SHIELD->update_shields();
        if (g) g->add_effect("screen_hit", transform()->position(), 2);
    }
    // Healing ignores the cooldown, damage needs it to be at 0. A count already at 0 is neither
    // healed nor damaged here; set_life or change_and_set_max_life can raise it again.
    const bool applies = life_prop_ID->count > 0 && (count > 0 || (count < 0 && culldown <= 0));
    if (applies) {
        if (PROPS) PROPS->CHANGE_COUNT(life_prop_ID, count);
        else properties::SET_COUNT(life_prop_ID, life_prop_ID->count + count);
        nui_controller* ui = G::get(&G::NUIcontroller);
        static const std::string no_glyph;
        const std::string& life_glyph = g && g->SYM ? g->SYM->life : no_glyph;
        const std::string& half_glyph = g && g->SYM ? g->SYM->life_half_small : no_glyph;
        if (count < 0) {
            culldown = max_culldown;
            less_life_culldown = true;
            if (is_hero_rider()) {
                if (FlurryStart* f = G::get(&G::FLURRY)) f->report_hero_damage(change_cause);
                if (arcade* a = G::get(&G::ARCADE)) a->challenge_event("ch_hero_damage");
                // Every lost heart says what took it.
                char line[160];
                std::snprintf(line, sizeof line, "hero: loses %g life to %s, %g left", static_cast<double>(-count),
                              change_cause.empty() ? "an unnamed cause" : change_cause.c_str(), static_cast<double>(life_prop_ID->count));
                eng::Log::info(line);
                // Losses under 0.75 show the half heart: -0.5 gets the half glyph, -1 the whole
                // one.
                if (ui) ui->add_info_part(life_text('-', count > -0.75f ? half_glyph : life_glyph), 1, colour_red);
                if (life_prop_ID->count <= 0)
                    if (audio* au = G::get(&G::AUDIO)) au->play("hero_crash", transform()->position());
            } else if (life_prop_ID->count <= 0) {
                report_killed();
                if (ui) ui->add_info_part(kill_text, 2, colour_green);
                debug* dbg = G::get(&G::DBG);
                player* pl = G::get(&G::PL);
                if (dbg && dbg->killskullfreez && pl) {
                    pl->set_hit_culldown(1, 0, 0.1f, 0.1f);
                    if (pl->bikerS && pl->bikerS->OBJ) {
                        // With this debug option on, a kill also gives the hero a cooldown of 1,
                        // during which damage takes no life from him.
                        pl->bikerS->OBJ->less_life_culldown = false;
                        pl->bikerS->OBJ->culldown = 1;
                    }
                }
            }
        } else if (is_hero_rider()) {
            if (ui) ui->add_info_part(life_text('+', count < 0.75f ? half_glyph : life_glyph), 1, colour_green);
        }
    }
    // A hit absorbed by the shield or refused by the cooldown leaves the count as it was, so the
    // caller gets false.
    return life_prop_ID->count != before;
}

void obj::report_killed() {
    // The combatant whose living object this is says what its death reports.
    player* pl = G::get(&G::PL);
    if (!pl) return;
    // The search ends at the first npc whose OBJ is this object or which sits on the same game
    // object; an empty event there ends it without a report.
    for (const auto& r : pl->npcs) {
        const npc* n = r.get();
        if (!n || (n->OBJ.get() != this && n->gameObject() != gameObject())) continue;
        const std::string_view ev = n->killed_event();
        if (ev.empty()) return;
        if (biker* hostage = n->killed_event_waits_for()) {
            // A jeep wrecked with its hostage in the air is won only once he is caught.
            hostage->catch_event = ev;
            if (eng::Log::infoWanted())
                eng::Log::info(std::string("game event ") + std::string(ev) + " waits: " + gameObject()->name + " killed, its hostage " +
                               hostage->gameObject()->name + " in the air");
            return;
        }
        if (eng::Log::infoWanted()) eng::Log::info(std::string("game event ") + std::string(ev) + ": " + gameObject()->name + " killed");
        if (arcade* a = G::get(&G::ARCADE)) a->challenge_event(ev);
        return;
    }
}

void obj::set_life(float count) {
    if (!life_prop_ID) return;
    if (PROPS) PROPS->SET_COUNT(life_prop_ID, count);
    else properties::SET_COUNT(life_prop_ID, count);
}

void obj::set_max_life() { properties::SET_MAX_COUNT(life_prop_ID); }

// The cooldown is cleared before the null check, so an object without a life property loses it
// too. Count and maximum are set together, which leaves the life full.
void obj::change_and_set_max_life(float new_MAX) {
    culldown = 0;
    less_life_culldown = false;
    if (!life_prop_ID) return;
    life_prop_ID->max_count = new_MAX;
    life_prop_ID->count = new_MAX;
}

void obj::set_culldown(bool less_life, float culldown_timer) {
    less_life_culldown = less_life;
    culldown = culldown_timer;
}

void obj::set_max_culldown(bool less_life) {
    culldown = max_culldown;
    less_life_culldown = less_life;
}

// Walks the full list and tests ene as it stands now, not as it was when the object was listed.
// Without a player the answer is true, and an enemy still waiting for its first fixed step is not
// counted.
bool obj::no_ene() {
    player* pl = G::get(&G::PL);
    if (!pl) return true;
    for (auto& r : pl->objs) {
        obj* o = r.get();
        if (o && o->ene && o->life_prop_ID && o->life_prop_ID->count > 0) return false;
    }
    return true;
}

void obj::update() {
    // A cooldown at 0 also keeps culldown_action silent: it fires on each update that begins above
    // 0, including the one that ends the cooldown.
    if (culldown <= 0) return;
    player* pl = G::get(&G::PL);
    // Real time: slow motion does not lengthen the invulnerability; a pause or a hit-stop holds it.
    if (eng::Time::timeScale() > 0 && (!pl || pl->nitro_hit_culldown == 0)) culldown -= eng::Time::unscaledDeltaTime();
    game_state* gs = G::get(&G::GSTATE);
    const bool shielded_hero = BIKER && BIKER->ishero() && gs && gs->player_perks_shield && gs->player_perks_shield->perk_greater > 0;
    if (shielded_hero) {
        // While charges remain the cooldown rests at 0.1, so life stays out of reach: from 0.12 a
        // frame of 0.05 s gives 0.07, which is raised to 0.1. Once the last charge is spent it
        // runs on to 0.
        if (culldown < 0.1f) culldown = 0.1f;
    } else if (culldown < 0) {
        culldown = 0;
    }
    culldown_action.invoke();
}

ENG_KIND(obj)
