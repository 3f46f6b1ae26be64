/*
 * Reacts to named game events for the running road trip, keeps the best arcade level in the
 * preferences and builds the challenge texts. Both challenge_event overloads end in
 * check_story_event, which first releases a combat waiting for the name, then reports the goal to
 * the finish screen, then tests the trip's win and last its fail events. The text methods build on
 * each other: chg_str takes its name from chg_name_str and a time goal from chg_time_str.
 */
#include "game/story/arcade.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/save_load.h"
#include "game/core/localization.h"
#include "game/core/number_text.h"
#include "game/core/symbols.h"
#include "game/shop/coinprice.h"
#include "game/story/challenge.h"
#include "game/story/event_controller.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/legacy/world_state.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/g_event.h"
#include "game/tasks/task.h"
#include "game/tasks/task_combat.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"

int arcade::BESTARCADELVL() const { return stored_best_level().value_or(0); }

std::optional<int> arcade::stored_best_level() {
    if (!G::AME) return std::nullopt;
    // Held coded; a damaged value (not finite, below 0 or past any level) is none.
    const auto coded = save_load::stored_float("arcade_best", G::AME->code(0), G::AME->code(save_load::kMaxStoredCount));
    if (!coded) return std::nullopt;
    return eng::math::roundToInt(G::AME->decode(*coded));
}

void arcade::updateBESTARCADELVL() {
    // CURLVL counts from 0 and the stored best from 1: CURLVL 4 stores 5, unless 5 or more is kept
    // already. A damaged value reads as 0 and so is overwritten.
    if (!G::AME || BESTARCADELVL() >= CURLVL + 1) return;
    OrvoPrefs::SetFloat("arcade_best", G::AME->code(static_cast<float>(CURLVL + 1)));
}

bool arcade::challenge_event(std::string_view name) { return check_story_event(name); }

bool arcade::challenge_event(const g_event* ev) {
    if (!ev) return false;
    return check_story_event(ev->name);
}

namespace {

void story_event_line(std::string_view name, const char* outcome, const s_roadtrip* rt) {
    if (!s_main::logs_story()) return;
    std::string line = "story: game event ";
    line += name;
    line += outcome;
    line += rt->name;
    eng::Log::info(eng::LogTopic::Story, line);
}

}  // namespace

bool arcade::check_story_event(std::string_view name) {
    // The combat waiting for this event stops waiting; a photo request's prompt goes with it.
    if (task_combat* C = G::AME ? G::AME->COMBAT() : nullptr; C && C->cur_challange && C->cur_challange->name == name) {
        // The prompt is hidden only while take_a_photo is the current message, so another message
        // on screen stays up.
        message* M = G::get(&G::MESSAGE);
        if (M && M->GO && M->GO->activeSelf() && name.find("spec_photo") != std::string_view::npos && M->current &&
            M->current->name == "take_a_photo")
            M->GO->setActive(false);
        C->cur_challange = nullptr;
    }
    nui* ui = G::get(&G::NUI);
    // A goal reached before the finish screen shows is the win that screen names.
    if (fin_roadtrip* FIN = G::get(&G::FINRT); FIN && ui && !ui->is_curgroup_fin_rt()) FIN->goal_reached(name);
    const event_controller* ec = G::get(&G::EVENT);
    const s_roadtrip* rt = ec && ec->current ? ec->current->get_cur_roadtrip() : nullptr;
    // The combat and finish-screen steps above work without a road trip; from here on rt is set,
    // as story_event_line needs.
    if (!ui || !rt) return false;
    // The win is tested first: a name that is both the win and a fail event wins.
    if (!ui->is_curgroup_fin_rt() && rt->win_by_event && rt->win_by_event->name == name) {
        story_event_line(name, " wins the road trip ", rt);
        ui->show_group("fin_roadtrip");
    }
    // Asked again because a win above may just have put up the finish screen, which keeps the same
    // name from also losing the trip.
    if (!ui->is_curgroup_fin_rt()) {
        for (const g_event* fail : rt->fail_by_events) {
            if (!fail || fail->name != name) continue;
            story_event_line(name, " loses the road trip ", rt);
            // Set before show_group, so the name is already there if the fail screen reads it
            // while opening.
            lost_by = name;
            ui->show_group("fail_roadtrip");
            break;  // the fail screen is current now; further matches would change nothing
        }
    }
    return false;
}

std::string arcade::chg_name_str(const challenge* CH) {
    std::string name = localization::text(CH->name);
    if (CH->add_lable.empty()) return name;
    return localization::text(CH->add_lable) + " " + name;
}

// A challenge named jump with short_middle_name looks up jump_short; with an add_lable it gets the
// full form instead.
std::string arcade::chg_name_str_middle(const challenge* CH) {
    if (CH->add_lable.empty() && CH->short_middle_name) return localization::text(CH->name + "_short");
    return chg_name_str(CH);
}

std::string arcade::chg_name_str(int a) const { return chg_name_str(challenges[static_cast<size_t>(a)]); }

std::string arcade::chg_time_str(int index) const {
    const float n = challenges[static_cast<size_t>(index)]->need_count();
    // Under a minute in seconds; else minutes with two decimals (90 -> 1.5, 100 -> 1.67).
    if (n < 60) return number_text(n) + " " + localization::text("ch_se\xd1\x81");
    // Dividing by 0.6 gives hundredths of a minute: 100 seconds become 166.67, round to 167 and
    // scale back to 1.67.
    return number_text(eng::math::round(n / 0.6f) * 0.01f) + " " + localization::text("ch_min");
}

std::string arcade::chg_str(int a, bool mark_count) const {
    const challenge* CH = challenges[static_cast<size_t>(a)];
    const symbols* sym = G::get(&G::SYM);
    std::string s = (sym ? sym->challenge : std::string()) + " " + chg_name_str(a);
    s += mark_count ? "\n<color=#ffffff><size=25>" : " ";
    // A time challenge shows only its goal; a collect challenge shows count and goal, such as
    // 3/10.
    if (CH->TYPE == challenge::_challange_type::achive_time_x) {
        s += chg_time_str(a);
    } else {
        append_number(s, CH->cur_count);
        s += '/';
        append_number(s, CH->need_count());
    }
    if (mark_count) s += "</size></color>";
    return s;
}

ENG_KIND(arcade)
