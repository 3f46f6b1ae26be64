#include "game/ui/actions/ma_ep1fin_kiwi.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/tasks/task_combat.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/world/obj.h"

using eng::Vec3;

namespace {
constexpr int kGroundLayer = 8;

// Whether the first record of that name stands within the band of x; a missing one counts as
// in place.
bool in_place(task_combat* C, const char* name, float x) {
    task_combat::_npc* rec = C ? C->find_npc(name, false) : nullptr;
    if (!rec || !rec->NPC) return true;
    return std::fabs(rec->NPC->transform()->position().x - x) <= MA_ep1fin_kiwi::in_place_within;
}
}  // namespace

void MA_ep1fin_kiwi::action_update(message_window::_message_action& /*MMA*/) {
    G* g = G::AME;
    player* PL = G::get(&G::PL);
    biker* h = PL ? PL->bikerS.get() : nullptr;
    bike* B = h ? h->BIKE.get() : nullptr;
    if (!g || !B) return;
    task_combat* C = g->COMBAT();
    message* M = G::get(&G::MESSAGE);

    const float bike_x = B->transform()->position().x;
    const bool lined_up = in_place(C, "plane", bike_x - plane_behind) && in_place(C, "king", bike_x - king_behind);
    const bool fast = B->OBJ && B->OBJ->veloc.x >= PL->normal_bike_speed - 0.1f;
    if (!lined_up || !fast) {
        if (M) M->set_pos_to_zero();
        return;
    }
    const Vec3 r = h->transform()->position();
    const bool airborne = B->bike_RB && B->bike_RB->isKinematic() &&
                          !g->is_coll(r + Vec3{0, 0.5f, 0}, r - Vec3{0, 2, 0}, G::CreateLayerMask(false, kGroundLayer), true);
    if (!airborne) return;

    eng::Log::info("finale: the hero leaps, the plane and the king behind him; the script takes his bike");
    B->ignor_crash = true;
    B->ignor_crash_falling = true;
    if (nui* ui = G::get(&G::NUI)) ui->show_group("");
    if (M && M->GO) M->GO->setActive(false);
    PL->set_camera_mode("");
    B->start_ride = false;
    B->setEnabled(false);
    if (B->OBJ) B->OBJ->veloc = Vec3{hand_over_speed, 0, 0};
    // The jump comes last: the phase's first step may start at once, and it must find the bike
    // already handed over (without a king it gives the bike straight back).
    if (C) C->goto_phase("ep1fin");
}

ENG_KIND(MA_ep1fin_kiwi)
