#include "game/story/fail_roadtrip.h"

#include "engine/content/Registration.h"
#include "game/services/FlurryStart.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event.h"
#include "game/ui/message.h"
#include "game/ui/nui_controller.h"

void fail_roadtrip::set_btns(bool on) {
    for (auto& go : btnsGOS)
        if (go) go->setActive(on);
}

void fail_roadtrip::onEnable() {
    if (message* M = G::get(&G::MESSAGE); M && M->GO) M->GO->setActive(false);
    arcade_gold_phase = -1;
    ap_sound = 0;
    if (arcade_gold_add) arcade_gold_add->text.clear();
    event_controller* ev = G::get(&G::EVENT);
    const s_event* cur = ev ? ev->current : nullptr;
    const bool arcade = cur && cur->arcade;
    if (failureTXT) failureTXT->text = "-" + localization::text(arcade ? "the_end" : "failure") + "-";
    const fin_roadtrip* fin = G::get(&G::FINRT);
    if (arcade_gold_GO) arcade_gold_GO->setActive(arcade && fin && fin->get_statline_collected_gold() > 0);
    set_btns_culldown = 0.5f;
    set_btns(false);
    if (cur) {
        player* pl = G::get(&G::PL);
        if (bike* B = pl ? pl->hero_bike() : nullptr) {
            B->ignor_crash = true;
            B->ignor_crash_falling = true;
            B->start_ride = false;
        }
        if (FlurryStart* F = G::get(&G::FLURRY)) F->report_story_event_lose();
    }
}

void fail_roadtrip::update() {
    if (set_btns_culldown <= 0) return;
    G* g = G::AME;
    set_btns_culldown -= g ? g->unscaledDeltaTime() : 0.0f;
    if (set_btns_culldown <= 0) set_btns(true);
}

void fail_roadtrip::game_to_main_menu() {
    if (nui_controller* C = G::get(&G::NUIcontroller)) C->game_to_main_menu();
}

ENG_KIND(fail_roadtrip)
