#pragma once
// The live components of one class (and the classes derived from it) in a world: enabled, on an
// object active in the hierarchy. The world keeps each list as components are enabled and
// disabled, in creation order, so a system reads its components from the list instead of
// walking the scene every frame. Ask the world for one with World::live<T>().
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Kind.h"

namespace eng {

class LiveListBase {
public:
    virtual ~LiveListBase() = default;
    // Whether the component belongs in this list (asked once, when it is enabled).
    virtual bool matches(Component* c) const = 0;

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

protected:
    friend class World;
    struct Item {
        Component* component;
        std::uint64_t order;  // creation order
    };
    // Inserts at the component's place in creation order.
    void add(Component* c, std::uint64_t order);
    void remove(Component* c);

    std::vector<Item> items_;  // in creation order
};

template <class T>
class LiveList final : public LiveListBase {
public:
    bool matches(Component* c) const override { return kindCast<T>(c) != nullptr; }

    T* operator[](size_t i) const { return static_cast<T*>(items_[i].component); }

    class iterator {
    public:
        explicit iterator(const Item* p) : p_(p) {}
        T* operator*() const { return static_cast<T*>(p_->component); }
        iterator& operator++() {
            ++p_;
            return *this;
        }
        bool operator!=(const iterator& o) const { return p_ != o.p_; }

    private:
        const Item* p_;
    };
    iterator begin() const { return iterator(items_.data()); }
    iterator end() const { return iterator(items_.data() + items_.size()); }
};

}  // namespace eng
