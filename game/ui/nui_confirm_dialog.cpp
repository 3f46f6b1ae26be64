/*
 * Fills one shared box with a translated question and a stored callback, raises it as an overlay,
 * and runs the callback when yes is pressed. Each built-in question goes through show, which
 * replaces the callback of the question before it. The callbacks for leaving look up the game's
 * objects when they run, not when the question opens.
 */
#include "game/ui/nui_confirm_dialog.h"

#include <utility>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/_game_sets.h"
#include "game/core/localization.h"
#include "game/services/ad_pur_holder.h"
#include "game/story/event_controller.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"

void nui_confirm_dialog::show(const std::string& STmsg, const std::string& STno, const std::string& STyes, std::function<void()> UA) {
    // Without the localization object the labels keep their old texts, but the action and the
    // overlay are still set.
    if (const localization* loc = G::get(&G::LOC)) {
        if (MSG) MSG->text = loc->find_string(STmsg);
        if (yes) yes->text = loc->find_string(STyes);
        if (no) no->text = loc->find_string(STno);
    }
    yesEV = std::move(UA);
    eng::Log::info("confirm: " + STmsg + " (" + (MSG ? MSG->text : std::string()) + ")");
    if (nui* ui = G::get(&G::NUI)) ui->add_group("confirm_dialog");
}

void nui_confirm_dialog::show_exit_game_confirm() {
    show("exit_game_ask", "exit_game_no", "exit_game_yes", [] {
        eng::Log::info("exit game");
        eng::Application::quit();
    });
}

void nui_confirm_dialog::show_leave_game_confirm() {
    std::function<void()> action;
    const event_controller* EV = G::get(&G::EVENT);
    const fin_roadtrip* fin = G::get(&G::FINRT);
    // The way out is fixed when the question opens: an arcade ride with 1 gold gets the fail
    // screen, one with 0 gets the menu.
    const bool arcade_with_coins = EV && EV->current && EV->current->arcade && fin && fin->get_statline_collected_gold() > 0;
    if (arcade_with_coins) {
        action = [] {
            if (nui_controller* C = G::get(&G::NUIcontroller)) C->arcade_to_fail_screen();
        };
    } else {
        action = [] {
            const auto to_menu = [] {
                if (nui_controller* C = G::get(&G::NUIcontroller)) C->game_to_main_menu();
            };
            // The menu change is handed over as the advertisement's continuation; without the
            // holder it runs at once.
            if (ad_pur_holder* ads = G::get(&G::ADPUR)) ads->ad_interstitial(to_menu);
            else to_menu();
        };
    }
    show("leave_game_ask", "leave_game_no", "leave_game_yes", std::move(action));
}

void nui_confirm_dialog::show_clear_progress_confirm() {
    show("clear_progress_ask", "clear_progress_no", "clear_progress_yes", [this] { clear_player_prefs_and_restart(); });
}

void nui_confirm_dialog::clear_player_prefs_and_restart() {
    if (_game_sets* sets = G::get(&G::SETS)) sets->update_enable_HD(true);
    // The store forgets every key and removes its file now, before the scene goes: the new scene
    // starts from an empty store.
    OrvoPrefs::DeleteAll();
    eng::Time::setTimeScale(1);
    eng::Log::info("progress cleared: loading splash_screen");
    if (eng::World* w = world()) w->loadScene("splash_screen");
}

void nui_confirm_dialog::yes_action() {
    // The action may show the next question (which replaces yesEV): run a copy.
    const std::function<void()> action = yesEV;
    // show may have been given no action, and calling an empty std::function throws; yes then only
    // closes the box.
    if (action) action();
    if (GO) GO->setActive(false);
}

ENG_KIND(nui_confirm_dialog)
