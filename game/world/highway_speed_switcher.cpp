/*
 * Turns the hero passing a road sign into a change of the bike's speed limit, and the hero
 * striking it into a burst of pieces. prepare() arms the sign and sets its kind by swapping shared
 * meshes; update() reads the kind back from the mesh on show, so the mesh itself is the state. Two
 * flags prevent repeats: monitor_heroxpos for the passing, an active brokenGO for the crash. The
 * pieces are thrown by a second behaviour whenever it is enabled.
 */
#include "game/world/highway_speed_switcher.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/story/arcade.h"

namespace {
// The sign's flashes, named once: the hero passes a sign mid-ride.
const std::string flash_highway_start = "se_highway_start";
const std::string flash_highway_end = "se_highway_end";
}  // namespace

void highway_speed_switcher::keep_meshes() {
    if (!high_mesh_) high_mesh_ = eng::sharedMeshFor(high);
    if (!red_light_mesh_) red_light_mesh_ = eng::sharedMeshFor(red_light);
    if (!normal_mesh_) normal_mesh_ = eng::sharedMeshFor(normal);
    if (!green_light_mesh_) green_light_mesh_ = eng::sharedMeshFor(green_light);
}

bool highway_speed_switcher::is_high() {
    keep_meshes();
    // The kind is decided by pointer identity, so a sign without MF or showing some other mesh
    // counts as not high.
    return MF && MF->sharedMesh() == high_mesh_;
}

void highway_speed_switcher::prepare(const std::string& MODE) {
    keep_meshes();
    if (MODE == "high" && !is_high()) {
        if (MF) MF->setSharedMesh(high_mesh_);
        if (lightsMF) lightsMF->setSharedMesh(red_light_mesh_);
    } else if (MODE == "normal" && (!MF || MF->sharedMesh() != normal_mesh_)) {
        if (MF) MF->setSharedMesh(normal_mesh_);
        if (lightsMF) lightsMF->setSharedMesh(green_light_mesh_);
    }
    gameObject()->setActive(true);
    monitor_heroxpos = true;
    if (MR) MR->setEnabled(true);
    if (brokenGO) brokenGO->setActive(false);
}

void highway_speed_switcher::update() {
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    if (!hero) return;
    const eng::Vec3 h = hero->transform()->position();
    eng::Transform* sign = TR ? TR.get() : transform();
    const eng::Vec3 s = sign->position();
    const bool highSign = is_high();

    if (!(brokenGO && brokenGO->activeSelf())) {
        // The lights blink, twice as fast on a "high" sign, with a click at each change.
        const float blink = std::sin(eng::Time::time() * (highSign ? 16.0f : 8.0f)) >= 0 ? 1.0f : -1.0f;
        // The sine changes sign every pi/16, about 0.2 s, on a "high" sign and every pi/8, about
        // 0.39 s, on the other.
        if (lightsTR) lightsTR->setLocalScale({1, blink, 1});
        // last_blink_ starts at 0, which is neither 1 nor -1, so the first change clicks too.
        if (blink != last_blink_ && lightsAS) lightsAS->play();
        last_blink_ = blink;
        // A hero flying 2 to 4 above its base breaks it; the hero rides on unharmed.
        if (std::fabs(s.x - h.x) < 1 && s.y > h.y - 4 && s.y < h.y - 2 && brokenGO) {
            // This closes the branch until brokenGO is hidden again, so shake, event and sound
            // come once. With the sign at y 0, a hero at y 3 hits it and one at y 1 does not.
            brokenGO->setActive(true);
            if (cam* C = G::get(&G::camS)) C->cam_shake = 1;
            if (arcade* A = G::get(&G::ARCADE)) A->challenge_event("ch_crash_speed_sign");
            if (audio* AU = G::get(&G::AUDIO); AU && crash) AU->play(crash->name, s);
        }
    }

    if (h.x > s.x && monitor_heroxpos) {
        monitor_heroxpos = false;
        bike* b = hero->BIKE.get();
        audio* AU = G::get(&G::AUDIO);
        screen_effects* SE = G::get(&G::SCREENFX);
        if (highSign) {
            if (b) b->prop_speed_limit = b->prop_speed * 1.5f;
            if (AU) AU->play("bike_highway_start", h);
            if (SE) SE->show_se(flash_highway_start);
        } else {
            if (b) b->prop_speed_limit = 0;
            if (AU) AU->play("bike_highway_end", h);
            if (SE) SE->show_se(flash_highway_end);
        }
    }
}

void highway_broken_controller::onEnable() {
    if (MR) MR->setEnabled(false);
    if (started) {
        for (_part& p : parts)
            if (p.TR) {
                p.TR->setLocalPosition(p.start_pos);
                p.TR->setLocalEulerAngles({0, 0, 0});
            }
    } else {
        // Start places are recorded before the first throw; rotations are not, so later throws
        // begin from zero local rotation.
        for (_part& p : parts)
            if (p.TR) p.start_pos = p.TR->localPosition();
        started = true;
    }
    using eng::Random;
    for (_part& p : parts) {
        if (p.TR) p.TR->gameObject()->setActive(true);
        if (!p.RB) continue;
        // The x speed is positive, the direction in which update() sees the hero pass, while y and
        // z scatter both ways.
        p.RB->setVelocity({Random::range(15.0f, 30.0f), Random::range(-10.0f, 10.0f), Random::range(-10.0f, 10.0f)});
        // One sign serves all three axes, giving 350 to 700 on each, all positive or all negative.
        const float spin = 700.0f * (Random::range(0, 2) == 0 ? -1.0f : 1.0f);
        p.RB->setAngularVelocity(eng::Vec3{Random::range(0.5f, 1.0f), Random::range(0.5f, 1.0f), Random::range(0.5f, 1.0f)} * spin);
    }
}

ENG_KIND(highway_speed_switcher)
ENG_KIND(highway_broken_controller)
