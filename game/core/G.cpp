/*
 * Starts the game scene's managers in two phases and publishes the hub they are reached through.
 * awake checks the references, sets G::AME and runs the creation steps in a fixed order; start
 * then runs the first-frame steps, but only if awake got to its end. The flag creation_done_ links
 * the two, and also keeps a refused hub from being published when the focus changes. The rest are
 * small helpers: a rotating slot number, the lookup of the current combat, and showing or hiding
 * objects.
 */
#include "game/core/G.h"

#include "engine/core/World.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/_game_sets.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/localization.h"
#include "game/core/pool_controller.h"
#include "game/core/save_load.h"
#include "game/core/symbols.h"
#include "game/player/_fader.h"
#include "game/player/cam.h"
#include "game/player/effects.h"
#include "game/player/hero_control.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/screens/nui_camera.h"
#include "game/screens/nui_special_place.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/services/ADmob_controller.h"
#include "game/services/FlurryStart.h"
#include "game/services/ad_pur_holder.h"
#include "game/services/analytics.h"
#include "game/services/web_links_controller.h"
#include "game/shop/coinprice_controller.h"
#include "game/shop/item_type_presets.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_shop_selector.h"
#include "game/shop/roulette/perks_roulette.h"
#include "game/story/arcade.h"
#include "game/story/arcade_event_info_controller.h"
#include "game/story/event_controller.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_main.h"
#include "game/story/special_place_slider.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_confirm_dialog.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_game.h"
#include "game/ui/nui_mission_lable.h"
#include "game/ui/nui_settings.h"
#include "game/world/loot_controller.h"
#include "game/world/road_builder.h"
#include "game/world/theme_controller.h"

G* G::AME = nullptr;

void G::set_all() { AME = this; }

void G::awake() {
    // Every start step below calls through these references: a scene that leaves one unset is
    // refused here, naming each field, instead of failing somewhere inside a manager's start.
    const std::vector<std::string> missing = missing_references();
    if (!missing.empty()) {
        for (const std::string& name : missing)
            eng::Log::error("G: the scene does not set the hub's reference \"" + name + "\"");
        eng::Log::error("G: start-up refused: " + std::to_string(missing.size()) + " hub reference(s) missing");
        if (eng::World* w = world()) w->failStartup("hub references missing");
        // Leaving before set_all keeps this incomplete hub out of AME, and creation_done_ stays
        // false, so start does nothing.
        return;
    }

    // Published before the first manager starts, so that a start step going through G::get or
    // G::AME finds the hub.
    set_all();
    ORVOPREFS->ManualStart();
    SHOP->prepare_bike_list();
    STORY->exclude_dbg();
    STORY->clear_all_events();
    camS->ManualStart();
    NUI->manualStart();
    if (NUIcontroller) NUIcontroller->prepare_info_parts();
    if (FINRT) FINRT->prepare_texts();
    LOC->forceAwake();
    DBG->add_to_player_prefs();
    SL->load_all();
    // GO and backGO are fields of the message object, not of the hub, so missing_references did
    // not check them.
    if (MESSAGE->GO) MESSAGE->GO->setActive(false);
    if (MESSAGE->backGO) MESSAGE->backGO->setActive(false);
    NUIplacecutscene->gameObject()->setActive(false);
    POOL->start_pool();
    start_effects();
    SHOP->ManualStart();
    if (SHOP->SELECTOR) SHOP->SELECTOR->prepare();
    BLD->ManualAwake();
    ARCADE->ManualStart();
    AUDIO->ManualStart();
    MESSAGE->ManualStart();
    creation_done_ = true;
}

void G::start() {
    if (!creation_done_) return;
    PL->ManualStart();
    BLD->ManualStart();
    if (PL->FADER) PL->FADER->first_start();
    // The game opens on the main menu over its attract ride; Play starts the ride from there.
    if (DBG && DBG->skip_main_menu) GSTATE->temp_start_game();
    else if (NUI) NUI->show_group("main_menu");
}

void G::onApplicationFocus(bool) {
    // Takes the place back only when no hub is published; a live one is not displaced.
    if (creation_done_ && !AME) set_all();
}

void G::onDestroy() {
    // Another hub may have published itself since; clearing AME unconditionally would cut that one
    // off.
    if (AME == this) AME = nullptr;
}

// Steps before returning: from 0 the calls give 1, 2 and so on to 9, then 0, so ten calls in a row
// cover all ten slots.
int G::get_queue() {
    ++queue;
    if (queue > 9) queue = 0;
    return queue;
}

// An active task without a combat does not end the search: when its get_task_combat returns null,
// the held task is still asked.
task_combat* G::COMBAT() {
    if (!TASK) return nullptr;
    if (TASK->active_task)
        if (task_combat* c = TASK->active_task->get_task_combat()) return c;
    if (TASK->holded_task)
        if (task_combat* c = TASK->holded_task->get_task_combat()) return c;
    return nullptr;
}

void G::hide_gameObject(eng::GameObject* GO) {
    if (GO) GO->setActive(false);
}

void G::show_gameObject(eng::GameObject* GO) {
    if (GO) GO->setActive(true);
}
