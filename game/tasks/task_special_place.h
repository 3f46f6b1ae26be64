#pragma once
// The task that brings the ride to a special place (a motel, a tavern, an airport) at the end of
// the road: the place is set down where the road ends, the road goes on beyond it, the hero eases
// down over the last stretch and then either enters the place (a place event) or meets the
// finish screen (any other event).
#include <string>

#include "engine/core/GameObject.h"
#include "game/tasks/task.h"

class bike;
class place;

class task_special_place : public task {
public:
    // The stretch of road the place takes; the next road part begins beyond it.
    static constexpr float place_length = 100;
    // The last units before the place, over which the hero eases down to `place_speed`.
    static constexpr float slow_zone = 37.5f;
    static constexpr float place_speed = 10;
    // How near the hero comes before he enters the place (a place event) or the finish screen
    // shows (any other event).
    static constexpr float enter_distance = 5;
    static constexpr float finish_distance = 10;

    std::string place_name;  // the pool ring of the place object, when PLACE is not set
    eng::Ref<place> PLACE;   // the place; taken from the pool at the start when empty
    bool in_place = false;   // the entrance into the place has begun

    template <class V> void fields(V& v) {
        task::fields(v);
        v("place_name", place_name)("PLACE", PLACE)("in_place", in_place);
    }
    task_special_place* get_task_special_place() override { return this; }

    void start_task() override;
    void build_road_task() override {}
    void update_task() override;
    void end_task() override {}
    // Eases the hero bike's speed limit toward 10 on the last 37.5 units before the place.
    void set_speed_limit();
    // Enters the place: the bike stands on the road, the camera is free, the arrival starts.
    void start_special_place_entrance();

private:
    static bike* hero_bike();
    // The place's stretch gets a straight centre line, one point per unit as the road's own, so
    // that the line beyond it still reads at the right index.
    static void lay_centre_line(eng::Vec3 from, float length);
};
