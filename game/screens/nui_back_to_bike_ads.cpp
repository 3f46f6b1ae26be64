/*
 * Runs the second-chance offer from showing to hiding. onEnable either goes straight to the fail
 * screen or sets up the countdown and buttons and, during a race, stops game time; update then
 * counts down. A choice of advertisement or coins calls freeze, and the life, whether paid for,
 * watched for or free, goes through get_extralife, while each losing path goes through
 * to_fail_screen. The buttons and the countdown meet in stop_timer, timer_time and shown_seconds_,
 * and shown_for_ holds back presses that come too early.
 */
#include "game/screens/nui_back_to_bike_ads.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/save_load.h"
#include "game/core/symbols.h"
#include "game/player/player.h"
#include "game/services/FlurryStart.h"
#include "game/services/ad_pur_holder.h"
#include "game/shop/coinprice_controller.h"
#include "game/shop/nui_shop.h"
#include "game/story/event_controller.h"
#include "game/story/s_main.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/task_controller.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/story/arcade.h"
#include "game/story/game_event_reporters.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"

namespace {
constexpr const char* price_name = "extralife_cost";
constexpr const char* not_enough_money = "not_enough_money";
constexpr float skip_seconds = 1.0f;
constexpr float skip_floor = 0.1f;
constexpr float info_seconds = 2.0f;
}  // namespace

bool nui_back_to_bike_ads::holded_task_is_racing() {
    task_controller* TASK = G::get(&G::TASK);
    return TASK && TASK->holded_task && TASK->holded_task->name == "racing";
}

bool nui_back_to_bike_ads::trial_mode() {
    const s_main* story = G::get(&G::STORY);
    return story && story->get_cur_game_trial_mode();
}

void nui_back_to_bike_ads::report(const char* action) {
    if (FlurryStart* F = G::get(&G::FLURRY)) F->report_extralife_screen_action(action);
}

void nui_back_to_bike_ads::show_exit(bool on) {
    if (exitBTN) exitBTN->setActive(on);
}

// Called once the player picks the advertisement or the coins, so that the time spent there does
// not run the offer out. Setting shown_seconds_ to -1 records that the display holds no number,
// which makes a later update_timer write even an unchanged one.
void nui_back_to_bike_ads::freeze() {
    stop_timer = true;
    show_exit(true);
    if (timer) timer->text = infinity;
    shown_seconds_ = -1;
}

bool nui_back_to_bike_ads::press_taken(const char* what) const {
    if (takes_presses()) return true;
    eng::Log::info(std::string("back-to-bike offer: ") + what + " pressed before the offer has appeared, not taken");
    return false;
}

void nui_back_to_bike_ads::onEnable() {
    shown_for_ = 0;
    show_exit(false);
    stop_timer = false;
    player* pl = G::get(&G::PL);
    const debug* dbg = G::get(&G::DBG);
    if (dbg && dbg->enable_hotkeys) {
        // With developer keys the life counts as unspent at each showing, so the offer keeps
        // appearing unless the road trip forbids it. The countdown stays at its start because
        // update returns before counting.
        if (pl) pl->extralife_used = false;
        show_exit(true);
        stop_timer = true;
    }

    event_controller* EV = G::get(&G::EVENT);
    const s_roadtrip* rt = EV ? EV->get_cur_roadtrip() : nullptr;
    // No player counts as not used and no road trip as not disabled, so a missing object leads to
    // the offer, not to the fail screen.
    const bool used = pl && pl->extralife_used && !(dbg && dbg->arcade_infinity_attempts);
    const bool disabled = rt && !rt->extralife_enable;
    if (used || disabled) {
        eng::Log::info(used ? "back-to-bike offer: the extra life of this road trip is spent, fail screen"
                            : "back-to-bike offer: this road trip grants no extra life, fail screen");
        // The offer is over: nothing more is set on a screen that is already hidden again.
        to_fail_screen();
        return;
    }

    timer_time = countdown_seconds;
    shown_seconds_ = -1;
    update_timer();
    const bool trial = trial_mode();
    if (timer) {
        if (trial) {
            timer->color = cGREEN;
            timer->text = infinity;
        } else {
            timer->color = cRED;
        }
    }
    if (btn_trial) btn_trial->setActive(trial);
    if (btn_ad) btn_ad->setActive(!trial);
    if (btn_coin) btn_coin->setActive(!trial);
    // The racers do not wait for a hero who thinks it over: the race stands still instead, and the
    // countdown runs on real time.
    if (holded_task_is_racing()) eng::Time::setTimeScale(0);
    eng::Log::info(trial ? "back-to-bike offer: trial mode, a free extra life"
                   : stop_timer ? "back-to-bike offer: developer keys, the countdown stands"
                                : "back-to-bike offer: the countdown starts");
}

// Tests the held task afresh instead of remembering the pause, so the scale is set to 1 only if
// the race is still the held task.
void nui_back_to_bike_ads::onDisable() {
    if (holded_task_is_racing()) eng::Time::setTimeScale(1);
}

