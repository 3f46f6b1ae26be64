#pragma once
// A copy of a template made ahead of need and taken into the world when it is wanted. The heap
// work of the copy (its objects, components, fields and animation states) is done early, when a
// pool is filled; its objects take their place in the world's order only when they are taken in,
// just as a copy made at that moment would, so what runs after does not change.
#include "engine/core/GameObject.h"

#include <vector>

namespace eng {
class Animation;
class World;
}  // namespace eng

// Builds the animation states of every animation under root (also inactive ones), so that none is
// built when the copy first comes into play; `scratch` is a list the caller may keep for reuse.
void prepare_animation_states(eng::GameObject* root, std::vector<eng::Animation*>& scratch);

struct ready_copy {
    eng::Ref<eng::GameObject> copy;
    eng::Ref<eng::GameObject> from;  // the template it was made from

    // Makes the copy of tpl now, held outside the world (one made before is dropped).
    eng::GameObject* make(eng::World& w, const eng::GameObject* tpl);
    // The ready copy when it was made from tpl, taken into the world under parent; otherwise a
    // fresh copy of tpl (a ready one of another template is dropped). Null without tpl.
    eng::GameObject* take(eng::World& w, const eng::GameObject* tpl, eng::Transform* parent = nullptr);
    // Drops the ready copy, if any.
    void drop(eng::World& w);
};
