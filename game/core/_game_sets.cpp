#include "game/core/_game_sets.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/device/Device.h"
#include "engine/platform/Screen.h"
#include "engine/render/Light.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/localization.h"
#include "game/core/save_load.h"
#include "game/player/player.h"
#include "game/player/cam.h"
#include "game/player/hero_control.h"
#include "game/world/road_builder.h"

namespace {
// Without high detail: the most of the window's size a frame is drawn at, and the detail level
// (which sizes the sun's shadow map); with it, the full detail level.
constexpr float kLowDetailRenderScale = 0.75f;
constexpr int kLowDetailQuality = 2;
constexpr int kHighDetailQuality = 5;
}  // namespace

void _game_sets::refresh_labels() {
    if (player* pl = G::get(&G::PL)) pl->update_pl_state_controller();
}

void _game_sets::after_switch() {
    if (save_load* sl = G::get(&G::SL)) sl->save_sets();
    if (audio* a = G::get(&G::AUDIO)) a->click();
}

void _game_sets::pressBTN_switch_sound() {
    enable_sound = !enable_sound;
    if (audio* a = G::get(&G::AUDIO)) a->update_sound_enable();
    refresh_labels();
    after_switch();
}

void _game_sets::pressBTN_switch_music() {
    enable_music = !enable_music;
    if (audio* a = G::get(&G::AUDIO)) a->update_music_enable();
    refresh_labels();
    after_switch();
}

void _game_sets::pressBTN_switch_shadows() {
    enable_shadows = !enable_shadows;
    refresh_labels();
    update_LIGHT_shadows();
    after_switch();
}

void _game_sets::pressBTN_screen_size() {
    enable_HD = !enable_HD;
    refresh_labels();
    update_enable_HD();
    after_switch();
}

void _game_sets::update_LIGHT_shadows() {
    road_builder* bld = G::get(&G::BLD);
    if (!bld || !bld->LIGHT) return;
    bld->LIGHT->shadows = enable_shadows ? eng::LightShadows::Hard : eng::LightShadows::None;
}

void _game_sets::update_enable_HD() {
    cam* c = G::get(&G::camS);
    if (!c) return;
    c->resolution = (c->default_resolution.x > 1280 && !enable_HD) ? c->default_resolution / 2.0f : c->default_resolution;
    // The touch halves are split at the middle of the new resolution.
    if (hero_control* hc = G::get(&G::HERCON)) hc->update_middle_x();
    // The window keeps its mode: a desktop window is not forced to full screen by a detail setting.
    eng::Screen::setResolution(static_cast<int>(c->resolution.x), static_cast<int>(c->resolution.y), eng::Screen::fullScreen());
    // Without high detail smaller screens are drawn smaller too (and stretched to the window), and
    // the sun's shadow map is smaller: on a software rasteriser that is what holds 60 frames a
    // second. The resolution above, and the touch halves split on it, stay as they were.
    if (!enable_HD) eng::Screen::setRenderScale(std::min(eng::Screen::renderScale(), kLowDetailRenderScale));
    eng::DisplaySettings d = eng::Device::displaySettings();
    d.qualityLevel = enable_HD ? kHighDetailQuality : kLowDetailQuality;
    eng::Device::setDisplaySettings(d);
}

int _game_sets::FPS() {
    frameCount += 1;
    const float now = eng::Time::unscaledTime();
    if (now > nextUpdate) {
        FPSint = std::min(60, static_cast<int>(frameCount * updateRate));
        frameCount = 0;
        nextUpdate += 1.0f / updateRate;
        // More than one step behind (the first reading, or after a pause): start the next
        // interval now, rather than "measuring" one frame per call until the clock is caught up.
        if (nextUpdate < now) nextUpdate = now + 1.0f / updateRate;
    }
    return FPSint;
}

std::string _game_sets::FPSstr() {
    std::string out;
    append_FPSstr(out);
    return out;
}

void _game_sets::append_FPSstr(std::string& out) {
    const int fps = FPS();
    if (fps <= 10) {
        localization* loc = G::get(&G::LOC);
        out += loc ? loc->find_string("fps_wait") : std::string("$fps_wait");
        out += "...";
        return;
    }
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, fps).ptr);
    out += "<size=20>fps</size>";
}

ENG_KIND(_game_sets)
