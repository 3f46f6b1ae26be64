/*
 * Message steps that act on the window, the screen groups or the place cut-scene player. The
 * window's update drives the action_update steps while it is active, and its press_this drives the
 * button_action steps. They keep their running state in the window or the cut-scene player, not in
 * themselves.
 */
#include "game/ui/actions/ma_window_steps.h"

#include "engine/content/Registration.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/screens/nui_cutscene_bubble.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/ui/actions/ma_steps.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"

using namespace message_steps;

void MA_hide_msg::button_action(message_window::_message_action&) { close_window(); }

void MA_hide_timer::action_start(message_window::_message_action& MMA) {
    if (message* M = window()) M->a_timer = MMA.FLT1;
}

// Counts in scaled time: with FLT1 = 2 and the time scale at 0.5, the window stays for about 4
// real seconds.
void MA_hide_timer::action_update(message_window::_message_action&) {
    message* M = window();
    if (!M) return;
    M->a_timer -= eng::Time::deltaTime();
    if (M->a_timer < 0) close_window();
}

// press_this still runs the pressed preset's remaining button steps after this show, so a later
// MA_hide_msg in that list would close the new message.
void MA_show_msg::button_action(message_window::_message_action& MMA) {
    if (message* M = window()) M->show(MMA.MW);
}

void MA_nui_show_group::button_action(message_window::_message_action& MMA) {
    if (nui* ui = G::get(&G::NUI)) ui->show_group(MMA.STR1);
}

void MA_car_help_asking::action_update(message_window::_message_action&) {
    bike* B = hero_bike();
    if (B && B->bike_RB && B->bike_RB->isKinematic()) close_window();
}

void MA_change_cutscene::button_action(message_window::_message_action& MMA) {
    nui_special_place_cutscene* P = G::get(&G::NUIplacecutscene);
    if (!P) return;
    if (P->wait_click_go) P->wait_click_go->setActive(false);
    if (P->speakBUB) P->speakBUB->clear_request();
    if (P->hided_btns) P->hided_btns->setActive(false);
    if (P->chose_btn_root) P->chose_btn_root->setActive(false);
    P->CUTSCENE = MMA.CUTSCENE;
    // The old step number belongs to the former script.
    P->step = 0;
}

ENG_KIND(MA_hide_msg)
ENG_KIND(MA_hide_timer)
ENG_KIND(MA_show_msg)
ENG_KIND(MA_nui_show_group)
ENG_KIND(MA_car_help_asking)
ENG_KIND(MA_change_cutscene)
