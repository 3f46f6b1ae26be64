/*
 * Copies values from the script record into the road builder, the hero's bike or the theme
 * controller, then requests the next action in the same call. Without a current combat nothing is
 * written. When only the target object is absent, the write is skipped but the script still moves
 * on, so it does not stall there.
 */
#include "game/tasks/actions/world_setter_actions.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list
#include "game/world/road_builder.h"
#include "game/world/theme_controller.h"

namespace {
task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }

// The blend speed of an atmosphere record that names none.
constexpr float kAtmosphereBlend = 0.5f;
}  // namespace

void CA_set_on_road_builder::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (road_builder* BLD = G::get(&G::BLD)) BLD->on_road = ACT.INT1;
    C->next_action();
}

void CA_set_road_smooth::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    // Both values are written together, so a record meant to change only the turns must also carry
    // the wanted hill value in FLT2.
    if (road_builder* BLD = G::get(&G::BLD)) {
        BLD->road_bld_Zsmooth = ACT.FLT1;
        BLD->road_bld_Ysmooth = ACT.FLT2;
    }
    C->next_action();
}

void CA_set_speed_limit::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    player* PL = G::get(&G::PL);
    // Player, biker or bike may each be absent; the limit is then dropped, not kept for a bike
    // that comes later.
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    // A limit of 0 is no limit to the bike (actual_prop_speed), so it lifts one set before.
    if (bike* B = hero ? hero->BIKE.get() : nullptr) B->prop_speed_limit = ACT.FLT1 > 0 ? ACT.FLT1 : 0;
    C->next_action();
}

void CA_change_atmosphere::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (theme_controller* TH = G::get(&G::THEME)) {
        // FLT1 counts only together with an ATMOSPHERE; the other branch does not read it.
        if (ACT.ATMOSPHERE) TH->set_atmosphere(ACT.ATMOSPHERE, ACT.FLT1 > 0 ? ACT.FLT1 : kAtmosphereBlend);
        else TH->force_update_atm();
    }
    C->next_action();
}

void CA_change_theme::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (theme_controller* TH = G::get(&G::THEME)) {
        // The two settings are independent: a record with BOOL1 alone stops the effects and leaves
        // the road as it is.
        if (ACT.ROAD) TH->cur_road = ACT.ROAD;
        if (ACT.BOOL1) TH->set_PS_off();
    }
    C->next_action();
}

ENG_KIND(CA_set_on_road_builder)
ENG_KIND(CA_set_road_smooth)
ENG_KIND(CA_set_speed_limit)
ENG_KIND(CA_change_atmosphere)
ENG_KIND(CA_change_theme)
