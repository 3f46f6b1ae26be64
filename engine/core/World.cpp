#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/StructureVersion.h"

namespace eng {

namespace {
constexpr int kMaxFixedStepsPerFrame = 64;
// Behaviours with routines running in one frame: a fight's riders, enemies and their resets, the
// interface's timers. Room for them from the start, so that a busy frame grows no list.
constexpr size_t kReservedRoutineOwners = 256;
}  // namespace

World::World() : objects_(this), ready_(nullptr) {
    CurrentInstance<World>::enter(this);
    Time::setClock(&clock_);
    routineOwners_.reserve(kReservedRoutineOwners);
}

World::~World() {
    // Everything in the world goes the way a destroyed object goes: disable and destroy
    // callbacks, then its memory (components destroyed before any frame ran included).
    // Systems go last since components may still talk to them from their destructors.
    clearScene();
    objects_.clear();
    ready_.clear();
    liveLists_.clear();
    systems_.clear();
    CurrentInstance<World>::leave(this);
    if (&Time::clock() == &clock_) {
        World* next = CurrentInstance<World>::get();
        Time::setClock(next ? &next->clock_ : nullptr);
    }
}

World* World::current() { return CurrentInstance<World>::get(); }

GameObject* World::createObject(std::string name, Transform* parent) {
    GameObject* go = objects_.create(std::move(name), parent);
    if (!loading()) go->hierarchyChanged();
    return go;
}

void World::endLoad() {
    if (loading_ == 0 || --loading_ > 0) return;
    std::vector<GameObject*> roots = objects_.roots();
    for (GameObject* r : roots)
        if (r->alive() && !r->destroyed_ && r->activeSelf_ && !r->activeInHierarchy_) activateTree(r);
    reserveWakeRoom();
}

void World::reserveWakeRoom() {
    // A component woken for the first time in the middle of a ride (a screen shown first then)
    // would otherwise grow these lists then.
    size_t asleep = 0;
    for (const auto& go : objects_.objects_)
        for (const auto& c : go->components_)
            if (c && !c->awoken_ && !c->destroyed_ && !c->isTransform_) ++asleep;
    for (std::vector<Component*>* list : {&components_, &fixedList_, &updateList_, &lateList_, &pendingStart_, &startBatch_})
        list->reserve(list->size() + asleep);
}

void World::wake(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    c->awoken_ = true;
    c->order_ = nextOrder_++;
    if (c->isTransform_) {
        c->live_ = true;
        return;
    }
    components_.push_back(c);
    fixedList_.push_back(c);
    updateList_.push_back(c);
    lateList_.push_back(c);
    c->listed_ = true;
    c->awake();
}

void World::enableComponent(Component* c) {
    if (c->live_ || c->destroyed_) return;
    c->live_ = true;
    for (auto& l : liveLists_)
        if (l.list->matches(c)) l.list->add(c, c->order_);
    if (!c->started_ && c->listed_) pendingStart_.push_back(c);
    c->onEnable();
}

void World::disableComponent(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    for (auto& l : liveLists_)
        if (l.list->matches(c)) l.list->remove(c);
    if (c->isBehaviour_) static_cast<Behaviour*>(c)->stopAllRoutines();
    c->onDisable();
}

void World::activateTree(GameObject* go) {
    if (go->activeInHierarchy_ || go->destroyed_ || !go->activeSelf_) return;
    go->activeInHierarchy_ = true;
    // Callbacks may add components or children; walk by index and recheck state each time.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        if (!go->activeInHierarchy_) return;
        Component* c = go->components_[i].get();
        if (c->destroyed_) continue;
        wake(c);
        if (go->activeInHierarchy_ && c->enabled_ && !c->destroyed_) enableComponent(c);
    }
    // Callbacks may reparent children; walk the ones there now (by index: a nested walk grows
    // the stack above this stretch).
    const size_t base = treeWalk_.size();
    treeWalk_.insert(treeWalk_.end(), go->transform_->children().begin(), go->transform_->children().end());
    const size_t end = treeWalk_.size();
    for (size_t i = base; i < end && go->activeInHierarchy_; ++i) {
        GameObject* child = treeWalk_[i]->gameObject();
        if (child->alive() && child->transform_->parent() == go->transform_) activateTree(child);
    }
    treeWalk_.resize(base);
}

