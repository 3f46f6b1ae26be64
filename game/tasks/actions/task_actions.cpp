/*
 * Carries out script steps that change task slots, judge a loss, show end screens and wait for a
 * cut-scene. State that must last between frames sits in the combat: its helper_f1 is the clock of
 * the loss sequence. Steps that may change the slots ask for the next action through request_next,
 * which looks the combat up afresh, so no pointer taken before the change is used after it. The
 * loss test and the cut-scene can stay on their record, and their action_update then does the
 * waiting.
 */
#include "game/tasks/actions/task_actions.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/timed_mark.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/tasks/task_controller.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"

namespace {
task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }

// The next-action request on whatever combat is current now: a slot change may have made
// another combat current, or left none.
void request_next() {
    if (task_combat* C = current()) C->next_action();
}

bike* hero_bike() {
    player* PL = G::get(&G::PL);
    return PL ? PL->hero_bike() : nullptr;
}

void show_group(const std::string& name) {
    if (nui* UI = G::get(&G::NUI)) UI->show_group(name);
}

constexpr std::string_view any_item = "no_item_catched";
constexpr std::string_view item_prefix = "no_item_catched_";

// `text` with every occurrence of `part` taken out, in one pass from the left.
std::string without(const std::string& text, std::string_view part) {
    // For example, "no_item_catched_ammo" without "no_item_catched_" leaves "ammo": the loop finds
    // the part at 0, appends nothing and sets from to 16, and the last append adds the rest.
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find(part, from)) != std::string::npos; from = at + part.size())
        out.append(text, from, at - from);
    out.append(text, from, std::string::npos);
    return out;
}

// Whether the loss condition holds off the loss; nothing for a text that names no condition.
std::optional<bool> loss_condition_passes(const std::string& STR1, const task_combat& C) {
    const auto& caught = C.catched_items;
    if (STR1 == any_item) return !caught.empty();
    // The prefix may stand anywhere in the text, but what remains must equal a caught name
    // exactly.
    if (STR1.find(item_prefix) != std::string::npos)
        return std::find(caught.begin(), caught.end(), without(STR1, item_prefix)) != caught.end();
    if (STR1 == "no_backbiker") {
        // With no player or no bike this yields false, which counts as a loss.
        const bike* B = hero_bike();
        return B && B->BACKBIKER.get();
    }
    // Empty is kept apart from false so that check_conditions can warn about a mistyped condition
    // and let it pass.
    return std::nullopt;
}
}  // namespace

void CA_start_task::action_start(ACT_t& ACT) {
    task_controller* TASK = G::get(&G::TASK);
    if (ACT.TASK && TASK) {
        if (eng::Log::infoWanted()) eng::Log::info("try 2 start_task " + ACT.TASK->name);
        // The slot is dealt with before start_task, so the old task is held or finished by the
        // time the new one starts.
        if (task* active = TASK->active_task.get()) {
            // A combat keeps its script going from the held slot; anything else gives way.
            if (active->get_task_combat()) TASK->hold_active_task();
            else TASK->finish_active_task(false);
        }
        TASK->start_task(ACT.TASK);
    }
    request_next();
}

void CA_end_task::action_start(ACT_t& ACT) {
    // Both flags are copied first; ACT is not touched once a slot has been finished.
    const bool held = ACT.BOOL1;
    const bool success = ACT.BOOL2;
    if (task_controller* TASK = G::get(&G::TASK)) {
        if (held) TASK->finish_holded_task(success);
        else TASK->finish_active_task(success);
    }
    request_next();
}

void CA_hold_active_task::action_start(ACT_t& /*ACT*/) {
    if (task_controller* TASK = G::get(&G::TASK)) TASK->hold_active_task();
    request_next();
}

void CA_check_lose::action_start(ACT_t& ACT) { check_conditions(ACT); }

void CA_check_lose::check_conditions(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    const std::optional<bool> passes = loss_condition_passes(ACT.STR1, *C);
    if (!passes) eng::Log::warning("combat " + C->name + ": no loss condition \"" + ACT.STR1 + "\"; it passes");
    if (passes.value_or(true)) C->next_action();
    else lose(ACT);
}

void CA_check_lose::lose(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    eng::Log::info("combat " + C->name + ": the hero loses (" + ACT.STR1 + ")");
    // Restarts the clock that action_update adds to; next_action is not called here, so the
    // updates go on with this record.
    C->helper_f1 = 0;
    if (bike* B = hero_bike()) {
        B->ignor_crash = true;
        B->start_ride = false;
    }
    show_group("");
    if (message* M = G::get(&G::MESSAGE)) M->show("lose_msg", ACT.STR2);
}

void CA_check_lose::action_update(ACT_t& /*ACT*/) {
    task_combat* C = current();
    if (!C) return;
    const float before = C->helper_f1;
    C->helper_f1 += eng::Time::deltaTime();
    // Comparing the clock before and after the frame makes this fire once: a step from 1.98 to
    // 2.01 crosses 2, the next one starts beyond it.
    if (!passed_mark(before, C->helper_f1, 2)) return;
    if (message* M = G::get(&G::MESSAGE); M && M->GO) M->GO->setActive(false);
    eng::Log::info("combat " + C->name + ": the fail screen");
    show_group("fail_roadtrip");
}

void CA_fin_roadtrip::action_start(ACT_t& /*ACT*/) {
    event_controller* EVENT = G::get(&G::EVENT);
    // ev is taken before the calls below, so the reset to -1 reaches this event even if they make
    // another one current. The reset comes last, so it overrides any part number they set on it.
    s_event* ev = EVENT ? EVENT->current : nullptr;
    if (ev && ev->skip_fin_screen) {
        EVENT->fin_roadtrip();
        EVENT->next_roadtrip();
        ev->cur_roadtrip_part = -1;
    } else {
        show_group("fin_roadtrip");
    }
    request_next();
}

void CA_show_finscreen::action_start(ACT_t& /*ACT*/) {
    show_group("fin_roadtrip");
    request_next();
}

void CA_next_arcade_lvl::action_start(ACT_t& /*ACT*/) {
    if (game_state* GS = G::get(&G::GSTATE)) GS->arcade_next_lvl();
    request_next();
}

void CA_request_challange::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    // The assignment is unconditional: an unset gEVENT also replaces the challenge named before.
    C->cur_challange = ACT.gEVENT;
    C->next_action();
}

void CA_combat_cutscene::action_start(ACT_t& ACT) {
    // Without a cut-scene action_update would never move on, so the request has to be made here.
    if (!ACT.CUTSCENE) {
        request_next();
        return;
    }
    ACT.CUTSCENE->clear();
}

void CA_combat_cutscene::action_update(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    C->follow_step(false);
    if (ACT.CUTSCENE && ACT.CUTSCENE->finished) C->next_action();
}

// The last three kinds define no steps of their own and run on what combat_actions provides.
ENG_KIND(CA_start_task)
ENG_KIND(CA_end_task)
ENG_KIND(CA_hold_active_task)
ENG_KIND(CA_check_lose)
ENG_KIND(CA_fin_roadtrip)
ENG_KIND(CA_show_finscreen)
ENG_KIND(CA_next_arcade_lvl)
ENG_KIND(CA_request_challange)
ENG_KIND(CA_combat_cutscene)
ENG_KIND(CA_request_cutscene)
ENG_KIND(CA_fast_trevel_to_place)
ENG_KIND(CA_fin_story_challange)
