#pragma once
// The headless road with a hero on a (hidden, kinematic) bike, the shared turn lights and a truck
// of a cab and two trailers; cars are made on demand and put in a chosen lane.
#include <string>

#include "engine/math/Vector.h"
#include "tests/game/world/road_world.h"

class bike;
class car;
class car_turn_lights;
class traffic_truck;
class item_box;

namespace road_testing {

class traffic_world {
public:
    traffic_world();

    // A car switched on at x (its own reset draws a lane), then moved into `line`.
    car* car_at(float x, int line);
    // Puts a car in `line` at x, heading its way, with its steering point in that lane.
    void place(car* c, float x, int line);
    // An item box template (not pooled) the loot controller can hand out.
    item_box* box_template(const char* name);
    // Makes the loot controller's only box ready, with no gap running.
    void loot_ready(item_box* tpl);
    void step(int frames = 1) { w.t.step(frames); }
    // The world z of lane `line` for cars (centre minus lane) at x.
    float car_lane_z(float x, int line);

    road_world w;
    biker* hero = nullptr;
    bike* hero_bike = nullptr;
    car_turn_lights* lights = nullptr;
    traffic_truck* truck = nullptr;
    eng::GameObject* coin_box = nullptr;  // the one copy of the "airbox_coins" ring
};

}  // namespace road_testing
