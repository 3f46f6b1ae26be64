/*
 * Shows a challenge's progress at once or after its delay. A delayed request arms the countdown
 * stored in the challenge itself and queues the challenge; update runs the countdowns and calls
 * send_msg when one runs out short of the goal. Since the text is built at that moment, requests
 * made during the wait merge into one message with the latest count.
 */
#include "game/story/arcade_event_info_controller.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/number_text.h"
#include "game/core/symbols.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/arcade.h"
#include "game/story/challenge.h"
#include "game/ui/nui_controller.h"
#include "game/world/obj.h"

void arcade_event_info_controller::request_middle_msg(challenge* chal) {
    if (!chal) return;
    if (chal->info_culldown <= 0) {
        send_msg(chal);
        return;
    }
    // With a delay of 2, a second request after 1.5 seconds puts the countdown back to 2, so the
    // message comes 3.5 seconds after the first.
    chal->info_culldown_current = chal->info_culldown;
    if (std::find(requestsCHAL.begin(), requestsCHAL.end(), chal) == requestsCHAL.end()) requestsCHAL.push_back(chal);
    if (!enabled()) setEnabled(true);
}

void arcade_event_info_controller::send_msg(challenge* chal) {
    if (!chal) return;
    if (audio* a = G::get(&G::AUDIO)) a->play("challenge_add");
    if (nui_controller* ui = G::get(&G::NUIcontroller)) {
        const symbols* sym = G::get(&G::SYM);
        std::string text = "<size=23><color=#3494C4FF>";
        if (sym) text += sym->challenge;
        text += arcade::chg_name_str_middle(chal);
        text += "</color>  ";
        append_number(text, chal->cur_count);
        text += '/';
        append_number(text, chal->need_count());
        text += " \n</size>";
        ui->add_info_part(text, 2.0f, "white");
    }
    const player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    if (hero && hero->OBJ) hero->OBJ->set_culldown(false, 1);
}

// The countdowns in the challenges are left as they are; the next delayed request overwrites them.
void arcade_event_info_controller::ManualReset() {
    requestsCHAL = {};
    if (enabled()) setEnabled(false);
}

void arcade_event_info_controller::update() {
    bool all_done = true;
    // Indexed: a message shown here may queue nothing, but keep the walk safe all the same.
    for (size_t i = 0; i < requestsCHAL.size(); ++i) {
        challenge* chal = requestsCHAL[i];
        // Entries that have run out stay queued, passed over here, until the whole queue is idle.
        if (!chal || chal->info_culldown_current <= 0) continue;
        all_done = false;
        chal->info_culldown_current -= eng::Time::deltaTime();
        if (chal->info_culldown_current <= 0 && chal->cur_count != chal->need_count()) send_msg(chal);
    }
    if (all_done) ManualReset();
}

ENG_KIND(arcade_event_info_controller)