void World::deactivateTree(GameObject* go) {
    if (!go->activeInHierarchy_) return;
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->destroyed_ && c->live_) disableComponent(c);
    }
    const size_t base = treeWalk_.size();
    treeWalk_.insert(treeWalk_.end(), go->transform_->children().begin(), go->transform_->children().end());
    const size_t end = treeWalk_.size();
    for (size_t i = base; i < end; ++i) {
        GameObject* child = treeWalk_[i]->gameObject();
        if (child->alive() && child->transform_->parent() == go->transform_) deactivateTree(child);
    }
    treeWalk_.resize(base);
}

void World::destroyComponentCallbacks(Component* c) {
    if (c->live_) disableComponent(c);
    if (c->awoken_) c->onDestroy();
}

void World::disableTreeForDestroy(GameObject* go) {
    // Unlike deactivateTree this walks the whole subtree even when the object already reads as
    // inactive: a disable callback that destroys its own object comes back here while the outer
    // pass is half way, and the components it has not reached yet still need their disable.
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->destroyed_ && c->live_) disableComponent(c);
    }
    std::vector<Transform*> kids = go->transform_->children();
    for (Transform* t : kids) {
        GameObject* child = t->gameObject();
        if (child->alive() && !child->destroyed_ && child->transform_->parent() == go->transform_) disableTreeForDestroy(child);
    }
}

void World::destroyTree(GameObject* go) {
    go->destroyed_ = true;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyed_) continue;
        if (c->live_) disableComponent(c);  // one enabled again from a disable callback
        c->destroyed_ = true;
        if (c->awoken_ && !c->isTransform_) c->onDestroy();
        if (c->listed_) listsToCompact_ = 0xff;
    }
    std::vector<Transform*> kids = go->transform_->children();
    for (Transform* t : kids)
        if (!t->gameObject()->destroyed_) destroyTree(t->gameObject());
}

void World::destroy(GameObject* go) {
    if (!go || go->destroyed_ || !go->alive() || go->store() != &objects_) return;
    // Disable runs first, for the whole subtree, then destroy.
    disableTreeForDestroy(go);
    if (go->destroyed_) return;  // a disable callback destroyed it already
    destroyTree(go);
    structureChanged();

    // Detach from the hierarchy now so searches no longer see it.
    Transform* t = go->transform_;
    if (t->parent_) {
        auto& list = t->parent_->children_;
        list.erase(std::find(list.begin(), list.end(), t));
        t->parent_ = nullptr;
        t->markMoved();
    } else {
        objects_.removeRoot(go);
    }
    // Handles read as absent at once; memory goes at the end of the frame.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (Transform* c : g->transform_->children()) stack.push_back(c->gameObject());
        for (auto& c : g->components_) c->invalidate();
        g->invalidate();
        objects_.release(g);
    }
}

void World::destroy(Component* c) {
    if (!c || c->destroyed_ || !c->alive()) return;
    if (c->isTransform_) {
        destroy(c->gameObject());
        return;
    }
    GameObject* go = c->gameObject_;
    if (go->store() != &objects_) return;
    destroyComponentCallbacks(c);
    if (c->destroyed_) return;
    c->destroyed_ = true;
    structureChanged();
    if (c->listed_) listsToCompact_ = 0xff;
    c->invalidate();
    auto& list = go->components_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == c) {
            deadComponents_.push_back(list[i].release());
            list.erase(list.begin() + static_cast<long>(i));
            break;
        }
}

// ---- instantiate ---------------------------------------------------------------------------

// Every component of a copy just built hears of it (its chance to take its room now).
void World::copied(GameObject* root) {
    for (auto& c : root->components())
        if (c->alive()) c->onCopied();
    for (Transform* child : root->transform()->children()) copied(child->gameObject());
}

