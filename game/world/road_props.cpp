/*
 * Animates small scene props, each a separate behaviour that works from its own fields. The light
 * props recolour their material every update, pass_by compares its place with the hero's, and
 * sprite turns towards the camera in lateUpdate. In the tribune, the standing crowd's active flag
 * is the mode: onEnable shows it, crowd_jump hides it, and update moves the jumpers only while it
 * is hidden.
 */
#include "game/world/road_props.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"

namespace {

constexpr float kDeg = 3.14159265358979f / 180.0f;

// Brings the sine into 0 to 1: 0 degrees gives 0.5, 90 gives 1 and -90 gives 0.
float wave(float degrees) { return eng::math::clamp01(0.5f + 0.5f * std::sin(degrees * kDeg)); }

}  // namespace

void cup_spot::update() {
    if (SPOT) SPOT->setLocalEulerAngles({0, 35, std::fmod(eng::Time::time() * 15.0f, 360.0f)});
    if (!SPOT_MR) return;
    const float t = eng::Time::unscaledTime() * 50.0f;
    const float h = TR ? TR->localPosition().y : 0.0f;
    // Opacity follows the height of TR and stops at 0.25: h = 0 or more gives 0.25, h = -0.4 gives
    // 0.1.
    const float a = 0.5f * std::clamp(0.75f * h + 0.5f, 0.0f, 0.5f);
    SPOT_MR->material()->setColor("_TintColor", {wave(t), wave(t - 120), wave(t - 240), a});
}

void cutscene_lights::start() {
    MR = gameObject()->getComponent<eng::MeshRenderer>();
    phase = transform()->localPosition().x * 50.0f;
}

void cutscene_lights::update() {
    // The unscaled physics step: the fixed step follows the time scale, so its length in real
    // seconds is the step divided by the scale (the lights keep their pace in slow motion).
    const float scale = eng::Time::timeScale();
    const float step = eng::Time::fixedDeltaTime();
    // At time scale 0 the plain step is used, which avoids dividing by zero.
    phase += 10.0f * (scale > 0 ? step / scale : step);
    // The negative half of the sine clamps to zero alpha, so the light stays dark for half of each
    // cycle.
    if (MR) MR->material()->setColor("_TintColor", {0.5f, 0.5f, 0.5f, eng::math::clamp01(std::sin(phase))});
}

void pass_by::start() {
    if (!TR) TR = transform();
    monitor = true;
}

void pass_by::update() {
    if (!SU) return;
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    if (!hero || !TR) return;
    const eng::Vec3 h = hero->transform()->position();
    const eng::Vec3 p = TR->position();
    // Measured from a point 3.5 past the hero in x. The sound fires under 1.5 and rearms beyond
    // 2.75, so hovering near one limit can't retrigger it.
    const float ahead = std::fabs(h.x + 3.5f - p.x);
    if (monitor) {
        if (ahead < 1.5f && std::fabs(h.z - p.z) < 1.5f && std::fabs(h.y - p.y) < 1.5f) {
            if (audio* AU = G::get(&G::AUDIO)) AU->play(SU->name, TR.get());
            monitor = false;
        }
    } else if (ahead > 2.75f) {
        monitor = true;
    }
}

void tribune_crowd_controller::onEnable() {
    if (crowd_standGO) crowd_standGO->setActive(true);
    for (crowd_jumper& j : crowd_jumpers) {
        if (j.GO) j.GO->setActive(false);
        j.timer = eng::Random::range(1.0f, 1.35f);
    }
}

void tribune_crowd_controller::crowd_jump() {
    if (crowd_standGO) crowd_standGO->setActive(false);
    for (crowd_jumper& j : crowd_jumpers)
        if (j.GO) j.GO->setActive(true);
}

void tribune_crowd_controller::update() {
    if (!crowd_standGO || crowd_standGO->activeSelf()) return;
    for (crowd_jumper& j : crowd_jumpers) {
        if (j.GO && !j.GO->activeSelf()) j.GO->setActive(true);
        j.timer -= 2.5f * eng::Time::deltaTime();
        // Timers fall 2.5 per second, so a restart at 1 to 1.75 lasts 0.4 to 0.7 seconds.
        if (j.timer <= 0) j.timer = eng::Random::range(1.0f, 1.75f);
        if (j.TR) j.TR->setLocalPosition({0, jumpAC.evaluate(j.timer), 0});
    }
}

void sprite::start() {
    if (!TR) TR = transform();
    TR->setLocalPosition({0, 0, 0});
}

void sprite::lateUpdate() {
    cam* C = G::get(&G::camS);
    eng::Transform* eye = C ? C->camt.get() : nullptr;
    if (!eye || !TR) return;
    const eng::Vec3 dir = eye->position() - TR->position();
    // When no rotation can be made from the direction, the sprite keeps its last one.
    if (eng::Quat::canLookAlong(dir)) TR->setRotation(eng::Quat::lookRotation(dir));
}

ENG_KIND(cup_spot)
ENG_KIND(cutscene_lights)
ENG_KIND(pass_by)
ENG_KIND(tribune_crowd_controller)
ENG_KIND(sprite)
