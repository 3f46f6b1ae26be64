#include "game/story/fail_roadtrip.h"

#include <cstdio>
#include <utility>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/get_string.h"
#include "game/core/localization.h"
#include "game/core/save_load.h"
#include "game/core/symbols.h"
#include "game/player/bike.h"
#include "game/player/player.h"
#include "game/services/FlurryStart.h"
#include "game/services/ad_pur_holder.h"
#include "game/shop/item_type.h"
#include "game/shop/item_type_presets.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"

namespace {

const s_event* current_event() {
    const event_controller* ev = G::get(&G::EVENT);
    return ev ? ev->current : nullptr;
}

// The coins of the finish screen's "collected" line: what the ride gathered and this screen counts.
int collected_gold() {
    const fin_roadtrip* fin = G::get(&G::FINRT);
    return fin ? fin->get_statline_collected_gold() : 0;
}

}  // namespace

void fail_roadtrip::set_btns(bool on) {
    for (auto& go : btnsGOS)
        if (go) go->setActive(on);
}

void fail_roadtrip::onEnable() {
    if (message* M = G::get(&G::MESSAGE); M && M->GO) M->GO->setActive(false);
    arcade_gold_phase = -1;
    ap_sound = 0;
    gold_shown_ = -1;
    if (arcade_gold_add) arcade_gold_add->text.clear();
    const s_event* cur = current_event();
    const bool arcade = cur && cur->arcade;
    // A race is lost to a crash with no life left (the hero lies on the road) or to the racers
    // crossing the line first (he still rides): the screen calls it a race and says which.
    const event_controller* EC = G::get(&G::EVENT);
    const bool race = EC && EC->current && EC->current->is_race();
    // A road trip lost to one of its fail events says which, where the text table has a line for it.
    std::string lost_by;
    if (::arcade* A = G::get(&G::ARCADE)) lost_by = std::exchange(A->lost_by, {});
    const localization* loc = G::get(&G::LOC);
    const std::string cause_id = "fail_" + lost_by;
    const bool cause = !race && !lost_by.empty() && loc && loc->has_string(cause_id);
    // An arcade ride has no road trip to lose: its run is over.
    const std::string line_id = cause ? cause_id
                                : race    ? (player::ride_hero_alive() ? "fail_race_racers_first" : "fail_race_crashed")
                                : arcade  ? "fail_arcade_line"
                                          : "fail_line";
    if (lineSTR) lineSTR->set_ID({line_id});
    const std::string title = "-" + localization::text(arcade ? "the_end" : race ? "race_lost" : "failure") + "-";
    if (failureTXT) failureTXT->text = title;
    const int gold = collected_gold();
    // Lines reset since the last showing (a new ride) leave nothing booked.
    if (gold_booked_ > gold || gold == 0) gold_booked_ = 0;
    const bool gold_panel = arcade && gold > 0;
    if (arcade_gold_GO) arcade_gold_GO->setActive(gold_panel);
    set_btns_culldown = 0.5f;
    set_btns(false);
    buttons_frame_ = -1;
    const nui* ui = G::get(&G::NUI);
    timer = ui && ui->last_group == "pause" ? 0.0f : 1.0f;
    if (cur) {
        player* pl = G::get(&G::PL);
        if (bike* B = pl ? pl->hero_bike() : nullptr) {
            B->ignor_crash = true;
            B->ignor_crash_falling = true;
            B->start_ride = false;
        }
        if (FlurryStart* F = G::get(&G::FLURRY)) F->report_story_event_lose();
    }
    std::string line = "fail screen: " + title;
    if (race || cause) line += ", " + localization::text(line_id);
    if (gold_panel) line += ", " + std::to_string(gold) + " collected coins to count";
    if (timer <= 0) line += ", from the pause: the time scale stays 0";
    eng::Log::info(line);
}

