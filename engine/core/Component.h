#pragma once
// Components live on a GameObject and receive the lifecycle calls of the world they are in.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    World* world() const;

    // The component's own switch; it runs only while it is enabled and its object is active in
    // the hierarchy. Switching it runs enable or disable synchronously.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return live_; }

    template <class T> T* getComponent() const;

    // Lifecycle, in the order the world calls them.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The defaults mark themselves unused, so the world stops calling a phase a class does not
    // override (a world of thousands of components pays only for the work they do).
    virtual void fixedUpdate() { skipPhases_ |= kSkipFixed; }
    virtual void update() { skipPhases_ |= kSkipUpdate; }
    virtual void lateUpdate() { skipPhases_ |= kSkipLate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Called once on each component of a copy the world makes (instantiate, makeReady) when the
    // copy is built whole, before any other callback: a component takes here the room it would
    // otherwise take on its first use, which for a pooled copy (made at a ride's start, kept
    // inactive) falls in the middle of the ride.
    virtual void onCopied() {}
    // Physics, delivered after the step.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider*) {}
    virtual void onTriggerStay(Collider*) {}
    virtual void onTriggerExit(Collider*) {}
    // Application.
    virtual void onApplicationFocus(bool) {}
    virtual void onApplicationPause(bool) {}

    bool awoken() const { return awoken_; }
    bool isTransform() const { return isTransform_; }
    bool started() const { return started_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class ObjectStore;
    friend class Transform;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;        // enable has run and disable has not
    bool destroyed_ = false;
    bool listed_ = false;      // in the world's call list
    bool isTransform_ = false;
    bool isBehaviour_ = false;
    std::uint64_t order_ = 0;  // creation order: the order of every phase
    static constexpr std::uint8_t kSkipFixed = 1, kSkipUpdate = 2, kSkipLate = 4;
    std::uint8_t skipPhases_ = 0;
};

}  // namespace eng
