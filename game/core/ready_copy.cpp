#include "game/core/ready_copy.h"

#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/World.h"

void prepare_animation_states(eng::GameObject* root, std::vector<eng::Animation*>& scratch) {
    // The states come from the copy's own clips and find their bones only when first played.
    scratch.clear();
    if (root) root->getComponentsInChildren(scratch, true);
    for (eng::Animation* a : scratch) a->prepareStates();
}

eng::GameObject* ready_copy::make(eng::World& w, const eng::GameObject* tpl) {
    drop(w);
    eng::GameObject* c = tpl ? w.makeReady(tpl) : nullptr;
    if (!c) return nullptr;
    // The animations' states are built now rather than when the copy wakes in the world.
    std::vector<eng::Animation*> anims;
    prepare_animation_states(c, anims);
    copy = c;
    from = tpl;
    return c;
}

eng::GameObject* ready_copy::take(eng::World& w, const eng::GameObject* tpl, eng::Transform* parent) {
    if (!tpl) return nullptr;
    eng::GameObject* c = copy.get();
    if (c && from.get() == tpl) {
        copy = nullptr;
        from = nullptr;
        if (eng::GameObject* in = w.instantiateReady(c, parent)) return in;
    }
    drop(w);
    return w.instantiate(tpl, parent);
}

void ready_copy::drop(eng::World& w) {
    if (eng::GameObject* c = copy.get()) w.dropReady(c);
    copy = nullptr;
    from = nullptr;
}
