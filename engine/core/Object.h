#pragma once
// Base of everything the content system can create by kind name, and the generation-checked
// handles that objects and components refer to each other by.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

struct KindInfo;

// Anything with a kind: components, data assets, polymorphic records.
class Reflectable {
public:
    virtual ~Reflectable() = default;
    // The registered kind of this instance (its most derived registered class), or null.
    const KindInfo* kind() const { return kind_; }
    const std::string& kindName() const;

private:
    friend struct KindInfo;
    template <class T> friend T* newOfKind();
    const KindInfo* kind_ = nullptr;
};

// Scene objects and components. Each holds a slot in a global table; destroying it bumps the
// slot's generation so every handle to it reads as absent at once.
class Object : public Reflectable {
public:
    Object();
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    struct Id {
        std::uint32_t slot = 0;
        std::uint32_t generation = 0;
        bool operator==(const Id&) const = default;
    };
    Id id() const { return id_; }
    bool alive() const { return alive_; }

    // Looks a handle up; null when the object was destroyed. Inline: handles are read on every
    // step of most components.
    static Object* resolve(Id id) {
        const std::vector<Slot>& table = slots();
        if (id.slot == 0 || id.slot >= table.size()) return nullptr;
        const Slot& s = table[id.slot];
        return s.generation == id.generation ? s.object : nullptr;
    }

protected:
    friend class World;
    friend class ObjectStore;
    // Marks the object dead: its handles stop resolving. Memory stays until the owner frees it.
    void invalidate();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // One table for the process; the game is single-threaded.
    static std::vector<Slot>& slots() {
        static std::vector<Slot> s(1);  // slot 0 is never used
        return s;
    }
    Id id_;
    bool alive_ = true;
};

// A generation-checked handle to an Object subclass. Reads as null once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* p) { if (p) id_ = p->id(); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : id_(o.id()) {}

    T* get() const {
        if (id_.generation == 0) return nullptr;
        return static_cast<T*>(Object::resolve(id_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    Object::Id id() const { return id_; }
    void reset() { id_ = {}; }

private:
    Object::Id id_;
};

}  // namespace eng
