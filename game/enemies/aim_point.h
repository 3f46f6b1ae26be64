#pragma once
// One of the hero's three aim points (gun, bomb or capture jump). While it is active it is the
// hero rider's aim point and the hero is in its aiming mode: time slows with the mode's blend,
// the aim point follows the hero, keeps the list of enemies ahead and counts the bullets of a
// gun aiming. The mode fades in (start_aim_timer 0 -> 1), and once something ends it
// (end_aim_timer above 0) it fades out; when the blend is back at 0 the point switches itself
// off and the hero leaves the mode. The hero's actions in the mode are the player's.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng { class Text; }
class obj;
class biker;
class bomb_aiming;

class aim_point : public eng::Behaviour {
public:
    std::string group_name;  // "gun_aiming", "bomb_aiming" or "jump_aiming"
    eng::Ref<eng::Text> gun_bullets_counter;  // a gun aim point's bullet row, when it has one
    std::vector<eng::Ref<obj>> target_objs;
    float start_aim_timer = 0;
    float end_aim_timer = 0;
    float change_aim_timer = 0;
    float Ygo = 0;  // smoothed height of the marker over the hero
    eng::Ref<eng::Transform> TR;     // the aim point's own transform
    eng::Ref<eng::Transform> tube;   // the marker's beam
    eng::Ref<eng::Transform> cross;  // the aim cross, placed by the player's camera step
    eng::Ref<bomb_aiming> BOMB_AIMING;
    int bullets_count = 0;
    int max_bullets_count = 0;  // the count loaded at reset
    bool request_hide = false;
    float show_timer = 0;  // the marker grows (0 to 1) and shrinks (1 to 0)
    // The aiming mode's own timing: how fast it fades in and out (per second of real time), the
    // time scale of its slow motion, how far ahead of the hero it stands, and the longest real
    // time it lasts before it ends by itself.
    float fade_speed = 2;
    float aiming_time_scale = 0.1f;
    float ahead = 10;
    float max_aim_time = 6;
    float aim_time = 0;

    template <class V> void fields(V& v) {
        v("group_name", group_name)("gun_bullets_counter", gun_bullets_counter)("target_objs", target_objs)("start_aim_timer", start_aim_timer)
         ("end_aim_timer", end_aim_timer)("change_aim_timer", change_aim_timer)("Ygo", Ygo)("TR", TR)("tube", tube)("cross", cross)("BOMB_AIMING", BOMB_AIMING)
         ("bullets_count", bullets_count)("max_bullets_count", max_bullets_count)("request_hide", request_hide)("show_timer", show_timer)("fade_speed", fade_speed)
         ("aiming_time_scale", aiming_time_scale)("ahead", ahead)("max_aim_time", max_aim_time)("aim_time", aim_time);
    }

    void onEnable() override;
    void onDisable() override;
    void update() override;

    // Back to the start of an aiming: timers, targets and bullets; the hero takes this point.
    void reset();
    // A gun aim point loads its bullets from the hero's gun and prints its counter.
    void set_gun_props();
    // Every living enemy of the player whose aiming point lies between 1 and 15 ahead of the
    // hero; none, and a hide request, while the hero's bike is crashed.
    void check_targets();
    // One bullet spent; at none left the aiming ends.
    void minus_bullet();
    // Whether the developers' alternative fire runs this aim point (gun aiming only).
    bool altfire() const;
    // Clears the road's knockable debris around the marker, just after a combat placed it.
    void clear_roadpool_around();
    // True while the hero's aim point is this one.
    bool is_current() const;

private:
    biker* hero() const;
    void finish();
};
