#pragma once
// Small behaviours of the demo scene: they show the object model, routines and templates at work
// until the game's own scene takes over.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace demo {

// Turns its object at a steady rate about its local up axis.
class DemoSpinner : public eng::Behaviour {
public:
    float degrees_per_second = 90.0f;
    template <class V> void fields(V& v) { v("degrees_per_second", degrees_per_second); }
    void update() override;
};

// Drops a copy of a template every `interval` game seconds (a routine), keeps at most `keep`.
class DemoSpawner : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> prefab;
    float interval = 1.0f;
    int keep = 5;
    int spawned = 0;
    eng::Ref<eng::Transform> holder;
    template <class V> void fields(V& v) {
        v("prefab", prefab)("interval", interval)("keep", keep)("spawned", spawned)("holder", holder);
    }
    void start() override;

private:
    eng::Routine spawnLoop();
};

// Moves along +x and falls back to its start after `length` units (a stand-in for a rider).
class DemoMover : public eng::Behaviour {
public:
    float speed = 10.0f;
    float length = 100.0f;
    float travelled = 0.0f;
    float jitter = 0.0f;
    template <class V> void fields(V& v) { v("speed", speed)("length", length)("travelled", travelled)("jitter", jitter); }
    void update() override;
};

}  // namespace demo
