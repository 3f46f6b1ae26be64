#pragma once
// The ride fixture for the hero's aim points: still enemy targets on the road ahead, a marker put
// on the hero's own line as a combat places it, and the aiming entered by riding through it.
#include <memory>
#include <string>
#include <vector>

#include "game/core/property.h"
#include "tests/game/player/ride_world.h"

class aim_point;
class obj;

namespace ride_testing {

// A living enemy object standing on the road, listed with the player's enemies.
struct aim_target {
    aim_target(ride_world& r, eng::Vec3 at, float life_count);
    eng::GameObject* go = nullptr;
    property life;
    obj* o = nullptr;
};

// Puts the aim point 2 ahead of the hero's bike on the bike's line (as a combat places it, then
// kept on his line) and rides him through it until its slow motion is built up.
aim_point* ride_through(ride_world& r, aim_point* ap);

class aim_ride : public ride_world {
public:
    aim_ride();  // the hero riding at his normal speed
    ~aim_ride();
    aim_point* point(const std::string& kind);
    // A target `ahead` of the hero's bike, `side` off its line.
    obj* add_target(float ahead, float side = 0, float life_count = 3);
    // Switches the marker of `kind` on `ahead` of the bike, then moves it onto the bike's line.
    aim_point* place(const std::string& kind, float ahead);
    // A marker 2 ahead with a target 14 ahead (unless targets exist); steps until the aiming is
    // fully entered (slow motion built up).
    aim_point* enter(const std::string& kind);
    std::vector<std::unique_ptr<aim_target>> targets;
};

}  // namespace ride_testing
