/*
 * Drives the photo tutorial as a chain of messages, with STR1 choosing the branch in each method
 * and MW naming the message that follows. Starting a step can stop time, updating watches for the
 * jump or for the photo being dismissed, and a press takes the picture. Both time stops set the
 * scale to 0 and leave it there when the step moves on.
 */
#include "game/ui/actions/ma_mnl_camera.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/screens/nui_camera.h"
#include "game/tasks/task_combat.h"
#include "game/ui/actions/ma_steps.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_game.h"

using namespace message_steps;

namespace {
constexpr int kGroundLayer = 8;

// Without a camera no photo is taken, yet the callers still move on, so the tutorial does not get
// stuck.
void take_photo() {
    if (nui_camera* cam = G::get(&G::CAMERA)) cam->shot();
}
void show_next(const message_window::_message_action& MMA) {
    if (message* M = window()) M->show(MMA.MW);
}
void stop_time(const std::string& step) {
    eng::Time::setTimeScale(0);
    eng::Log::info("tutorial: " + step + " stops time");
}
}  // namespace

void MA_mnl_camera::action_start(message_window::_message_action& MMA) {
    if (MMA.STR1 == "camera_manual_01_01") stop_time(MMA.STR1);
}

void MA_mnl_camera::action_update(message_window::_message_action& MMA) {
    if (MMA.STR1 == "camera_manual_02_01") {
        nui_game* hud = G::get(&G::NUIgame);
        bike* B = hero_bike();
        biker* h = hero();
        bool airborne = false;
        // The body must be kinematic, so a crashed bike tumbling through the air does not open the
        // camera.
        if (B && h && B->bike_RB && B->bike_RB->isKinematic() && G::AME) {
            // The probe runs from 0.5 above the rider to 3 below. For a rider at height 5 it
            // covers 5.5 down to 2, so ground at 2.5 keeps him grounded.
            const eng::Vec3 p = h->transform()->position();
            airborne = !G::AME->is_coll(p + eng::Vec3{0, 0.5f, 0}, p - eng::Vec3{0, 3, 0}, G::CreateLayerMask(false, kGroundLayer), true);
        }
        if (airborne) {
            // In mid-air: time stops for the photo and the camera button takes the press.
            stop_time(MMA.STR1);
            show_next(MMA);
            if (hud) hud->enable_holdable(true);
        } else if (hud) {
            // Repeated on each update without a jump, so the button stays unavailable until the
            // moment time stops.
            hud->enable_holdable(false);
        }
    } else if (MMA.STR1 == "camera_manual_02_04") {
        nui* ui = G::get(&G::NUI);
        // A missing screen object closes the window too, since no photo group could be showing.
        if (!ui || ui->cur_group != "camera_photo") close_window();
    }
}

void MA_mnl_camera::button_action(message_window::_message_action& MMA) {
    if (MMA.STR1 == "camera_manual_01_01") {
        show_next(MMA);
    } else if (MMA.STR1 == "camera_manual_01_02") {
        take_photo();
        show_next(MMA);
    } else if (MMA.STR1 == "camera_manual_02_03") {
        take_photo();
        show_next(MMA);
        // Only this second photo moves the combat on; the first one, in camera_manual_01_02,
        // leaves its phase alone.
        if (task_combat* C = G::AME ? G::AME->COMBAT() : nullptr) C->goto_phase(phase_after_photo);
    }
}

ENG_KIND(MA_mnl_camera)
