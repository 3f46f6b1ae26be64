#pragma once
// Scene objects: a name, an active flag, a layer, one Transform and a list of components.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Kind.h"
#include "engine/core/Transform.h"
#include "engine/core/UniquePtr.h"

namespace eng {

class World;
class ObjectStore;

class GameObject final : public Object {
public:
    std::string name;

    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs enable/disable (and creation on first activation) down the hierarchy before returning.
    void setActive(bool on);
    // What data-bound events may call on an object itself.
    template <class M> static void methods(M& m) { m("SetActive", &GameObject::setActive); }

    Transform* transform() const { return transform_; }
    ObjectStore* store() const { return store_; }
    World* world() const;
    bool destroyed() const { return destroyed_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T> T* addComponent() {
        auto* c = new T();
        if (const KindInfo* k = kindOf<T>()) KindInfo::stamp(c, k);
        attach(std::unique_ptr<Component>(c));
        return c;
    }
    Component* addComponent(const KindInfo& kind);

    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = kindCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = kindCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* ch : transform_->children())
            if (auto* t = ch->gameObject()->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    // The same into a list the caller keeps (emptied first), for code that must not allocate.
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        collectInChildren(out, includeInactive);
    }
    template <class T> T* getComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->getComponent<T>()) return c;
        return nullptr;
    }
    // Finds a component whose registered kind is (or derives from) the named kind.
    Component* getComponentOfKind(const KindInfo& kind) const;

private:
    friend class ObjectStore;
    friend class World;
    friend class Transform;
    GameObject();
    void attach(std::unique_ptr<Component> c);
    // After a re-parent: runs activation or deactivation when the object's state in the
    // hierarchy changed.
    void hierarchyChanged();
    // For stores without a world: the flag follows the active flags of the chain.
    void recomputeStaticActivation();
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = kindCast<T>(c.get())) out.push_back(t);
        for (Transform* ch : transform_->children()) ch->gameObject()->collectInChildren(out, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    ObjectStore* store_ = nullptr;
    size_t storeIndex_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
};

template <class T> T* Component::getComponent() const { return gameObject_ ? gameObject_->getComponent<T>() : nullptr; }

// Owns a set of object trees: a running world's objects, or the template trees of the content.
class ObjectStore {
public:
    explicit ObjectStore(World* world = nullptr) : world_(world) {}
    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    // A new object with a Transform; its active flag is on, it gets callbacks only when a world
    // activates it (see World::createObject).
    GameObject* create(std::string name, Transform* parent = nullptr);
    World* world() const { return world_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t size() const { return objects_.size(); }
    // A deep copy of an object tree from any store, without callbacks: components are copied
    // field by field and references into the copied tree are remapped to the copy.
    GameObject* clone(const GameObject* source, Transform* parent);
    // A root object by name, or an object by "root/child" path.
    GameObject* find(std::string_view path) const;
    // Moves the tree rooted at `root` (a root of `from`) into this store as a new root, inactive
    // in the hierarchy; false when `root` is not a root of `from`. The store's lists are grown
    // ahead by reserveFor, so the move itself need not allocate.
    bool adopt(ObjectStore& from, GameObject* root);
    // Room for `more` objects and roots beyond those held now.
    void reserveFor(size_t more);
    // Frees destroyed objects (end of frame).
    void collectGarbage();
    // Frees every object at once, without callbacks.
    void clear();

private:
    friend class World;
    friend class Transform;
    friend class GameObject;
    void release(GameObject* go);  // moves a destroyed object into the graveyard
    void addRoot(GameObject* go, int index = -1);
    void removeRoot(GameObject* go);

    World* world_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<GameObject*> adoptWalk_;  // adopt's working stack, kept between calls
};

}  // namespace eng
