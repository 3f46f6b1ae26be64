#include "game/shop/roulette/perks_roulette.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/ui/nui.h"
#include "game/ui/nui_arcade_progress_bar.h"
#include "game/ui/nui_controller.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

void perks_roulette::start_ride() {
    eng::Log::info("roulette_perks: no wheel yet, the ride starts at once");
    if (game_state* GS = G::get(&G::GSTATE)) GS->update_game_props();
    if (road_builder* BLD = G::get(&G::BLD)) BLD->GAME_START = true;
    nui* ui = G::get(&G::NUI);
    player* pl = G::get(&G::PL);
    bike* B = pl ? pl->hero_bike() : nullptr;
    const event_controller* EV = G::get(&G::EVENT);
    if (EV && EV->current && EV->current->is_race()) {
        // A race starts from its grid: the racing task lets the hero go.
        if (ui) ui->show_group("");
        if (B) B->update_prop_speed();
    } else {
        if (audio* au = G::get(&G::AUDIO)) au->set_fade_off(true);
        if (ui) ui->show_group("game");
        if (B) B->start_ride = true;
        if (nui_controller* C = G::get(&G::NUIcontroller))
            if (C->arcadePB) C->arcadePB->show();
    }
    if (biker* hero = pl ? pl->bikerS.get() : nullptr)
        if (hero->OBJ) hero->OBJ->set_culldown(false, 2);
}

ENG_KIND(perks_roulette)
