/*
 * Both methods decide by the name of the current screen group, so they must be called while that
 * group is already current. Under a name they do not test for, they do nothing.
 */
#include "game/ui/nui_menu_top.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/ui/nui.h"
#include "game/ui/nui_confirm_dialog.h"
#include "game/ui/nui_controller.h"

void nui_menu_top::check_pause_back_btn() {
    const nui* ui = G::get(&G::NUI);
    if (!ui || ui->cur_group != "pause") return;
    const s_main* story = G::get(&G::STORY);
    const s_event* ev = story ? story->get_cur_event() : nullptr;
    // With no story or no current event the button keeps the state it had.
    if (ev && ev->immediately_start && back_btn) back_btn->setActive(false);
}

void nui_menu_top::press_back_btn() {
    const nui* ui = G::get(&G::NUI);
    if (!ui) return;
    if (ui->cur_group == "pause") {
        if (nui_confirm_dialog* confirm = G::get(&G::CONFIRM)) confirm->show_leave_game_confirm();
    } else if (ui->cur_group == "shop") {
        if (nui_controller* C = G::get(&G::NUIcontroller)) C->press_exit_shop();
    }
}

ENG_KIND(nui_menu_top)