GameObject* World::instantiate(const GameObject* source, Transform* parent, bool worldPositionStays) {
    if (!source || !source->alive()) return nullptr;
    // The copy is built whole, with its fields and references, before any of its callbacks run.
    ++loading_;
    GameObject* copy = objects_.clone(source, nullptr);
    if (copy) copied(copy);
    --loading_;
    if (parent) {
        copy->transform()->setParent(parent, worldPositionStays);  // runs activation
    } else if (!loading()) {
        copy->hierarchyChanged();
    }
    return copy;
}

GameObject* World::instantiate(const GameObject* source, Vec3 position, Quat rotation, Transform* parent) {
    if (!source) return nullptr;
    ++loading_;
    GameObject* copy = instantiate(source, parent, false);
    --loading_;
    if (!copy) return nullptr;
    copy->transform()->setPosition(position);
    copy->transform()->setRotation(rotation);
    if (!loading()) copy->hierarchyChanged();
    return copy;
}

GameObject* World::makeReady(const GameObject* source) {
    if (!source || !source->alive()) return nullptr;
    GameObject* copy = ready_.clone(source, nullptr);
    // Room in the world's lists for the copy, so that taking it in later allocates nothing.
    objects_.reserveFor(ready_.size());
    if (copy) copied(copy);
    return copy;
}

GameObject* World::instantiateReady(GameObject* ready, Transform* parent, bool worldPositionStays) {
    if (!ready || !ready->alive() || ready->store() != &ready_) return nullptr;
    if (!objects_.adopt(ready_, ready)) return nullptr;
    // From here on as instantiate goes once its copy is built.
    if (parent) {
        ready->transform()->setParent(parent, worldPositionStays);
    } else if (!loading()) {
        ready->hierarchyChanged();
    }
    return ready;
}

void World::dropReady(GameObject* ready) {
    if (!ready || !ready->alive() || ready->store() != &ready_) return;
    // Never woken: no callbacks to run, only the copy to free.
    ObjectStore gone;
    if (gone.adopt(ready_, ready)) gone.clear();
}

// ---- frame ---------------------------------------------------------------------------------

template <class F> void World::forSystems(F&& f) {
    // By index: a hook may attach a new system (which then runs from its next phase).
    for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i].system);
}

template <class F> void World::forLive(std::vector<Component*>& list, bool startLate, std::uint8_t skipMask, F&& f) {
    // Components added during the pass wait for the next one. A component that has not started
    // yet starts here when the pass is the per-frame one; other passes leave it out, so nothing
    // runs before its first per-frame call.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->destroyed_ || !c->live_) continue;
        if (!c->started_) {
            if (!startLate) continue;
            c->started_ = true;
            c->start();
            if (c->destroyed_ || !c->live_) continue;
        }
        if (c->skipPhases_ & skipMask) continue;
        f(c);
        // The class does not override this phase: it leaves the list at the end of the frame.
        if (c->skipPhases_ & skipMask) listsToCompact_ |= skipMask;
    }
}

void World::runStarts() {
    if (pendingStart_.empty()) return;
    // In creation order; starts that enable further components add them for the next frame.
    std::vector<Component*> batch;
    batch.swap(startBatch_);  // the buffer of earlier frames (a start that runs starts gets a fresh one)
    batch.swap(pendingStart_);
    std::sort(batch.begin(), batch.end(), [](Component* a, Component* b) { return a->order_ < b->order_; });
    for (Component* c : batch) {
        if (c->destroyed_ || !c->live_ || c->started_) continue;
        c->started_ = true;
        c->start();
    }
    batch.clear();
    if (batch.capacity() > startBatch_.capacity()) startBatch_.swap(batch);
}

