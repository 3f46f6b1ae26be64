#pragma once
// The shipped game scene with the hero on his bike, started on a straight, level road (the road
// builder's "shop" scheme), stepped with fixed frame deltas.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/math/Vector.h"
#include "game/core/G.h"

class bike;
class biker;
class player;
class road_builder;
class task_scheme;

namespace ride_testing {

class ride_world {
public:
    ride_world();
    ~ride_world();
    ride_world(const ride_world&) = delete;
    ride_world& operator=(const ride_world&) = delete;

    // Steps `frames` frames of 1/60 s.
    void step(int frames = 1, float dt = 1.0f / 60.0f);
    // Presses the bike buttons as touches would, then steps one frame.
    void press(float side, int frames = 1);
    void press_both(int frames = 1);
    eng::Vec3 bike_pos() const;
    eng::Vec3 centre_at_bike() const;

    eng::Content content{eng::Content::defaultRoot()};
    eng::Diagnostics diag;
    eng::World world;
    G* g = nullptr;
    player* PL = nullptr;
    biker* hero = nullptr;
    bike* B = nullptr;
    road_builder* BLD = nullptr;
    // The scene's standard task scheme, put aside so that the ride's road stays empty.
    task_scheme* standard_scheme = nullptr;
};

}  // namespace ride_testing
