/*
 * Builds and owns trees of objects and keeps each object's activation in step with its place in
 * the tree. An ObjectStore holds the objects in a flat owning list, while the tree shape lives in
 * the transforms and the list of roots. When the store belongs to a world, changes to active or
 * enabled flags are handed to that world; without one, the flags are just recomputed down the
 * tree. Cloning builds the whole copy first, then copies fields, then redirects references.
 * Destroyed objects wait in a graveyard until collectGarbage.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/StructureVersion.h"
#include "engine/core/World.h"

namespace eng {

namespace {
// Atomic: template trees are built on the content loader's threads too.
std::atomic<std::uint64_t> g_structureVersion{0};
}  // namespace

// Relaxed order is enough for a bare change counter, but seeing a new value does not promise that
// another thread's tree edits are visible.
std::uint64_t structureVersion() { return g_structureVersion.load(std::memory_order_relaxed); }
void structureChanged() { g_structureVersion.fetch_add(1, std::memory_order_relaxed); }

GameObject::GameObject() {
    // Objects have a kind of their own so events find their methods like a component's.
    if (const KindInfo* k = kindOf<GameObject>()) KindInfo::stamp(this, k);
}

World* GameObject::world() const { return store_ ? store_->world() : nullptr; }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
// Null until attach or create has set the object, so a component's constructor cannot reach its
// world.
World* Component::world() const { return gameObject_ ? gameObject_->world() : nullptr; }

void Component::setEnabled(bool on) {
    if (enabled_ == on || isTransform_) return;
    enabled_ = on;
    World* w = world();
    // The flag is already stored, so a component that has not awoken or sits on an inactive object
    // just keeps the new setting, and no callback runs now.
    if (!w || destroyed_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    if (on) w->enableComponent(this);
    else w->disableComponent(this);
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    activeSelf_ = on;
    structureChanged();
    World* w = world();
    if (!w) {
        recomputeStaticActivation();
        return;
    }
    if (w->loading()) return;  // the load's end activates what is active
    if (on) {
        Transform* p = transform_->parent();
        // Under an inactive parent only the object's own flag changes; nothing is activated.
        if (!p || p->gameObject()->activeInHierarchy_) w->activateTree(this);
    } else {
        w->deactivateTree(this);
    }
}

// Sets this object's flag before visiting the children, because each child reads its parent's
// result. With an inactive root, a child whose own flag is on still ends up inactive in the
// hierarchy.
void GameObject::recomputeStaticActivation() {
    Transform* p = transform_->parent();
    activeInHierarchy_ = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    for (Transform* c : transform_->children()) c->gameObject()->recomputeStaticActivation();
}

void GameObject::hierarchyChanged() {
    World* w = world();
    if (!w) {
        recomputeStaticActivation();
        return;
    }
    if (w->loading() || destroyed_) return;
    Transform* p = transform_->parent();
    bool shouldBeActive = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (shouldBeActive && !activeInHierarchy_) w->activateTree(this);
    else if (!shouldBeActive && activeInHierarchy_) w->deactivateTree(this);
}

Component* GameObject::addComponent(const KindInfo& kind) {
    if (kind.family != KindFamily::Component) return nullptr;
    auto* c = static_cast<Component*>(kind.make());
    attach(std::unique_ptr<Component>(c));
    return c;
}

// The component is linked and listed before wake, so code run from there can already find it on
// its object.
void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    structureChanged();
    World* w = world();
    if (w && activeInHierarchy_ && !w->loading()) {
        w->wake(raw);
        // The flags are read again because wake may have disabled, destroyed or already enabled
        // the component, or deactivated its object.
        if (raw->enabled_ && !raw->destroyed_ && !raw->live_ && activeInHierarchy_) w->enableComponent(raw);
    }
}

Component* GameObject::getComponentOfKind(const KindInfo& kind) const {
    for (auto& c : components_)
        if (!c->destroyed_ && kind.isInstance && kind.isInstance(c.get())) return c.get();
    return nullptr;
}

ObjectStore::~ObjectStore() { clear(); }

GameObject* ObjectStore::create(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = go.get();
    raw->name = std::move(name);
    raw->store_ = this;
    raw->storeIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    auto* t = new Transform();
    if (const KindInfo* k = kindOf<Transform>()) KindInfo::stamp(t, k);
    t->gameObject_ = raw;
    raw->transform_ = t;
    // The transform goes straight into the list instead of through attach, so it is the first
    // component and no wake runs for it.
    raw->components_.push_back(std::unique_ptr<Component>(t));
    structureChanged();
    // A parent from another store is ignored and the object becomes a root here.
    if (parent && parent->gameObject()->store() == this) {
        t->parent_ = parent;
        parent->children_.push_back(t);
    } else {
        addRoot(raw);
    }
    if (!world_) raw->recomputeStaticActivation();
    return raw;
}

// For "a/b/c" the root "a" is matched and "b/c" is looked up below its transform. The first root
// with a matching name decides: if the rest is not found there, later roots of the same name are
// not tried.
GameObject* ObjectStore::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name != head) continue;
        if (slash == std::string_view::npos) return r;
        Transform* t = r->transform()->find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
    return nullptr;
}

void ObjectStore::addRoot(GameObject* go, int index) {
    if (index < 0 || index >= static_cast<int>(roots_.size())) roots_.push_back(go);
    else roots_.insert(roots_.begin() + index, go);
}

void ObjectStore::removeRoot(GameObject* go) {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    if (it != roots_.end()) roots_.erase(it);
}

// Removes by swapping in the last object: with five objects, releasing index 1 moves the one at
// index 4 there and renumbers it. Pointers to the released object stay valid until the graveyard
// is emptied.
void ObjectStore::release(GameObject* go) {
    size_t i = go->storeIndex_;
    if (i >= objects_.size() || objects_[i].get() != go) return;
    graveyard_.push_back(std::move(objects_[i]));
    // When the object is itself the last entry, its slot is already empty and there is nothing to
    // renumber.
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->storeIndex_ = i;
    }
    objects_.pop_back();
}

namespace {
struct ClonePair {
    const Component* source;
    Component* copy;
};

GameObject* cloneTree(ObjectStore& store, const GameObject* src, Transform* parent,
                      CopyMap& map, std::vector<ClonePair>& pairs) {
    GameObject* go = store.create(src->name, parent);
    go->setLayer(src->layer());
    if (!src->activeSelf()) go->setActive(false);
    Transform* st = src->transform();
    Transform* dt = go->transform();
    dt->setLocalPosition(st->localPosition());
    dt->setLocalRotation(st->localRotation());
    dt->setLocalScale(st->localScale());
    map.add(src, go);
    map.add(st, dt);
    for (auto& c : src->components()) {
        // The new object already has its transform, whose values were copied above.
        if (c.get() == st || !c->alive()) continue;
        const KindInfo* k = c->kind();
        if (!k || !k->create) {
            // The skipped component never enters the map, so a copied reference to it keeps
            // pointing at the original.
            Log::warning("instantiate: a component without a registered kind is left out on " + src->name);
            continue;
        }
        Component* copy = go->addComponent(*k);
        if (!c->enabled()) copy->setEnabled(false);
        map.add(c.get(), copy);
        pairs.push_back({c.get(), copy});
    }
    for (Transform* child : st->children()) cloneTree(store, child->gameObject(), dt, map, pairs);
    return go;
}
}  // namespace

GameObject* ObjectStore::clone(const GameObject* source, Transform* parent) {
    if (!source || !source->alive()) return nullptr;
    CopyMap map;
    std::vector<ClonePair> pairs;
    map.reserve(64);
    pairs.reserve(32);
    GameObject* copy = cloneTree(*this, source, parent, map, pairs);
    FieldCollector collector;
    for (auto& p : pairs) {
        const KindInfo* k = p.source->kind();
        collector.fields.clear();
        k->collect(const_cast<Component*>(p.source), collector);
        FieldCopier copier(collector.fields);
        k->copy(p.copy, copier);
    }
    // Remapping waits until every field is copied, since a reference may point at any object in
    // the tree. References to things outside the tree are not in the map and stay as they are.
    FieldRemapper remapper(map);
    for (auto& p : pairs) p.copy->kind()->remap(p.copy, remapper);
    return copy;
}

bool ObjectStore::adopt(ObjectStore& from, GameObject* root) {
    if (!root || root->store_ != &from || &from == this) return false;
    auto r = std::find(from.roots_.begin(), from.roots_.end(), root);
    if (r == from.roots_.end()) return false;
    from.roots_.erase(r);
    // Depth first, the way the copy was built, so the objects keep their relative order here.
    std::vector<GameObject*>& stack = adoptWalk_;
    stack.clear();
    stack.push_back(root);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        const auto& kids = g->transform_->children();
        // Pushed in reverse so the first child is popped first: for children A and B, B goes on
        // the stack, then A.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
        // Read only now, because removing earlier objects of the tree may have moved this one to
        // another slot.
        const size_t i = g->storeIndex_;
        std::unique_ptr<GameObject> owned = std::move(from.objects_[i]);
        if (i + 1 != from.objects_.size()) {
            from.objects_[i] = std::move(from.objects_.back());
            from.objects_[i]->storeIndex_ = i;
        }
        from.objects_.pop_back();
        g->store_ = this;
        g->storeIndex_ = objects_.size();
        // A store without a world computes activation itself; in a world it comes from activation.
        if (world_) g->activeInHierarchy_ = false;
        objects_.push_back(std::move(owned));
    }
    addRoot(root);
    structureChanged();
    return true;
}

void ObjectStore::reserveFor(size_t more) {
    if (objects_.capacity() < objects_.size() + more) objects_.reserve(objects_.size() + more);
    if (roots_.capacity() < roots_.size() + more) roots_.reserve(roots_.size() + more);
    // The walk of an adopted tree never holds more than the tree's objects.
    if (adoptWalk_.capacity() < more) adoptWalk_.reserve(more);
}

void ObjectStore::collectGarbage() { graveyard_.clear(); }

void ObjectStore::clear() {
    // The roots are plain pointers into objects_, so they are dropped before their owners.
    roots_.clear();
    graveyard_.clear();
    objects_.clear();
}

}  // namespace eng
