#include "game/story/nui_skip_cutscene.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/services/FlurryStart.h"
#include "game/story/s_roadtrip_cutscene.h"
#include "game/tasks/task_combat.h"
#include "game/ui/message.h"

void nui_skip_cutscene::onEnable() { hide_timer = shown_seconds; }

void nui_skip_cutscene::update() {
    hide_timer -= eng::Time::unscaledDeltaTime();
    if (hide_timer < 0) gameObject()->setActive(false);
}

s_roadtrip_cutscene* nui_skip_cutscene::current_cutscene() {
    task_combat* C = G::AME ? G::AME->COMBAT() : nullptr;
    task_combat::combat_action* rec = C ? C->current_action() : nullptr;
    return rec ? rec->CUTSCENE : nullptr;
}

void nui_skip_cutscene::PressMe() {
    player* PL = G::get(&G::PL);
    if (!PL || PL->camera_mode != "combat_cutscene") return;
    s_roadtrip_cutscene* scene = current_cutscene();
    if (!scene) return;
    scene->timer = s_roadtrip_cutscene::skipped_timer;
    if (screen_effects* SE = G::get(&G::SCREENFX)) SE->show_se("se_intro_skip");
    if (message* M = G::get(&G::MESSAGE); M && M->GO) M->GO->setActive(false);
    if (FlurryStart* F = G::get(&G::FLURRY)) F->report_skip_cutscene();
}

ENG_KIND(nui_skip_cutscene)
