#pragma once
// The skull crowd road task: for the rest of its road section skulls burst out of cracks in the
// road ahead of the hero, in waves of one or two. Each road part may draw a new wave (a distance
// to ride before its first skull); each frame counts that distance down by the hero's speed and,
// once it is ridden while the section has 15 parts or fewer left, emits a skull (a coin skull by
// `coins_percents`) 50 units behind the road's build point, which lies far ahead of the hero.
// Sparse mode makes every wave one skull, at half the distance, with two road parts of rest after
// it. What a skull does to whoever it meets is judged by the effects' `skulls_crowd`.
#include "engine/core/GameObject.h"
#include "game/tasks/task.h"

namespace eng {
class ParticleSystem;
}

class task_skulls_crowd : public task {
public:
    // Parts of the section still to build between which skulls come up.
    static constexpr int emit_on_road_from = 1;
    static constexpr int emit_on_road_to = 15;
    // The skulls rise this far behind the road builder's build point.
    static constexpr float behind_build_point = 50;

    bool less = false;       // sparse mode
    int coins_percents = 0;  // chance in percent that a skull is a coin skull
    int less_count = 0;      // road parts of rest left in sparse mode
    float _timer = 0;        // road distance left before the next skull; a new wave only at 0 or below
    int _count = 0;          // skulls left in the wave after the next one
    float _x = 0;            // x advance of the wave's skulls
    eng::Ref<eng::ParticleSystem> PS;  // "skulls_crowd"
    eng::Ref<eng::Transform> PSTR;
    eng::Ref<eng::ParticleSystem> PScoins;  // "skulls_crowd_coins"
    eng::Ref<eng::Transform> PScoinsTR;

    template <class V> void fields(V& v) {
        task::fields(v);
        v("less", less)("coins_percents", coins_percents)("less_count", less_count)("_timer", _timer)("_count", _count)
         ("_x", _x)("PS", PS)("PSTR", PSTR)("PScoins", PScoins)("PScoinsTR", PScoinsTR);
    }

    void start_task() override;
    // The end of the section ends the task; otherwise a new wave when the last one is over.
    void build_road_task() override;
    // Counts the wave's distance down and emits its skull when it is ridden.
    void update_task() override;
    void end_task() override {}

private:
    void emit_skull();
};
