#include "game/ui/nui_main_menu.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/player/bike.h"
#include "game/player/player.h"
#include "game/tasks/task.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui.h"
#include "game/ui/nui_confirm_dialog.h"
#include "game/ui/nui_game.h"
#include "game/world/road_builder.h"

void nui_main_menu::start_main_menu() {
    nui_game* hud = G::get(&G::NUIgame);
    if (hud) hud->exit_tavern = false;
    player* pl = G::get(&G::PL);
    if (!pl || pl->camera_mode == "main_menu") return;  // the attract ride is already running
    road_builder* bld = G::get(&G::BLD);
    if (bld) {
        bld->force_hold_road = true;
        bld->force_hold_tasks = true;
        bld->special_build_scheme.clear();
    }
    if (task_controller* TASK = G::get(&G::TASK)) TASK->holded_task.reset();
    eng::Log::info("main menu: the attract ride starts behind Play, Settings and Exit");
    pl->reset_game("start_main_menu");
    if (bike* B = pl->hero_bike()) {
        B->start_autopilot(true, true);
        B->ignor_crash = true;
        B->set_max_speed();
    }
    pl->set_camera_mode("main_menu");
    if (bld) {
        bld->road_bld_Zsmooth = 0.75f;
        bld->road_bld_Ysmooth = 0.25f;
    }
    if (audio* au = G::get(&G::AUDIO); au && hud) au->play_music(hud->mainmenu_music, false, true);
}

// The ride starts as the game's own start does when it skips the menu. The attract ride's holds
// on the road and its tasks go first: the way to a place starts its road trip without the free
// ride's start (which lifts them too), and held tasks would never reach the place's task point.
void nui_main_menu::press_play() {
    if (road_builder* bld = G::get(&G::BLD)) {
        bld->force_hold_road = false;
        bld->force_hold_tasks = false;
    }
    if (game_state* GS = G::get(&G::GSTATE)) GS->temp_start_game();
}

void nui_main_menu::press_settings() {
    if (nui* ui = G::get(&G::NUI)) ui->show_group("settings");
}

void nui_main_menu::press_exit() {
    if (nui_confirm_dialog* confirm = G::get(&G::CONFIRM)) confirm->show_exit_game_confirm();
}

ENG_KIND(nui_main_menu)
