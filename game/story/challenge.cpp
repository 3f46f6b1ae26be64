/*
 * Counts reported events toward a challenge's goal and announces its completion. check_event takes
 * the goal from need_count, then either counts a collect challenge up by one or matches a time
 * challenge in one step. Both ways finish through end, which leaves the count equal to the goal,
 * so further reports are refused until one of the two changes.
 */
#include "game/story/challenge.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/localization.h"
#include "game/core/number_text.h"
#include "game/core/symbols.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/story/arcade.h"
#include "game/story/arcade_event_info_controller.h"
#include "game/story/s_main.h"
#include "game/ui/nui_controller.h"
#include "game/world/obj.h"

// With goals 5, 10 and 20, lvl 1 gives 10, while lvl 3 and a negative lvl both give 20.
float challenge::need_count() const {
    if (lvls_count.empty()) return 0;
    if (lvl >= 0 && lvl < static_cast<int>(lvls_count.size())) return lvls_count[static_cast<size_t>(lvl)];
    return lvls_count.back();
}

bool challenge::check_event(std::string_view ev_name) {
    const float goal = need_count();
    // An empty goal list gives a goal of 0, so with a count of 0 a report stops here.
    if (cur_count >= goal) return false;
    if (TYPE == _challange_type::collect_count_x) {
        if (ev_name != name) return false;
        cur_count += 1;
        if (s_main::logs_story()) {
            std::string line = "story: challenge " + name + " counted ";
            append_number(line, cur_count);
            line += '/';
            append_number(line, goal);
            eng::Log::info(eng::LogTopic::Story, line);
        }
        if (cur_count >= goal) end();
        else if (arcade_event_info_controller* info = G::get(&G::ARCADE_EV_CONTROLLER)) info->request_middle_msg(this);
        return true;
    }
    // The goal is part of the event name: jump with a goal of 90 expects append_number's text of
    // 90 right after jump.
    std::string wanted = name;
    append_number(wanted, goal);
    if (ev_name != wanted) return false;
    end();
    return true;
}

namespace {

// The hero's hit cool-down: a challenge message is not spoilt by a hit at the same moment.
void shield_hero() {
    const player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    if (hero && hero->OBJ) hero->OBJ->set_culldown(false, 1);
}

}  // namespace

void challenge::end() {
    if (s_main::logs_story()) eng::Log::info(eng::LogTopic::Story, "story: challenge " + name + " finished");
    if (audio* a = G::get(&G::AUDIO)) a->play("challenge_fin");
    shield_hero();
    if (screen_effects* se = G::get(&G::SCREENFX)) se->show_se("se_challenge_blue");
    if (nui_controller* ui = G::get(&G::NUIcontroller)) {
        const symbols* sym = G::get(&G::SYM);
        std::string text = "<color=#3494C4FF><size=40>";
        if (sym) text += sym->challenge;
        text += ' ';
        text += localization::text("challange_finished");
        text += "</size></color>\n<size=25>";
        text += arcade::chg_name_str(this);
        text += "\n</size>";
        ui->add_info_part(text, 3.0f, "white");
    }
    // A time challenge jumps to its goal here. The info controller stays silent on a queued
    // challenge whose count equals its goal, so this also drops a pending progress message.
    cur_count = need_count();
}

ENG_KIND(challenge)
