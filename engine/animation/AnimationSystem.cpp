/*
 * Keeps the list of registered players and advances them with the frame's delta time. List and
 * back pointer change together, so neither side keeps a stale link.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"

namespace eng {

AnimationSystem::~AnimationSystem() {
    for (Animation* a : players_) a->system_ = nullptr;
}

void AnimationSystem::add(Animation* a) {
    // A player listed twice would be advanced twice a frame; adding it again keeps its place.
    if (std::find(players_.begin(), players_.end(), a) == players_.end()) players_.push_back(a);
    a->system_ = this;
}

void AnimationSystem::remove(Animation* a) {
    auto it = std::find(players_.begin(), players_.end(), a);
    if (it != players_.end()) players_.erase(it);
    a->system_ = nullptr;
}

void AnimationSystem::animate(World& world) {
    const float dt = world.clock().deltaTime;
    for (Animation* a : players_)
        if (a->isActiveAndEnabled()) a->advance(dt);
}

void AnimationSystem::clearScene(World&) {
    for (Animation* a : players_) a->system_ = nullptr;
    players_.clear();
}

}  // namespace eng
