/*
 * Takes one request at a time through three countdowns: ad_reward sets them all, and update runs
 * show_timer, hide_timer and fin_timer in that order, one per frame. show_result cuts the wait
 * short and records the outcome only as the current glyph, which the end of the finish phase reads
 * to decide whether EV runs. Once fin_timer is below zero, update does nothing until the next
 * request.
 */
#include "game/services/ad_pur_holder.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/services/ADmob_controller.h"
#include "game/services/FlurryStart.h"
#include "game/ui/nui.h"

namespace {
constexpr float show_seconds = 0.5f;
constexpr float wait_seconds = 30.0f;
constexpr float finish_seconds = 0.5f;
constexpr float finish_step_cap = 0.02f;  // the finish phase lasts at least 25 frames
}  // namespace

void ad_pur_holder::ad_reward(std::function<void()> action, const std::string& trigger) {
    rewarded_trigger = trigger;
    show_timer = show_seconds;
    hide_timer = wait_seconds;
    fin_timer = finish_seconds;
    EV = std::move(action);  // an earlier request's reward is dropped with it
    if (nui* ui = G::get(&G::NUI)) ui->add_group(group_name);
    holder_type = _holder_type::reward;
    set_glyph(glyph_wait);
    screen_type = "ad_reward";
    eng::Log::info("ad_pur_holder: rewarded advertisement asked for by \"" + trigger + "\"");
}

void ad_pur_holder::ad_interstitial(const std::function<void()>& action) {
    eng::Log::info("ad_interstitial: no advertisement between screens, going on");
    if (action) action();
}

// A repeated result changes the glyph but does not restart fin_timer: a success that follows a
// failure within the finish phase still grants the reward, while one after that phase grants
// nothing.
void ad_pur_holder::show_result(bool success) {
    hide_timer = -0.1f;
    // Off and on again, so that the glyph's appearance starts over.
    eng::GameObject* glyph = TXT ? TXT->gameObject() : nullptr;
    if (glyph) glyph->setActive(false);
    set_glyph(success ? glyph_success : glyph_failure);
    if (glyph) glyph->setActive(true);
}

void ad_pur_holder::update() {
    const float dt = eng::Time::unscaledDeltaTime();
    if (show_timer > 0) {
        // Time left over is not carried on: a frame of 2 s ends this phase, yet the wait still
        // starts at its full 30 s.
        show_timer -= dt;
        if (show_timer <= 0 && screen_type == "ad_reward") {
            if (FlurryStart* F = G::get(&G::FLURRY)) F->report_rewarded(rewarded_trigger);
            if (debug) {
                show_result(true);
            } else if (ADmob_controller* ads = G::get(&G::ADMOB)) {
                // May call show_result before returning, when nothing is ready; hide_timer is then
                // already negative and the next frame goes straight to the finish phase.
                ads->ShowRewarded();
            } else {
                show_result(false);  // no advertisement controller in this scene
            }
        }
    } else if (hide_timer >= 0) {
        hide_timer -= dt;
        if (hide_timer < 0) show_result(debug);  // no outcome in time
    } else if (fin_timer >= 0) {
        // A frame of 0.1 s counts as 0.02 s, so a slow frame cannot swallow the result glyph.
        fin_timer -= std::clamp(dt, 0.0f, finish_step_cap);
        if (fin_timer < 0) {
            const bool rewarded = glyph_ == glyph_success;
            if (screen_type == "ad_reward")
                eng::Log::info(rewarded ? "ad_pur_holder: advertisement watched, reward granted"
                                        : "ad_pur_holder: no advertisement watched, no reward");
            // EV is kept after the call, but fin_timer is already negative, so it does not run
            // again for this request.
            if (rewarded && EV) EV();
            if (nui* ui = G::get(&G::NUI)) ui->remove_group(group_name);
        }
    }
}

void ad_pur_holder::set_glyph(const char* glyph) {
    // The pointer itself is stored and later compared by address with glyph_success, so pass the
    // class's glyph constants, not a copy of their text. It is set even without a text object, so
    // the outcome does not depend on the display.
    glyph_ = glyph;
    if (eng::Text* t = TXT.get()) t->text = glyph;
}

ENG_KIND(ad_pur_holder)
