#pragma once
// A pooled traffic car. A road task puts it on the centre line and switches it on; it then picks
// a lane (-3, -1, +1, +3; it drives at centre z minus its lane, positive lanes along +x with the
// hero, negative lanes against him), keeps to the road, brakes for the waiting or fallen hero and
// for obstacles ahead, now and then changes lanes under the shared turn lights, may carry an item
// box on its roof, and switches itself off once it is behind the camera.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class bike;
class item_box;

class car : public eng::Behaviour {
public:
    static constexpr float kTopSpeed = 5;     // units per second at speed 1
    static constexpr float kAccelerate = 3;   // speed fraction per second
    static constexpr float kBrake = -5;

    int line = 2;  // replaced at every reset
    eng::Vec3 lookat;
    eng::Ref<item_box> loot;
    eng::Ref<eng::GameObject> col_GO;
    eng::Ref<eng::Transform> TR;
    float speed = 0;  // fraction of the top speed
    float HERO_dist_x = 0;
    float HERO_dist_z = 0;

    template <class V> void fields(V& v) {
        v("line", line)("lookat", lookat)("loot", loot)("col_GO", col_GO)("TR", TR)("speed", speed)
         ("HERO_dist_x", HERO_dist_x)("HERO_dist_z", HERO_dist_z);
    }
    template <class M> static void methods(M& m) { m("xpos_offset", &car::xpos_offset); }

    void onEnable() override;
    void update() override;

    // Lane, position, heading, collision layer and roof box.
    void reset();
    // The direction of travel in x: +1 for lanes 0 and above, -1 below.
    float side() const { return line >= 0 ? 1.0f : -1.0f; }
    void add_top_loot();
    void clear_top_loot();
    // The hero's bike landed on the roof: it takes the roof box.
    void pl_jump_check();
    // May a lane change start now.
    bool turn_car_enable();
    // Would a lane change now put this car in the lane of a hero (bike B at h) who has only just
    // been seated?
    bool into_fresh_hero_lane(const bike* B, const eng::Vec3& h) const;
    // The world moved back by the road builder's offset: so does the steering point.
    void xpos_offset();

    // Why the car brakes this frame (none while it accelerates); the log names each new reason
    // once per drive.
    enum class brake_reason { none, waiting_hero, fallen_hero, obstacle };

private:
    eng::Transform* tr() { return TR ? TR.get() : transform(); }
    bool roof_box_on_car();
    // The acceleration of this frame (brakes, or accelerates and perhaps signals a lane change).
    float choose_acceleration();
    void note_brake(brake_reason why);
    brake_reason logged_brake_ = brake_reason::none;
};
