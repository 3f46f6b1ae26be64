#pragma once
// One loaded scene and the frame that runs it.
//
// Frame order (World::step):
//   1. the clock advances; start runs for live components that have not started
//   2. fixed steps for the accumulated scaled time: fixedUpdate, fixed-step routines, then the
//      systems' fixed step (physics and its contact callbacks)
//   3. input (systems)
//   4. update
//   5. routines
//   6. animation sampling (systems)
//   7. lateUpdate
//   8. audio and canvas (systems)
//   9. drawing (systems)
//  10. end of frame: a requested scene switch, then destroyed objects are freed
// Within a phase components run in creation order (the order their creation call ran).
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/time/Time.h"

namespace eng {

class Behaviour;
class Content;
class World;

// An engine service attached to a world (physics, animation, audio, drawing, ...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void fixedStep(World&, float /*dt*/) {}
    virtual void input(World&) {}
    virtual void animate(World&) {}
    virtual void audio(World&) {}
    virtual void canvas(World&) {}
    virtual void render(World&) {}
    virtual void endFrame(World&) {}
    // Before the world's objects are destroyed (scene switch or world end).
    virtual void clearScene(World&) {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that is running (the most recently constructed one still alive).
    static World* current();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    ObjectStore& objects() { return objects_; }
    const std::vector<GameObject*>& roots() const { return objects_.roots(); }

    // Runs one frame of the given real duration.
    void step(float realDelta);

    // A new object. Outside loading it is live at once (creation and enable run for its
    // components as they are added).
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // A deep copy of a template tree (or of any object tree). References inside the copied tree
    // point into the copy; others are kept. The copy keeps the source's name exactly.
    GameObject* instantiate(const GameObject* source, Transform* parent = nullptr, bool worldPositionStays = false);
    GameObject* instantiate(const GameObject* source, Vec3 position, Quat rotation, Transform* parent = nullptr);
    // A copy made ahead of need: built now like instantiate's copy, with its fields and
    // references, but held outside the world (no callbacks, no creation order, not among the
    // world's objects) until instantiateReady takes it in. The heap work is done early while the
    // new objects still take their place in the world's order only when they come in.
    GameObject* makeReady(const GameObject* source);
    // Takes a ready copy into the world, exactly as instantiate would have made it at this call.
    // Null when `ready` is not a ready copy of this world (taken already, or never made here).
    GameObject* instantiateReady(GameObject* ready, Transform* parent = nullptr, bool worldPositionStays = false);
    // Drops a ready copy that will not be taken in.
    void dropReady(GameObject* ready);
    size_t readyCount() const { return ready_.size(); }
    // Idempotent: disable then destroy callbacks run now, handles read as absent at once, memory
    // is freed at the end of the frame.
    void destroy(GameObject* go);
    void destroy(Component* c);

    GameObject* find(std::string_view path) const { return objects_.find(path); }
    template <class T> T* findComponent(bool includeInactive = false) const {
        for (GameObject* r : roots())
            if (auto* c = r->getComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T> std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* r : roots())
            for (auto* c : r->getComponentsInChildren<T>(includeInactive)) out.push_back(c);
        return out;
    }

    // Scenes. The switch happens at the end of the frame.
    void setContent(Content* content) { content_ = content; }
    Content* content() const { return content_; }
    void loadScene(std::string name) { pendingScene_ = std::move(name); }
    const std::string& sceneName() const { return sceneName_; }
    // Replaces the world's objects with the named scene now (used at start-up).
    bool loadSceneNow(const std::string& name);
    void clearScene();

    // While held, new objects get no callbacks; releasing runs creation for every active object
    // in hierarchy order (a scene is loaded whole before any callback runs).
    void beginLoad() { ++loading_; }
    void endLoad();
    bool loading() const { return loading_ > 0; }

    // A component that cannot start (its scene data is unusable) says so here; the front end
    // then stops with a start-up failure instead of running a broken scene.
    void failStartup(const std::string& why) { startupFailures_.push_back(why); }
    const std::vector<std::string>& startupFailures() const { return startupFailures_; }

    // Sends focus or pause to every live component.
    void applicationFocus(bool focused);
    void applicationPause(bool paused);

    template <class S> S& system() {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(S))) return *static_cast<S*>(s.system.get());
        auto sys = std::make_unique<S>(*this);
        S& ref = *sys;
        systems_.push_back({std::type_index(typeid(S)), std::move(sys)});
        return ref;
    }
    template <class S> S* findSystem() const {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(S))) return static_cast<S*>(s.system.get());
        return nullptr;
    }

    // The live components of class T (and its subclasses), in creation order, kept as they are
    // enabled and disabled. The first call makes the list; later calls return the same one.
    template <class T> const LiveList<T>& live() {
        for (auto& l : liveLists_)
            if (l.type == std::type_index(typeid(T))) return *static_cast<LiveList<T>*>(l.list.get());
        auto list = std::make_unique<LiveList<T>>();
        LiveList<T>& ref = *list;
        // Room for every woken component of the class, live or not: pooled objects are woken at
        // a ride's start and shown in its middle, and showing them then grows no list.
        size_t woken = 0;
        for (Component* c : components_)
            if (!c->destroyed_ && ref.matches(c)) ++woken;
        ref.items_.reserve(woken);
        for (Component* c : components_)
            if (c->live_ && !c->destroyed_ && ref.matches(c)) ref.add(c, c->order_);
        liveLists_.push_back({std::type_index(typeid(T)), std::move(list)});
        return ref;
    }

    // Number of components in the world's call lists (live or not yet freed).
    size_t componentCount() const { return components_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Transform;

    void activateTree(GameObject* go);
    void deactivateTree(GameObject* go);
    void wake(Component* c);
    // Room in the per-phase lists for every component of the world's objects not yet woken
    // (screens, effects and pooled objects that wait inactive for their first use).
    void reserveWakeRoom();
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    void disableTreeForDestroy(GameObject* go);
    void destroyTree(GameObject* go);
    void destroyComponentCallbacks(Component* c);
    void runStarts();
    template <class F> void forLive(std::vector<Component*>& list, bool startLate, std::uint8_t skipMask, F&& f);
    void compactLists();
    static void copied(GameObject* root);
    template <class F> void forSystems(F&& f);
    void stepRoutines(bool fixedPhase);
    void endFrame();

    Clock clock_;
    ObjectStore objects_;
    ObjectStore ready_;  // copies made ahead of need (makeReady), outside the world
    std::vector<Component*> components_;  // creation order
    // Per-phase call lists, also in creation order; a component whose class does not override a
    // phase leaves that list at the end of the frame it was found out.
    std::vector<Component*> fixedList_, updateList_, lateList_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;  // runStarts' working list, kept between frames
    // The children being walked by (de)activateTree, one stretch per nesting level, so that
    // showing and hiding pooled objects allocates nothing once the stack has grown.
    std::vector<Transform*> treeWalk_;
    std::vector<Behaviour*> routineOwners_;
    std::vector<Component*> deadComponents_;
    // Which call lists have entries to drop at the end of the frame: the phase bits of
    // Component::kSkip* for a phase found unused, all of them and kListsDestroyed for a destroy.
    static constexpr std::uint8_t kListsDestroyed = 8;
    std::uint8_t listsToCompact_ = 0;
    std::uint64_t nextOrder_ = 1;
    double fixedAccumulator_ = 0.0;
    int loading_ = 0;
    Content* content_ = nullptr;
    std::string sceneName_;
    std::string pendingScene_;
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<WorldSystem> system;
    };
    std::vector<SystemEntry> systems_;
    struct LiveListEntry {
        std::type_index type;
        std::unique_ptr<LiveListBase> list;
    };
    std::vector<LiveListEntry> liveLists_;
    std::vector<std::string> startupFailures_;
};

}  // namespace eng
