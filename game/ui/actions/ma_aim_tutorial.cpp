/*
 * Teaches aiming through two chained messages. The first ties the window to one of the player's
 * aim points, waits for that point to become active and near, and swaps to the second as soon as
 * the hero has an aim point. The second closes on alternate fire or on an accepted press, which
 * also sets time running slowly. Both look at the player and the hero afresh on each update, as
 * either may be missing.
 */
#include "game/ui/actions/ma_aim_tutorial.h"

#include <string>

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/enemies/aim_point.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/ui/actions/ma_steps.h"
#include "game/ui/message.h"
#include "game/world/obj.h"

using namespace message_steps;

namespace {
// An unknown kind gives null just as a missing player does, and the step then has nothing to
// follow.
aim_point* aim_point_of(const std::string& kind) {
    player* PL = hero_player();
    if (!PL) return nullptr;
    if (kind == "gun_aim_point") return PL->gun_aim_point.get();
    if (kind == "bomb_aim_point") return PL->bomb_aim_point.get();
    if (kind == "jump_aim_point") return PL->jump_aim_point.get();
    return nullptr;
}
bool gun_aiming(const biker* h) { return h && h->aimpoint && h->aimpoint->group_name == "gun_aiming"; }
// The second message's name, made once: the swap happens in the middle of a ride.
const std::string trigged_preset = "mnl_aim_point_trigged";
}  // namespace

void MA_mnl_aim_point::action_start(message_window::_message_action& MMA) {
    message* M = window();
    if (!M) return;
    aim_point* ap = aim_point_of(MMA.STR1);
    M->followGO = ap ? ap->gameObject() : nullptr;
    M->followOFFSET = {0, 1, 0};
}

void MA_mnl_aim_point::action_update(message_window::_message_action& MMA) {
    message* M = window();
    if (!M) return;
    eng::GameObject* ap = M->followGO.get();
    // The transform is taken only once the point is active, so the window does not hang at the
    // place of a switched-off object.
    if (!M->followTR && ap && ap->activeInHierarchy()) M->followTR = ap->transform();
    if (!M->followTR && ap) out_of_view();  // the aim point is not on the road yet
    if (!ap || !ap->activeInHierarchy()) return;

    // The aim is tested before the distance, so the swap happens however far off the point still
    // is.
    if (biker* h = hero(); h && h->aimpoint) {
        debug* dbg = G::get(&G::DBG);
        if (dbg && dbg->altfire) eng::Time::setTimeScale(1);
        eng::Log::info("tutorial: mnl_aim_point sees the hero aim");
        // The window now shows another message, so this step must return before it moves the
        // window or slows time.
        M->show(trigged_preset);
        return;
    }
    const float x = ap->transform()->position().x;
    const float h = hero_x();
    // With the hero at 100, a point beyond 125 keeps the window hidden, one between 99 and 125 is
    // pointed at, and one at 99 or less has been missed.
    if (x > h - passed_behind) {
        if (x > h + near_ahead) {
            out_of_view();
            return;
        }
        if (MMA.BOOL1 && controls_free()) slow_for("mnl_aim_point near the aim point");
    } else if (MMA.BOOL1 && !controls_free()) {
        // Missed without an aim: the ride goes on at full speed.
        release("mnl_aim_point passed the aim point");
    }
}

void MA_mnl_aim_point_trigged::action_update(message_window::_message_action&) {
    player* PL = hero_player();
    biker* h = hero();
    if (PL && PL->altfire()) {
        close_window();
        return;
    }
    // Only a gun aim that is not yet complete hides the window; an aim of another kind leaves it
    // in view.
    if (h && !h->gun_aimed && gun_aiming(h)) out_of_view();
}

void MA_mnl_aim_point_trigged::button_action(message_window::_message_action&) {
    player* PL = hero_player();
    // A press the player object refuses changes nothing, and the window stays open for another
    // try.
    if (!PL || !PL->msg_aim_manual()) return;
    eng::Time::setTimeScale(0.1f);
    PL->hold_left_btn = 10;
    PL->hold_right_btn = 10;
    eng::Log::info("tutorial: mnl_aim_point_trigged pressed, time runs again");
    close_window();
}

ENG_KIND(MA_mnl_aim_point)
ENG_KIND(MA_mnl_aim_point_trigged)
