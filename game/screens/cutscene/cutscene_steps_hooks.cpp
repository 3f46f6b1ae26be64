// Step kinds that reach out of the cut-scene into the game: the hero's rider and bike, the shop
// and its perk-pack inspector, messages, info texts, analytics and the bottle shooter.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/screens/bottle_shooter/nui_bottle_shooter.h"
#include "game/screens/cutscene/cutscene_steps.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/services/analytics.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/nui_shop.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"

namespace cutscene_steps {

void bottle_shooter(player& p, const step&, std::string& note) {
    // A new game; the player then holds the script until the game is over.
    p.restart_bottle_shooter();
    if (!p.bottle_shooter) note = "no shooter on the stage, skipped";
}

void change_hero(player&, const step& s, std::string& note) {
    if (!s.PREFAB) {
        // Without a template the hero would be taken off and nothing loaded in his place.
        note = "no rider template, skipped";
        return;
    }
    if (::player* pl = G::get(&G::PL)) pl->change_biker(s.PREFAB.get());
    note = s.PREFAB->name;
}

void set_hero_bike(player&, const step& s, std::string& note) {
    ::player* pl = G::get(&G::PL);
    game_state* gs = G::get(&G::GSTATE);
    if (!s.PREFAB) {
        // Without a template the hero would be rebuilt with no bike at all.
        note = "no bike template, skipped";
        return;
    }
    if (!pl || !gs) return;
    gs->cur_bike = s.PREFAB;
    bool bike_on = true;
    if (biker* hero = pl->bikerS.get()) {
        eng::World* w = hero->gameObject()->world();
        if (bike* b = hero->BIKE.get()) {
            bike_on = b->gameObject()->activeSelf();
            w->destroy(b->gameObject());
        }
        if (eng::GameObject* g = hero->gun.get()) w->destroy(g);
        w->destroy(hero->gameObject());
    }
    pl->load_hero();
    if (biker* hero = pl->bikerS.get()) {
        hero->start_biker();  // does nothing when the load set him up already
        if (bike* b = hero->BIKE.get()) b->gameObject()->setActive(bike_on);
    }
    note = s.PREFAB->name;
}

void report_first_biker(player&, const step&, std::string&) {
    if (analytics* a = G::get(&G::ANAL)) a->report_first_biker();
}

void shop_request_onstart(player&, const step& s, std::string& note) {
    if (nui_shop* shop = G::get(&G::SHOP)) shop->request_on_start = s.STRING1;
    note = s.STRING1;
}

void open_item_inspector(player&, const step& s, std::string& note) {
    if (nui* n = G::get(&G::NUI)) n->add_group("subshop_item_inspector_noadcoin");
    if (nui_shop* shop = G::get(&G::SHOP)) shop->show_item_perk_shop(s.IPS);
    note = s.IPS ? s.IPS->name : "no pack";
}

void show_message(player&, const step& s, std::string& note) {
    message* m = G::get(&G::MESSAGE);
    if (!m) return;
    if (s.MESSAGE) {
        m->show(s.MESSAGE);
        note = s.MESSAGE->name;
    } else {
        // The window closes; the message component itself stays on, so later shows still work.
        if (m->GO) m->GO->setActive(false);
        note = "the message window closes";
    }
}

void add_info_part(player&, const step& s, std::string& note) {
    if (s.STRING1 != "racey_camera") {
        note = "unknown info \"" + s.STRING1 + "\"";
        return;
    }
    if (nui_controller* c = G::get(&G::NUIcontroller)) c->add_info_part("+" + localised("camera"), 2.5f, "green");
    note = s.STRING1;
}

namespace {

// The shop opens through the fader; the cut-scene group stays until the fader has covered the
// screen, so the script goes on meanwhile from its next step.
void open_shop_through_fader(player& p) {
    ++p.step;
    if (nui_controller* c = G::get(&G::NUIcontroller)) c->press_mmenu2shop();
}

}  // namespace

void open_shop(player& p, const step&, std::string&) { open_shop_through_fader(p); }

void open_shop_item(player& p, const step& s, std::string& note) {
    if (s.ITEM) {
        eng::GameObject* model = s.ITEM->prefab.get();
        if (nui_shop* shop = G::get(&G::SHOP)) shop->request_on_start = model ? model->name : std::string();
        note = s.ITEM->name;
    } else {
        note = "no item";
    }
    open_shop_through_fader(p);
}

}  // namespace cutscene_steps