void World::compactLists() {
    // Only the lists something left since the last time: most frames destroy nothing.
    const std::uint8_t dirty = listsToCompact_;
    if (!dirty) return;
    listsToCompact_ = 0;
    auto gone = [](Component* c) { return c->destroyed_; };
    if (dirty & kListsDestroyed) {
        std::erase_if(components_, gone);
        std::erase_if(pendingStart_, gone);
    }
    if (dirty & Component::kSkipFixed)
        std::erase_if(fixedList_, [](Component* c) { return c->destroyed_ || (c->skipPhases_ & Component::kSkipFixed); });
    if (dirty & Component::kSkipUpdate)
        std::erase_if(updateList_, [](Component* c) { return c->destroyed_ || (c->skipPhases_ & Component::kSkipUpdate); });
    if (dirty & Component::kSkipLate)
        std::erase_if(lateList_, [](Component* c) { return c->destroyed_ || (c->skipPhases_ & Component::kSkipLate); });
}

void World::stepRoutines(bool fixedPhase) {
    size_t n = routineOwners_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = routineOwners_[i];
        if (b->destroyed_ || !b->live_ || b->routines_.empty()) continue;
        b->stepRoutines(fixedPhase);
    }
}

void World::step(float realDelta) {
    Time::setClock(&clock_);
    clock_.inFixedStep = false;
    clock_.advance(realDelta);
    runStarts();

    // Fixed steps for the accumulated scaled time. A zero step or time scale runs none.
    if (clock_.fixedDeltaTime > 0.0f && clock_.timeScale > 0.0f) {
        fixedAccumulator_ += clock_.deltaTime;
        const double fixed = clock_.fixedDeltaTime;
        int steps = 0;
        while (fixedAccumulator_ + 1e-9 >= fixed && steps < kMaxFixedStepsPerFrame) {
            fixedAccumulator_ -= fixed;
            ++steps;
            clock_.fixedTime += fixed;
            clock_.inFixedStep = true;
            forLive(fixedList_, false, Component::kSkipFixed, [](Component* c) { c->fixedUpdate(); });
            stepRoutines(true);
            forSystems([&](WorldSystem& s) { s.fixedStep(*this, clock_.fixedDeltaTime); });
            clock_.inFixedStep = false;
        }
        if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;
    } else {
        fixedAccumulator_ = 0.0;
    }

    forSystems([&](WorldSystem& s) { s.input(*this); });
    forLive(updateList_, true, Component::kSkipUpdate, [](Component* c) { c->update(); });
    stepRoutines(false);
    forSystems([&](WorldSystem& s) { s.animate(*this); });
    forLive(lateList_, false, Component::kSkipLate, [](Component* c) { c->lateUpdate(); });
    forSystems([&](WorldSystem& s) { s.audio(*this); });
    forSystems([&](WorldSystem& s) { s.canvas(*this); });
    forSystems([&](WorldSystem& s) { s.render(*this); });
    endFrame();
}

void World::endFrame() {
    forSystems([&](WorldSystem& s) { s.endFrame(*this); });
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        loadSceneNow(name);
    }
    // Drop destroyed entries from the call lists, then free their memory.
    compactLists();
    std::erase_if(routineOwners_, [](Behaviour* b) {
        if (b->destroyed_ || b->routines_.empty()) {
            b->inRoutineList_ = false;
            return true;
        }
        return false;
    });
    for (Component* c : deadComponents_) delete c;
    deadComponents_.clear();
    objects_.collectGarbage();
}

void World::clearScene() {
    forSystems([&](WorldSystem& s) { s.clearScene(*this); });
    std::vector<GameObject*> roots = objects_.roots();
    for (GameObject* r : roots) destroy(r);
    compactLists();
    std::erase_if(routineOwners_, [](Behaviour* b) { b->inRoutineList_ = false; return true; });
    for (Component* c : deadComponents_) delete c;
    deadComponents_.clear();
    objects_.collectGarbage();
    ready_.clear();  // copies made ahead for the scene's objects go with them
    sceneName_.clear();
}

void World::applicationFocus(bool focused) {
    forLive(components_, false, 0, [focused](Component* c) { c->onApplicationFocus(focused); });
}

void World::applicationPause(bool paused) {
    forLive(components_, false, 0, [paused](Component* c) { c->onApplicationPause(paused); });
}

}  // namespace eng
