#pragma once
// The casts the running world's physics makes over a measured stretch of frames, and the
// broadphase candidates each is handed (objects whose bounds the cast crosses, before layers and
// shapes are tested): a cast's cost grows with its candidates, and bikes packed close together
// put more of each other's bounds across every bike's rays.
#include <cstdint>

#include "engine/physics/Physics.h"

namespace bench {

struct frame_casts {
    const eng::Physics* physics = eng::Physics::current();
    std::uint64_t casts0 = physics ? physics->castCount() : 0;
    std::uint64_t candidates0 = physics ? physics->castCandidateCount() : 0;

    // Counters casts_per_frame and cast_candidates (a cast's average) over `frames` frames.
    template <class State> void report(State& state, double frames) const {
        if (!physics || frames <= 0) return;
        const double casts = static_cast<double>(physics->castCount() - casts0);
        state.counters["casts_per_frame"] = casts / frames;
        state.counters["cast_candidates"] = casts > 0 ? static_cast<double>(physics->castCandidateCount() - candidates0) / casts : 0.0;
    }
};

}  // namespace bench
