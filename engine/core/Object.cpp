/*
 * Gives each Object a slot on construction and recycles it on invalidation, changing its
 * generation so old handles stop matching.
 */
#include "engine/core/Object.h"

#include "engine/core/Kind.h"

namespace eng {

namespace {
std::vector<std::uint32_t>& freeSlots() {
    static std::vector<std::uint32_t> f;
    return f;
}
}  // namespace

const std::string& Reflectable::kindName() const {
    static const std::string none;
    return kind_ ? kind_->name : none;
}

Object::Object() {
    auto& table = slots();
    auto& free = freeSlots();
    std::uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(table.size());
        table.push_back({});
    }
    table[slot].object = this;
    id_ = {slot, table[slot].generation};
}

Object::~Object() { invalidate(); }

void Object::invalidate() {
    // An object invalidated before its destructor runs must not put its slot on the free list
    // twice.
    if (!alive_) return;
    alive_ = false;
    auto& s = slots()[id_.slot];
    s.object = nullptr;
    // Generation 0 marks an empty Ref, so wrapping skips it.
    if (++s.generation == 0) s.generation = 1;
    freeSlots().push_back(id_.slot);
}

}  // namespace eng