void fail_roadtrip::update() {
    const float udt = eng::Time::unscaledDeltaTime();
    // The entry sound waits for the second frame, when the screen is drawn.
    if (ap_sound <= 1) {
        ++ap_sound;
        if (ap_sound == 2)
            if (audio* A = G::get(&G::AUDIO)) A->play(kEntrySound);
    }
    if (arcade_gold_GO && arcade_gold_GO->activeSelf() && arcade_gold_phase < 1) {
        count_arcade_gold(udt);
    } else if (set_btns_culldown > 0) {
        set_btns_culldown -= udt;
        if (set_btns_culldown <= 0) show_buttons();
    }
    if (timer > 0) {
        timer = eng::math::clamp01(timer - udt);
        if (timer <= 0) eng::Log::info("fail screen: the time scale reaches 0");
    }
    eng::Time::setTimeScale(timer);
}

void fail_roadtrip::count_arcade_gold(float udt) {
    // A second's wait from -1, then a third of a second from 0 to 1.
    arcade_gold_phase += arcade_gold_phase < 0 ? udt : udt * 3;
    if (arcade_gold_phase > 0) {
        const int count = collected_gold();
        const int shown = eng::math::roundToInt(eng::math::lerp(0.0f, static_cast<float>(count), eng::math::clamp01(arcade_gold_phase)));
        if (game_state* S = G::get(&G::GSTATE)) S->change_stat_count("gold", static_cast<float>(shown - gold_booked_));
        if (player* pl = G::get(&G::PL)) pl->update_pl_state_controller();
        if (shown != gold_booked_) {
            const item_type_presets* ITS = G::get(&G::ITS);
            const item_type* gold_type = ITS ? ITS->gold : nullptr;
            if (audio* A = G::get(&G::AUDIO); A && gold_type && gold_type->collect_stat_soundUnit) A->play(gold_type->collect_stat_soundUnit);
        }
        gold_booked_ = shown;
        // The text changes only with the number, so a frame of the count builds no text in vain.
        if (arcade_gold_add && shown != gold_shown_) {
            gold_shown_ = shown;
            const G* g = G::AME;
            std::string& t = arcade_gold_add->text;
            t.assign("+");
            t += g && g->SYM ? g->SYM->coin : std::string("\u0398");
            t += std::to_string(shown);
            t += ' ';
            if (const localization* loc = G::get(&G::LOC)) loc->append_string("collected", t);
            else t += localization::text("collected");
        }
    }
    if (arcade_gold_phase >= 1) {
        if (save_load* SL = G::get(&G::SL)) SL->save_all();
        const game_state* S = G::get(&G::GSTATE);
        char text[112];
        std::snprintf(text, sizeof text, "fail screen: %d collected coins counted into gold (now %d), progress saved", gold_booked_,
                      S ? eng::math::roundToInt(S->get_stat_count("gold")) : 0);
        eng::Log::info(text);
        if (fin_roadtrip* fin = G::get(&G::FINRT)) fin->reset_statlines();
        gold_booked_ = 0;
        show_buttons();
    }
}

void fail_roadtrip::show_buttons() {
    set_btns(true);
    buttons_frame_ = eng::Time::frameCount();
    // The passage between screens: no advertisement is shown here.
    if (ad_pur_holder* ads = G::get(&G::ADPUR)) ads->ad_interstitial();
}

bool fail_roadtrip::press_taken(const char* what) const {
    if (buttons_frame_ >= 0 && eng::Time::frameCount() > buttons_frame_) return true;
    eng::Log::info(std::string("fail screen: ") + what + " pressed before the buttons have appeared, not taken");
    return false;
}

void fail_roadtrip::restart_event() {
    if (!press_taken("restart")) return;
    if (event_controller* ev = G::get(&G::EVENT)) ev->restart_event();
}

void fail_roadtrip::game_to_main_menu() {
    if (!press_taken("leave")) return;
    if (nui_controller* C = G::get(&G::NUIcontroller)) C->game_to_main_menu();
}

ENG_KIND(fail_roadtrip)
