/*
 * Calls UpdateTXT on each update; start looks for a controller on its own object only when none
 * was assigned.
 */
#include "game/ui/nui_pl_state_updater.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "game/ui/nui_pl_state_controller_v2.h"

void nui_pl_state_updater::start() {
    if (!NPSC) NPSC = gameObject()->getComponent<nui_pl_state_controller_v2>();
}

void nui_pl_state_updater::update() {
    if (nui_pl_state_controller_v2* l = NPSC.get()) l->UpdateTXT();
}

ENG_KIND(nui_pl_state_updater)
