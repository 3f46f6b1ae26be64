/*
 * Animates the demo scene: two behaviours move their object on update, scaled by the frame's delta
 * time, while a routine copies a template at intervals and trims the parent's first children down
 * to a limit.
 */
#include "app/DemoComponents.h"

#include "engine/content/Registration.h"
#include "engine/core/World.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

namespace demo {

void DemoSpinner::update() { transform()->rotate({0, degrees_per_second * eng::Time::deltaTime(), 0}); }

void DemoSpawner::start() { startRoutine(spawnLoop()); }

eng::Routine DemoSpawner::spawnLoop() {
    for (;;) {
        // Waiting at the top of the loop means a missing template costs one interval instead of
        // spinning without a pause.
        co_await eng::wait::seconds(interval);
        eng::GameObject* tpl = prefab.get();
        if (!tpl) continue;
        eng::Transform* parent = holder ? holder.get() : transform();
        eng::GameObject* copy = world()->instantiate(tpl, parent);
        // Ten columns, 2 units apart: x runs from 0 to 18, then starts over.
        copy->transform()->setLocalPosition({static_cast<float>(spawned % 10) * 2.0f, 0.5f, eng::Random::range(-2.0f, 2.0f)});
        ++spawned;
        // A negative keep keeps none (and never asks for a child that is not there).
        const int most = keep > 0 ? keep : 0;
        while (parent->childCount() > most) world()->destroy(parent->child(0)->gameObject());
    }
}

void DemoMover::update() {
    float step = speed * eng::Time::deltaTime();
    travelled += step;
    eng::Vec3 p = transform()->localPosition();
    p.x += step;
    if (jitter > 0.0f) p.z = eng::Random::range(-jitter, jitter);
    if (travelled >= length) {
        // travelled already includes this step, so x returns to its start and the overshoot is
        // dropped.
        p.x -= travelled;
        travelled = 0.0f;
    }
    transform()->setLocalPosition(p);
}

}  // namespace demo

ENG_KIND(demo::DemoSpinner)
ENG_KIND(demo::DemoSpawner)
ENG_KIND(demo::DemoMover)
