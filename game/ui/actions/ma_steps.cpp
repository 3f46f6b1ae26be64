/*
 * Shared helpers for the message window's steps. They keep no state of their own: each call looks
 * the window, the HUD and the hero up again through G and player, so a missing one just skips its
 * part. slow_for and release are a pair, and a step that calls the first must reach the second.
 */
#include "game/ui/actions/ma_steps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/ui/message.h"
#include "game/ui/nui_game.h"

namespace message_steps {

message* window() { return G::get(&G::MESSAGE); }
player* hero_player() { return G::get(&G::PL); }
biker* hero() { return player::ride_hero(); }
bike* hero_bike() { return player::ride_hero_bike(); }
float hero_x() {
    biker* h = hero();
    return h ? h->transform()->position().x : 0;
}

// `current` stays set, so the preset's action_end runs only when message::show brings up the next
// preset.
void close_window() {
    message* M = window();
    if (M && M->GO) M->GO->setActive(false);
}

void out_of_view() {
    if (message* M = window()) M->set_pos_to_zero();
}

bool controls_free() {
    nui_game* hud = G::get(&G::NUIgame);
    if (!hud || hud->holdable_btns.empty() || !hud->holdable_btns.front()) return true;
    return hud->holdable_btns.front()->interactable;
}

// Calls are not counted: one release undoes any number of these and sets the time scale to 1,
// whatever it was before.
void slow_for(std::string_view why, std::string_view more) {
    if (nui_game* hud = G::get(&G::NUIgame)) hud->enable_holdable(false);
    eng::Time::setTimeScale(0.5f);
    if (bike* B = hero_bike()) B->ignor_crash = true;
    if (eng::Log::infoWanted()) eng::Log::info("tutorial: " + std::string(why) + std::string(more) + " slows time");
}

void release(std::string_view why, std::string_view more) {
    if (nui_game* hud = G::get(&G::NUIgame)) hud->enable_holdable(true);
    eng::Time::setTimeScale(1);
    if (bike* B = hero_bike()) B->ignor_crash = false;
    if (eng::Log::infoWanted()) eng::Log::info("tutorial: " + std::string(why) + std::string(more) + " gives time back");
}

}  // namespace message_steps
