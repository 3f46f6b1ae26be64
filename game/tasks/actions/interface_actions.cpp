/*
 * Carries out one interface step per action and then advances the script from within the start, so
 * no update is needed. The message window, the screen groups, the control guide and the ride HUD
 * are looked up afresh through G each time. If one of them is absent its step is dropped, yet the
 * script still moves on; without a running combat the start returns early, as there is no script
 * to advance.
 */
#include "game/tasks/actions/interface_actions.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/enemies/npc.h"
#include "game/core/property.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/ui/nui_control_manual.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_game.h"
#include "game/world/obj.h"

namespace {
task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }

// The window of the message is on (a preset is showing).
bool window_shown(const message& M) { return M.GO && M.GO->activeSelf(); }
}  // namespace

void CA_message_preset::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    eng::Transform* follow = nullptr;
    // Stays true for "hero" even when he or his aiming point is missing: the window then appears
    // without anything to follow. A named combatant is treated differently and must be found.
    bool show = true;
    if (ACT.STR1 == "hero") {
        const player* pl = G::get(&G::PL);
        const biker* hero = pl ? pl->bikerS.get() : nullptr;
        const obj* o = hero ? hero->OBJ.get() : nullptr;
        follow = o ? o->aiming_point.get() : nullptr;
    } else if (!ACT.STR1.empty()) {
        // A combatant without a life property counts as alive; one whose life ran out does not.
        obj* found = nullptr;
        // The search passes over dead namesakes. With two records named "A", the first at life 0
        // and the second at life 5, the window follows the second.
        for (auto& rec : C->NPCS) {
            npc* n = rec.NPC.get();
            obj* o = n ? n->OBJ.get() : nullptr;
            if (rec.name == ACT.STR1 && o && (!o->life_prop_ID || o->life_prop_ID->count > 0)) {
                found = o;
                break;
            }
        }
        show = found != nullptr;
        follow = found ? found->transform() : nullptr;
    }
    // A null MW1 skips the window but not the advance below, so an incomplete record cannot stall
    // the script.
    if (show && ACT.MW1)
        if (message* M = G::get(&G::MESSAGE)) M->show(ACT.MW1, false, ACT.STR2, follow, eng::Vec3{});
    C->next_action();
}

void CA_message_hide::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (message* M = G::get(&G::MESSAGE); M && window_shown(*M)) {
        // With MW1 set, BOOL1 has no say: a matching window is hidden even if it is important.
        // Without MW1, BOOL1 true spares an important window, and a null current preset is hidden.
        const bool hide = ACT.MW1 ? M->current == ACT.MW1 : !(ACT.BOOL1 && M->current && M->current->important);
        if (hide) M->GO->setActive(false);
    }
    C->next_action();
}

void CA_nui_show_group::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (nui* N = G::get(&G::NUI)) N->show_group(ACT.STR1);
    C->next_action();
}

void CA_control_manual::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    // Both the controller and its manual must exist; either one missing leaves the guide's mode as
    // it was.
    if (nui_controller* ui = G::get(&G::NUIcontroller); ui && ui->CONTROL_MANUAL) ui->CONTROL_MANUAL->show_mode(ACT.ncm_mode);
    C->next_action();
}

void CA_set_holdable_gui::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (nui_game* hud = G::get(&G::NUIgame)) hud->enable_holdable(ACT.BOOL1);
    C->next_action();
}

ENG_KIND(CA_message_preset)
ENG_KIND(CA_message_hide)
ENG_KIND(CA_nui_show_group)
ENG_KIND(CA_control_manual)
ENG_KIND(CA_set_holdable_gui)
