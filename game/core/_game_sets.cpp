#include "game/core/_game_sets.h"

#include "engine/content/Registration.h"
#include "engine/render/Light.h"
#include "game/core/G.h"
#include "game/world/road_builder.h"

void _game_sets::update_LIGHT_shadows() {
    road_builder* bld = G::get(&G::BLD);
    if (!bld || !bld->LIGHT) return;
    bld->LIGHT->shadows = enable_shadows ? eng::LightShadows::Hard : eng::LightShadows::None;
}

ENG_KIND(_game_sets)
