#include "game/core/debug.h"

#include <cstdio>

#include "engine/content/Content.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/debug_obj.h"
#include "game/core/property.h"
#include "game/core/game_state.h"
#include "game/enemies/npc.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/effects.h"
#include "game/player/player.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "game/world/theme_atmosphere.h"
#include "game/world/traffic_truck.h"

void debug::switch_autoplay() {
    autoplay = !autoplay;
    if (autoplayTX) autoplayTX->text = std::string("autoplay\n") + (autoplay ? "True" : "False");
}

void debug::press_fill_heroism() {
    if (game_state* gs = G::get(&G::GSTATE)) gs->change_stat_count("heroism", 10000000.0f);
}

void debug::set_quality(int Q) {
    eng::DisplaySettings s = eng::Device::displaySettings();
    s.qualityLevel = Q;
    eng::Device::setDisplaySettings(s);
}

void debug::add_to_player_prefs() {
    for (const _add_to_PP& seed : add_to_player_prefs_list) OrvoPrefs::SetFloat(seed.name, seed.count);
}

void debug::add_dbg_box(eng::Vec3 pos, eng::Vec3 scale) {
    G* hub = G::AME;
    eng::World* w = world();
    eng::GameObject* box_template = hub ? hub->get_prefab("help_box") : nullptr;
    if (!w || !box_template) return;
    eng::GameObject* box = w->instantiate(box_template);
    box->transform()->setPosition(pos);
    box->transform()->setLocalScale(scale);
    to_destroy.emplace_back(box);
}

void debug::start() {
    for (const auto& go : hide_on_start)
        if (go) go->setActive(false);
    enable_hotkeys = false;
}

void debug::update() {
    if (blast_hotkeys) blast_keys();
    if (truck_each_section) truck_step();
    if (!draw_autopilot_way) return;
    if (eng::World* w = world())
        for (const auto& go : to_destroy_go)
            if (go) w->destroy(go.get());
    to_destroy_go = std::move(to_destroy);
    to_destroy = {};
    // A box at each autopiloted bike's target: the centre line 4 ahead, moved across the road by
    // the side offset the autopilot asks for. Each box stands for two frames.
    G* hub = G::AME;
    player* pl = G::get(&G::PL);
    if (!hub || !pl) return;
    for (const auto& b : pl->bikes_list) {
        if (!b || !b->autopilot) continue;
        eng::Vec3 target = hub->line_pos(b->transform()->position().x + 4);
        target.z += b->autopilot_reqest_z_offset;
        add_dbg_box(target, eng::Vec3{0.5f, 1.5f, 0.5f});
    }
}

void debug::blast_keys() {
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    if (!hero) return;
    if (eng::Input::getKeyDown("b")) {
        const eng::Vec3 at = hero->transform()->position() + eng::Vec3{6, 0.5f, 0};
        if (effects* ef = G::get(&G::EF)) ef->bang(at.x, at.y, at.z, "debug");
    }
    if (eng::Input::getKeyDown("n")) startRoutine(wreck_ahead());
}

// A section opens when the road builder restarts its countdown; the truck comes once the hero
// rides (his ride started, his bike under him) and the truck of the last section has been gone
// a while. Every third one has its second trailer.
void debug::truck_step() {
    road_builder* BLD = G::get(&G::BLD);
    traffic_truck* truck = BLD ? BLD->truck.get() : nullptr;
    if (!truck) return;
    if (BLD->on_road > seen_on_road_) truck_due_ = true;
    seen_on_road_ = BLD->on_road;
    if (truck->shown()) {
        truck_gone_for_ = 0;
        return;
    }
    truck_gone_for_ += eng::Time::deltaTime();
    // A pause after each truck, so that cars, which change lanes only while no truck is shown,
    // get their turn.
    if (!truck_due_ || truck_gone_for_ < kTruckPause) return;
    player* pl = G::get(&G::PL);
    bike* hero_bike = pl && pl->bikerS ? pl->bikerS->BIKE.get() : nullptr;
    if (!hero_bike || !hero_bike->start_ride || !hero_bike->bike_RB || !hero_bike->bike_RB->isKinematic()) return;
    truck_due_ = false;
    const bool x3parts = trucks_shown_ % 3 == 2;
    ++trucks_shown_;
    truck->show(-1, x3parts);
    char text[128];
    std::snprintf(text, sizeof text, "debug: the truck comes in lane -1 with %d parts at x %.1f", x3parts ? 3 : 2,
                  static_cast<double>(truck->transform()->position().x));
    eng::Log::info(text);
}

// An enemy rider on his bike appears ahead of the hero; once his bike is under him he dies and
// is hidden, so his combatant blows the bike up and throws the wreck.
eng::Routine debug::wreck_ahead() {
    eng::World* w = world();
    eng::Content* content = w ? w->content() : nullptr;
    eng::GameObject* rider_tpl = content ? content->findTemplate("biker_nomad") : nullptr;
    eng::GameObject* bike_tpl = content ? content->findTemplate("bike_dune") : nullptr;
    player* pl = G::get(&G::PL);
    if (!rider_tpl || !bike_tpl || !pl || !pl->bikerS) co_return;
    eng::GameObject* copy = w->instantiate(rider_tpl);
    copy->transform()->setPosition(pl->bikerS->transform()->position() + eng::Vec3{7, 0, 0});
    biker* enemy = copy->getComponent<biker>();
    if (!enemy) co_return;
    enemy->BIKE_prefab = bike_tpl;
    if (enemy->OBJ) enemy->OBJ->ene = true;
    if (!copy->getComponent<npc>()) copy->addComponent<npc>();
    eng::Ref<biker> ref(enemy);
    co_await eng::wait::nextFrame();
    co_await eng::wait::nextFrame();
    if (!ref || !ref->BIKE || !ref->OBJ || !pl->bikerS) co_return;
    // 7 ahead of the hero, whatever his bike did meanwhile.
    ref->BIKE->transform()->setPosition(pl->bikerS->transform()->position() + eng::Vec3{7, 0.4f, 0});
    ref->OBJ->set_life(0);
    ref->gameObject()->setActive(false);
}

ENG_KIND(debug)
