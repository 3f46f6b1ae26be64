/*
 * Runs a train past the tunnel and, separately, turns a test light on the backdrop materials.
 * onEnable decides whether the train appears and puts it at its start; update holds it there until
 * the camera is near, then moves it to the end.
 */
#include "game/world/tonnel_train.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/render/Camera.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"

namespace {
constexpr float kStartX = -170;
constexpr float kEndX = 500;
}  // namespace

void tonnel_train::onEnable() {
    eng::GameObject* train = GO ? GO.get() : nullptr;
    // Two times in three the train is skipped. The counter allows this at 0, -1 and -2; at -3 the
    // train must come.
    if (appear_counter >= -2 && eng::Random::range(0, 3) != 0) {
        if (train) train->setActive(false);
        appear_counter -= 1;
        return;
    }
    if (train) train->setActive(true);
    appear_counter = 0;
    if (rootTR) rootTR->setLocalScale({eng::Random::range(0, 2) == 0 ? -1.0f : 1.0f, 1, 1});
    if (TR) TR->setLocalPosition({kStartX, 16.5f, 7.66f});
    // The train starts when the camera is 35 to 50 short of it, so an offset of 10 means 45.
    appear_offset = eng::Random::range(0.0f, 15.0f);
}

void tonnel_train::update() {
    if (!GO || !GO->activeSelf() || !TR) return;
    const eng::Vec3 p = TR->localPosition();
    eng::Camera* c = G::get(&G::cam);
    const bool close = c && c->transform()->position().x > TR->position().x - 35 - appear_offset;
    // Once it has left the start it runs on wherever the camera is; the 670 units take 6.7
    // seconds.
    if (!(p.x > kStartX || close) || !(p.x < kEndX)) return;
    // The position was set to exactly kStartX, so the equality holds until the first step and
    // marks the departure.
    if (p.x == kStartX && TRAIN)
        if (audio* AU = G::get(&G::AUDIO)) AU->play(TRAIN->name, midTR ? midTR.get() : TR.get());
    TR->setLocalPosition(p + eng::Vec3{100, 0, 0} * eng::Time::deltaTime());
}

void test_sky_rotator::update() {
    // A full turn takes 3.6 seconds.
    if (rotate) angle = eng::Time::time() * 100.0f;
    const float a = angle * 3.14159265358979f / 180.0f;
    eng::Vec4 dir{std::sin(a), -0.1f, std::cos(a), 0};
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    dir = {dir.x / len * 0.75f, dir.y / len * 0.75f, dir.z / len * 0.75f, 0};
    for (auto& mr : mrBACKs)
        if (mr) mr->material()->setVector("_lightDir", dir);
}

ENG_KIND(tonnel_train)
ENG_KIND(test_sky_rotator)