void nui_back_to_bike_ads::update() {
    // Messages other than the one about coins would cover the offer: out of view for this frame.
    if (message* M = G::get(&G::MESSAGE); M && M->GO && M->GO->activeSelf() && M->current && M->current->name != not_enough_money)
        M->set_pos_to_zero();
    shown_for_ += eng::Time::unscaledDeltaTime();
    if (stop_timer) return;
    if (timer_time > 0 && !trial_mode()) {
        // Unscaled time is needed because the time scale is 0 here during a race. The clamp to
        // exactly 0 makes the equality test below reliable, and the outer test for more than 0
        // then lets the countdown end only once.
        timer_time = std::max(timer_time - eng::Time::unscaledDeltaTime(), 0.0f);
        if (timer_time == 0) {
            eng::Log::info("back-to-bike offer: the countdown ran out, fail screen");
            report("timer_end");
            to_fail_screen();
        }
    }
    update_timer();
}

void nui_back_to_bike_ads::update_timer() {
    if (trial_mode()) return;
    // From 5.49 the display reads 5 until 4.5, which rounds to 4; later 3.4 reads 3, and the last
    // half second reads 0.
    const int seconds = eng::math::roundToInt(timer_time);
    // The text changes only with the number, so a frame of the countdown builds no text.
    if (!timer || seconds == shown_seconds_) return;
    shown_seconds_ = seconds;
    timer->text = std::to_string(seconds);
}

void nui_back_to_bike_ads::skip_btn() {
    if (!press_taken("the background")) return;
    // A second comes off, then the floor is restored: 3.2 becomes 2.2, while 0.8 becomes -0.2 and
    // is lifted to 0.1. Reaching 0 is left to update, which also reports the end.
    if (timer_time > skip_floor) timer_time -= skip_seconds;
    if (timer_time < skip_floor) timer_time = skip_floor;
}

void nui_back_to_bike_ads::btn_press_ad() {
    if (!press_taken("the advertisement")) return;
    report("press_ad");
    // The reward callback holds this, so the component must still exist when it runs. It calls
    // get_extralife without press_taken, as a reward is not a press.
    if (ad_pur_holder* AD = G::get(&G::ADPUR)) AD->ad_reward([this] { get_extralife(); }, "get extralife");
    freeze();
}

void nui_back_to_bike_ads::btn_press_coin() {
    if (!press_taken("the coin price")) return;
    report("press_coin");
    // Done before the price is looked up, so a refused purchase also stops the countdown and
    // leaves the player the exit button.
    freeze();
    const coinprice_controller* prices = G::get(&G::COINPRICES);
    const int price = prices ? prices->get_price(price_name) : -1;
    if (price < 0) {
        // Without its price the life is not for sale: it must not come free.
        eng::Log::info(std::string("back-to-bike offer: no coin price \"") + price_name + "\", nothing sold");
        return;
    }
    game_state* GS = G::get(&G::GSTATE);
    if (!GS) return;
    // Written so that coins that are not a number never buy.
    if (!(GS->get_stat_count("gold") >= static_cast<float>(price))) {
        // With a price of 100 and 80 coins nothing is taken, and the shop is given the whole
        // price, 100, not the 20 that are lacking.
        if (nui_shop* SH = G::get(&G::SHOP)) SH->set_pregold_coinprice_value(price);
        if (message* M = G::get(&G::MESSAGE)) M->show(not_enough_money);
        eng::Log::info("back-to-bike offer: " + std::to_string(price) + " coins asked for the extra life, too few coins");
        return;
    }
    GS->change_stat_count("gold", -static_cast<float>(price));
    if (save_load* SL = G::get(&G::SL)) {
        SL->save_player_perks();
        SL->save_player_stats();
    }
    if (nui_controller* C = G::get(&G::NUIcontroller)) {
        const G* g = G::AME;
        const std::string life = g && g->SYM ? g->SYM->life : std::string("\u03A8");
        const std::string coin = g && g->SYM ? g->SYM->coin : std::string("\u0398");
        C->add_info_part("<size=150>+" + life + "</size>\n-" + coin + std::to_string(price), info_seconds, "red");
    }
    eng::Log::info("back-to-bike offer: extra life bought for " + std::to_string(price) + " coins");
    get_extralife();
}

void nui_back_to_bike_ads::btn_press_extralife() {
    if (!press_taken("the free life")) return;
    report("(trial)_press_add_extralife");
    get_extralife();
}

void nui_back_to_bike_ads::btn_exit() {
    if (!press_taken("the exit")) return;
    eng::Log::info("back-to-bike offer: left, fail screen");
    to_fail_screen();
}

void nui_back_to_bike_ads::to_fail_screen() {
    // No second chance: the hero is out of the ride, which the road trip may name as its loss.
    eng::Log::info(std::string("game event ") + std::string(game_events::hero_crashed) + ": knocked off with no life left");
    if (arcade* A = G::get(&G::ARCADE)) A->challenge_event(game_events::hero_crashed);
    if (nui* ui = G::get(&G::NUI)) ui->show_group(fail_group);
}

// Without a player only the sound plays and no life is marked as spent. The flag is set before the
// hero goes back, so that the next onEnable finds it.
void nui_back_to_bike_ads::get_extralife() {
    if (audio* au = G::get(&G::AUDIO)) au->play("extra_life");
    player* pl = G::get(&G::PL);
    if (!pl) return;
    if (!trial_mode()) pl->extralife_used = true;
    eng::Log::info("back-to-bike offer: extra life granted, the hero rides on");
    pl->btn_back_to_bike();
}

ENG_KIND(nui_back_to_bike_ads)
