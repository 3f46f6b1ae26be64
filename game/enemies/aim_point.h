#pragma once
// One of the hero's three aim points (gun, bomb or capture jump): a marker on the road that a
// combat places ahead of the riding hero. It keeps the enemies between 1 and 15 ahead of him as
// its targets; when he rides through it (closer than 1 on the road plane) the aiming of its kind
// begins: time slows to a tenth on a ramp of real time, the HUD's holdable buttons freeze, its
// overlay group shows and the hero's bike ignores crashes. The aiming runs in attempts; an
// attempt ends with the player's action or the indicator's time-out (end_aim_timer set above 0),
// and a new one follows while bullets (gun) or attempts and targets remain; otherwise slow motion
// runs back and the point switches itself off. Without targets, with the hero's bike crashed, or
// once the camera has passed it, the marker hides without an aiming.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng { class Text; }
class obj;
class biker;
class bike;
class bomb_aiming;

class aim_point : public eng::Behaviour {
public:
    std::string group_name;  // "gun_aiming", "bomb_aiming" or "jump_aiming"; also its overlay group
    eng::Ref<eng::Text> gun_bullets_counter;  // a gun aim point's bullet row, when it has one
    std::vector<eng::Ref<obj>> target_objs;
    float start_aim_timer = 0;  // slow-motion ramp: time scale 1 - 0.9 x this
    float end_aim_timer = 0;    // attempt end: 0 while an attempt is open, 1 once it has ended
    float change_aim_timer = 0;  // shared with the hero's aiming pose, which runs it
    float Ygo = 0;               // smoothed height of the marker over the hero
    int bullets_count = 2;       // gun: bullets left; bomb and capture jump: attempts left
    int max_bullets_count = 2;   // loaded at reset; a gun aim point takes it from the hero's gun
    eng::Ref<eng::Transform> TR;     // the aim point's own transform
    eng::Ref<eng::Transform> tube;   // the marker's beam
    eng::Ref<eng::Transform> cross;  // the marker's cross (the aim cross while aiming)
    bool request_hide = false;
    float show_timer = 0;  // the marker grows (0 to 1) and shrinks (1 to 0)
    eng::Ref<bomb_aiming> BOMB_AIMING;

    template <class V> void fields(V& v) {
        v("group_name", group_name)("gun_bullets_counter", gun_bullets_counter)("target_objs", target_objs)("start_aim_timer", start_aim_timer)
         ("end_aim_timer", end_aim_timer)("change_aim_timer", change_aim_timer)("Ygo", Ygo)("bullets_count", bullets_count)
         ("max_bullets_count", max_bullets_count)("TR", TR)("tube", tube)("cross", cross)("request_hide", request_hide)("show_timer", show_timer)
         ("BOMB_AIMING", BOMB_AIMING);
    }

    void onEnable() override;
    void start() override;
    void onDisable() override;
    void lateUpdate() override;

    // Prepares the point where it was put: 1 or 3 to one side of the road's centre line, hidden,
    // timers at 0, bullets or attempts loaded, targets found; it becomes the point on the road.
    // Under the developers' autoplay it resolves its aiming at once.
    void reset();
    // Room for its targets and its bullet row, and its pointer's own material, made at the hub's
    // start rather than at the hero's first aim in the middle of a ride.
    void prepare();
    // A gun aim point loads its bullets from the hero's gun and prints its counter.
    void set_gun_props();
    // Every living enemy of the player whose aiming point lies between 1 and 15 ahead of the
    // hero; none, and a hide request, while the hero's bike is crashed (or when none is found
    // before the aiming).
    void check_targets();
    // One bullet spent; at none left the running attempt ends.
    void minus_bullet();
    // Whether the developers' alternative fire runs this aim point (gun aiming only).
    bool altfire() const;
    // Clears the road's knockable obstacles around the marker, just after a combat placed it.
    void clear_roadpool_around();
    // True while the hero's aim point is this one.
    bool is_current() const;

private:
    biker* hero() const;
    void marker_look(biker* H, float dt);
    void show(float s);
    void trigger(biker* H, bike* B);
    void take_bomb(biker* H);
    void aiming_run(biker* H, bike* B);
    void end_aiming(biker* H, bike* B);
    void release_aiming(biker* H);
    void switch_off();
    void autoplay_resolve(biker* H);
    void autoplay_capture(biker* H, obj* target);
};
