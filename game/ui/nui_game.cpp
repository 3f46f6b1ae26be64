#include "game/ui/nui_game.h"

#include "engine/content/Registration.h"
#include "game/ui/nui_ene_gun_aiming.h"
#include "game/core/G.h"
#include "game/world/road_builder.h"

void nui_game::start_game() {
    road_builder* bld = G::get(&G::BLD);
    if (!bld) return;
    bld->force_hold_road = false;
    bld->force_hold_tasks = false;
    bld->special_build_scheme.clear();
}

ENG_KIND(nui_game)
