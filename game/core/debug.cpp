#include "game/core/debug.h"

#include "engine/content/Registration.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/debug_obj.h"
#include "game/core/game_state.h"
#include "game/world/theme_atmosphere.h"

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
    if (!draw_autopilot_way) return;
    if (eng::World* w = world())
        for (const auto& go : to_destroy_go)
            if (go) w->destroy(go.get());
    to_destroy_go = std::move(to_destroy);
    to_destroy = {};
    // The boxes at the autopilot's targets of the bikes on autopilot come with the player's bike
    // registry (each through add_dbg_box).
}

ENG_KIND(debug)
