#pragma once
// A race, run in the task controller's held slot for the whole ride of a race event: a starting
// grid of the hero and three racers, a countdown with messages, beeps and a starter figure, the
// racers' catch-up rules, the hero's place whenever it changes, a lap each time the hero passes
// the race tribune, and at the end the finish screen on a win, else the fail screen.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/tasks/task.h"

class bike;
class biker;
class s_event_race;

class task_racing : public task {
public:
    // How far behind (and ahead of) the hero a racer may fall before it is put back.
    static constexpr float leash_behind = 20;
    static constexpr float leash_ahead = 30;

    task* tribune_task = nullptr;              // started in the active slot on each lap's start road
    eng::Ref<eng::GameObject> tribunePREF;     // the race tribune
    eng::Ref<eng::GameObject> raceyPREF;       // the starter figure ("prepare", "go")
    int _map = -1;
    int _race = -1;
    int _laps = -1;                            // laps still to ride; -1 until prepared
    bool win = false;
    float fin_timer = 0;
    float start_timer = 0;
    float fov_timer = 0;
    eng::Ref<eng::GameObject> tribune;
    eng::Ref<eng::GameObject> racey;
    std::vector<eng::Ref<bike>> order;         // ranked by x, leader first
    std::vector<eng::Ref<biker>> racers;
    std::vector<eng::Vec3> start_offset;       // entry 0 the hero's, 1..3 the racers'
    int racers_count = 3;

    template <class V> void fields(V& v) {
        task::fields(v);
        v("tribune_task", tribune_task)("tribunePREF", tribunePREF)("raceyPREF", raceyPREF)("_map", _map)("_race", _race)
         ("_laps", _laps)("win", win)("fin_timer", fin_timer)("start_timer", start_timer)("fov_timer", fov_timer)
         ("tribune", tribune)("racey", racey)("order", order)("racers", racers)("start_offset", start_offset)
         ("racers_count", racers_count);
    }

    void hold_start_task() override { prepare_racing(); }
    void hold_check_road_task() override {}
    void hold_build_road_task() override;
    void update_holded_task() override;
    task_racing* get_task_racing() override { return this; }
    int get_task_int() override { return _laps - 1; }

    void prepare_racing();
    void load_racers();
    // One row of four nitro boxes across the road at road coordinate x.
    void add_airbox_nitro_line(float x);
    void control_racers();
    // Re-ranks `order`; floats the hero's place when it changed.
    void update_order();
    // The developer's exit through the fader: the race ends with `win` and the ride goes back to
    // the place.
    void exit_racing();
    // Second of the countdown at which the race goes and the bikes set off.
    static constexpr float go_at = 4;
    // The countdown holds the hero's bike: a press before "go" must not start it.
    bool holds_start() const { return _laps >= 0 && start_timer < go_at; }
    // Back to a fresh copy's state of what the field list leaves out (a spare copy reset in place).
    void forget_run() { finish_begun_ = false; }

private:
    static s_event_race* race_event();
    static bike* hero_bike();
    bool tribune_active() const;
    float tribune_x() const;
    void countdown(float previous);
    void count_lap();
    void finish_step();
    // The finish's first frame has run: a press during the finish starts the hero's bike again,
    // and its first-frame steps (among them hiding every screen group) must not run once more.
    bool finish_begun_ = false;
    // Puts a pooled object down at the centre line of x + offset and shows it.
    static void place_on_line(eng::GameObject* go, float x, eng::Vec3 offset);
    // The tribune at the centre line of x, every pooled object within 10 of it hidden.
    void place_tribune(float x);
    static void move_x(eng::Transform* T, float x);
};
