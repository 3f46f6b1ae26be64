#pragma once
// What the road tasks and combat actions laid on the road while one active task ran: counts per
// kind of item, and how near to the camera the nearest of them came. The task controller writes
// one log line of it whenever the active slot takes a new task (a road section's end), so a
// headless ride's log shows per section what the road got.
#include <array>
#include <string>

class road_tally {
public:
    enum kind {
        cone_row, coin_line, barrier, sign, ramp, paver, car,
        box, box_line, prefab, truck, speed_sign, timed_obstacle,
        meteor, meteor_blast,
        skull, skull_hit, skull_missed, skull_burst,
        kind_count
    };

    std::array<int, kind_count> counts{};
    float nearest_ahead = 1e9f;  // least distance ahead of the camera rig of a counted placement
    std::string task_name;       // the active task the counts belong to

    // Counts one item of kind k in the running ride's tally (nothing without a task controller).
    static void count(kind k);
    // The same, for an item placed at road x: also keeps the nearest distance ahead of the camera.
    static void count_at(kind k, float x);

    static const char* kind_name(kind k);
    // "cone rows 3, coin lines 2, ..." for the kinds counted; empty when nothing was counted.
    std::string summary() const;
    bool empty() const;
    void reset(const std::string& next_task);
};
