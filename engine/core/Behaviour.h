#pragma once
// A component with resumable routines: the base of the game's scripts.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {

class Behaviour : public Component {
public:
    using RoutineId = std::uint64_t;

    Behaviour() { isBehaviour_ = true; }
    ~Behaviour() override;

    // Starts a routine: it runs now until its first wait. Returns an id for stopRoutine, 0 when
    // the routine ended at once or the behaviour is not active and enabled.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    size_t routineCount() const;
    // Room for n routines at once, made ahead (a pooled object whose first enable falls mid-ride).
    void reserveRoutines(size_t n) { routines_.reserve(n); }

private:
    friend class World;
    struct Running {
        RoutineId id;
        Routine::Handle handle;
        bool stopped = false;
    };
    // Resumes due routines; fixedPhase picks the fixed-step waits.
    void stepRoutines(bool fixedPhase);
    void dropStopped();

    std::vector<Running> routines_;
    RoutineId nextRoutineId_ = 1;
    int stepping_ = 0;
    bool inRoutineList_ = false;
};

}  // namespace eng
