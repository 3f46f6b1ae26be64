/*
 * Runs the bar as a four-step machine on unscaled time: show() rewinds it and switches GO on, then
 * update() calls the step that display_phase selects. The steps share phase as their clock.
 * CURprogress holds the last settled progress and changes only when a fill completes or a hard
 * reset clears it, so a fill cut short by a new show() starts again from the old value.
 */
#include "game/ui/nui_arcade_progress_bar.h"

#include <algorithm>
#include <string>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/number_text.h"
#include "game/core/symbols.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"

namespace {
constexpr float kHiddenY = 300;  // above the visible HUD
constexpr float kRestY = 200;    // plus the show curve's value
constexpr float kSlideSpeed = 5; // a slide takes a fifth of a second
constexpr float kHoldSeconds = 2;

const arcade* run() { return G::get(&G::ARCADE); }
int shown_level() {
    // CURLVL counts from 0 and the label from 1: CURLVL 2 shows as 3, and without a run the label
    // is 1.
    const arcade* A = run();
    return (A ? A->CURLVL : 0) + 1;
}
float boss_score() {
    const game_state* S = G::get(&G::GSTATE);
    return S ? static_cast<float>(S->arcadeLVL().boss_score) : 0.0f;
}
}  // namespace

void nui_arcade_progress_bar::show() {
    const event_controller* EV = G::get(&G::EVENT);
    if (!EV || !EV->current || !EV->current->arcade) return;
    if (heroism_btn) heroism_btn->setActive(false);
    // This must come before GO is switched on below, because reset() switches it off.
    reset(false);
    const int lvl = shown_level();
    if (LVLTXT) {
        LVLTXT->text = "\xce\xbb";  // λ
        append_number(LVLTXT->text, lvl);
    }
    if (GO) GO->setActive(true);
    const arcade* A = run();
    eng::Log::info("arcade bar drops in: level " + std::to_string(lvl) + ", progress " +
                   std::to_string(static_cast<int>(A ? A->CURLVLprogress : 0)) + "/" +
                   std::to_string(static_cast<int>(boss_score())));
}

void nui_arcade_progress_bar::reset(bool hard) {
    if (GO) GO->setActive(false);
    if (hard) {
        CURprogress = 0;
        if (RTprogress) RTprogress->sizeDelta = {0, 30};
    }
    display_phase = 0;
    phase = 0;
    place(kHiddenY);
}

// Phase is a 0..1 position in the slides but seconds in the hold. A slide leaves it at 1, so
// without the zeroing the fill would end in its first frame.
void nui_arcade_progress_bar::set_display_phase(int p) {
    display_phase = p;
    phase = 0;
}

void nui_arcade_progress_bar::place(float y) {
    eng::Transform* t = TR.get();
    if (!t) return;
    // Under the canvas a rectangle keeps its place through the layout only when put there.
    if (auto* rt = t->gameObject()->getComponent<eng::RectTransform>()) rt->placeAt({0, y, 0});
    else t->setLocalPosition({0, y, 0});
}

void nui_arcade_progress_bar::set_fill(float shown, float boss) {
    if (!RTprogress) return;
    const eng::Vec2 full = RTGray ? RTGray->sizeDelta : RTprogress->sizeDelta;
    // A level without a positive boss score has nothing to count: its bar stands full.
    const float f = boss > 0 ? shown / boss : 1.0f;
    // With a grey bar 400 wide, 30 of 120 gives a width of 100.
    RTprogress->sizeDelta = {full.x * f, full.y};
}

void nui_arcade_progress_bar::update() {
    if (!GO || !GO->activeInHierarchy()) return;
    const float du = eng::Time::unscaledDeltaTime();
    // Each step hands over to the next in the same frame, with the new phase at 0.
    if (display_phase == 0) slide_in(du);
    if (display_phase == 1) fill(du);
    if (display_phase == 2) hold(du);
    if (display_phase == 3) slide_out(du);
}

void nui_arcade_progress_bar::slide_in(float du) {
    // The clamp makes phase land on exactly 1, which the equality test below relies on.
    phase = std::clamp(phase + kSlideSpeed * du, 0.0f, 1.0f);
    place(show_curve.evaluate(phase) + kRestY);
    if (phase == 1) set_display_phase(1);
}

void nui_arcade_progress_bar::fill(float du) {
    const arcade* A = run();
    const float target = A ? A->CURLVLprogress : CURprogress;
    // Exact comparison works because a finished fill copies the target itself. Unchanged progress
    // goes straight to the hold and announces no boss.
    if (CURprogress == target) {
        set_display_phase(2);
        return;
    }
    const float boss = boss_score();
    phase += du;
    const float t = G::AME ? G::AME->curves.blend.evaluate(phase) : std::min(phase, 1.0f);
    // The target is read anew each frame, so progress gained during the fill moves its end point.
    // From 20 to 60, a t of 0.5 shows 40.
    set_fill(CURprogress + (target - CURprogress) * t, boss);
    if (phase <= 1) return;
    CURprogress = target;
    if (target != boss) {
        set_display_phase(2);
        return;
    }
    // The level's boss is due: announce it and leave without the hold.
    const int lvl = shown_level();
    // The leading "$" marks the text as literal, not a localisation id.
    std::string text = "$";
    if (const symbols* sym = G::get(&G::SYM)) text += sym->lvl;
    append_number(text, lvl);
    eng::Log::info("arcade bar: boss_msg for level " + std::to_string(lvl));
    if (message* M = G::get(&G::MESSAGE)) M->show("boss_msg", text);
    // Returning display_phase to 0 also keeps the hold and slide-out from running later in this
    // frame.
    reset(false);
}

// Time counts only in "game" or without a nui; a group other than "pause" drops the bar at once,
// with no slide.
void nui_arcade_progress_bar::hold(float du) {
    const nui* ui = G::get(&G::NUI);
    if (!ui || ui->cur_group == "game") {
        phase += du;
        if (phase > kHoldSeconds) set_display_phase(3);
    } else if (ui->cur_group == "pause") {
        phase = 1;  // one second of holding is left after the pause
    } else {
        reset(false);
    }
}

void nui_arcade_progress_bar::slide_out(float du) {
    phase = std::clamp(phase + kSlideSpeed * du, 0.0f, 1.0f);
    // Reading the curve backwards retraces the entry: phase 0.25 takes the height at 0.75.
    place(show_curve.evaluate(1 - phase) + kRestY);
    if (phase == 1) reset(false);
}

ENG_KIND(nui_arcade_progress_bar)
