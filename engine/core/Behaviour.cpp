#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

Behaviour::~Behaviour() {
    for (auto& r : routines_) Routine::destroy(r.handle);
    routines_.clear();
}

Behaviour::RoutineId Behaviour::startRoutine(Routine routine) {
    if (!isActiveAndEnabled()) return 0;
    Routine::Handle h = routine.release();
    if (!h) return 0;
    RoutineId id = nextRoutineId_++;
    // Run to the first wait now, as the caller expects.
    ++stepping_;
    h.resume();
    --stepping_;
    if (h.done() || !isActiveAndEnabled()) {
        Routine::destroy(h);
        return 0;
    }
    routines_.push_back({id, h, false});
    if (!inRoutineList_)
        if (World* w = world()) {
            w->routineOwners_.push_back(this);
            inRoutineList_ = true;
        }
    return id;
}

void Behaviour::stopRoutine(RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id) r.stopped = true;
    dropStopped();
}

void Behaviour::stopAllRoutines() {
    for (auto& r : routines_) r.stopped = true;
    dropStopped();
}

size_t Behaviour::routineCount() const {
    size_t n = 0;
    for (auto& r : routines_) n += r.stopped ? 0 : 1;
    return n;
}

void Behaviour::dropStopped() {
    // A routine may stop itself (or its owner) while it runs: its frame is freed once the
    // stepping that runs it returns.
    if (stepping_ > 0) return;
    for (size_t i = 0; i < routines_.size();) {
        if (routines_[i].stopped) {
            Routine::destroy(routines_[i].handle);
            routines_.erase(routines_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void Behaviour::stepRoutines(bool fixedPhase) {
    ++stepping_;
    // Routines started during this pass wait for the next one.
    size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        if (routines_[i].stopped) continue;
        if (!isActiveAndEnabled()) break;
        Routine::Handle h = routines_[i].handle;
        if (!Routine::step(h, fixedPhase)) routines_[i].stopped = true;
    }
    --stepping_;
    dropStopped();
}

}  // namespace eng
