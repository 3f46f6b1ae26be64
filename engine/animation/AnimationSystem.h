#pragma once
// Advances and samples the enabled Animation players once a frame (the world's animation phase:
// after update and routines, before lateUpdate), on scaled time, in the order they were enabled.
#include <vector>

#include "engine/core/World.h"

namespace eng {

class Animation;

class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World&) {}
    ~AnimationSystem() override;

    void animate(World& world) override;
    void clearScene(World& world) override;

    void add(Animation* a);
    void remove(Animation* a);
    size_t playerCount() const { return players_.size(); }

private:
    std::vector<Animation*> players_;
};

}  // namespace eng
