#include "game/ui/nui_game.h"

#include "engine/content/Registration.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/nui_ene_gun_aiming.h"
#include "game/core/soundUnit.h"
#include "engine/ui/Button.h"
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

void nui_game::enable_holdable(bool on) {
    for (auto& btn : holdable_btns)
        if (btn) btn->setInteractable(on);
}

bool nui_game::is_holded() const {
    for (const auto& btn : holdable_btns)
        if (btn && !btn->interactable) return true;
    return false;
}

void nui_game::check_allert_markers() {}
void nui_game::enter_special_place() {}

ENG_KIND(nui_game)
