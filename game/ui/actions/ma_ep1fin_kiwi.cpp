#include "game/ui/actions/ma_ep1fin_kiwi.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/G.h"
#include "game/enemies/npc.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/tasks/task_combat.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/world/obj.h"

using eng::Vec3;

ENG_KIND(MA_ep1fin_kiwi)

void MA_ep1fin_kiwi::action_start(message_window::_message_action& /*MMA*/) {}

bool MA_ep1fin_kiwi::in_place(const task_combat& C, const char* name, float bike_x, float behind) {
    // The last record of the name decides, as each record of the name is looked at in turn. A
    // combat with no record of the name has nobody to wait for there: that place counts as taken.
    bool near = true;
    for (const task_combat::_npc& rec : C.NPCS) {
        if (rec.name != name) continue;
        near = rec.NPC && std::fabs(rec.NPC->transform()->position().x - bike_x + behind) < in_place_within;
    }
    return near;
}

void MA_ep1fin_kiwi::action_update(message_window::_message_action& /*MMA*/) {
    G* g = G::AME;
    task_combat* C = g ? g->COMBAT() : nullptr;
    if (!C) return;
    player* PL = G::get(&G::PL);
    biker* h = PL ? PL->bikerS.get() : nullptr;
    bike* B = h ? h->BIKE.get() : nullptr;
    if (!B) return;
    message* M = G::get(&G::MESSAGE);

    const float bike_x = B->transform()->position().x;
    const bool lined_up = in_place(*C, "plane", bike_x, plane_behind) && in_place(*C, "king", bike_x, king_behind);
    const bool fast = B->OBJ && B->OBJ->veloc.x >= PL->normal_bike_speed - speed_margin;
    if (!lined_up || !fast) {
        if (M) M->set_pos_to_zero();
        return;
    }
    // A crashed bike (its body no longer kinematic) or one still on the ground waits, in view.
    if (!B->bike_RB || !B->bike_RB->isKinematic()) return;
    const Vec3 r = h->transform()->position();
    if (g->is_coll(r + Vec3{0, probe_above, 0}, r - Vec3{0, probe_below, 0}, G::CreateLayerMask(false, ground_layer))) return;

    eng::Log::info("finale: the hero leaps with the plane and the king behind him; the script takes his bike");
    B->ignor_crash = true;
    B->ignor_crash_falling = true;
    C->goto_phase("ep1fin");
    if (nui* ui = G::get(&G::NUI)) ui->show_group("");
    if (M && M->GO) M->GO->setActive(false);
    PL->set_camera_mode("");
    B->start_ride = false;
    B->setEnabled(false);
    if (B->OBJ) B->OBJ->veloc = Vec3{hand_over_speed, 0, 0};
}
