#pragma once
// Collider pairs to indices for the contact report: open addressing in one slot array that is
// cleared in place and grows only when it would be more than half full (or ahead, by reserve), so
// a step whose pairs fit the slots of earlier steps allocates nothing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

class Collider;

struct ContactPairKey {
    const Collider* lo = nullptr;  // the lower of the two addresses
    const Collider* hi = nullptr;
    bool operator==(const ContactPairKey&) const = default;
    static ContactPairKey of(const Collider* a, const Collider* b) { return a < b ? ContactPairKey{a, b} : ContactPairKey{b, a}; }
};

class ContactPairTable {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    void clear() {
        if (used_ == 0) return;
        for (Slot& s : slots_) s = Slot{};
        used_ = 0;
    }
    size_t find(ContactPairKey k) const {
        if (slots_.empty()) return npos;
        for (size_t i = home(k);; i = (i + 1) & mask()) {
            const Slot& s = slots_[i];
            if (!s.key.lo) return npos;
            if (s.key == k) return s.value;
        }
    }
    // The index stored for k, or value stored as k's new index; the flag tells which.
    std::pair<size_t, bool> tryEmplace(ContactPairKey k, size_t value) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        for (size_t i = home(k);; i = (i + 1) & mask()) {
            Slot& s = slots_[i];
            if (s.key == k) return {s.value, false};
            if (!s.key.lo) {
                s = {k, value};
                ++used_;
                return {value, true};
            }
        }
    }
    // Room for this many pairs without growing.
    void reserve(size_t pairs) {
        size_t n = slots_.empty() ? 64 : slots_.size();
        while (n < pairs * 2) n *= 2;
        if (n > slots_.size()) rehash(n);
    }
    void swap(ContactPairTable& o) noexcept {
        slots_.swap(o.slots_);
        std::swap(used_, o.used_);
    }

private:
    struct Slot {
        ContactPairKey key;
        size_t value = 0;
    };
    size_t mask() const { return slots_.size() - 1; }
    size_t home(ContactPairKey k) const {
        const size_t h = std::hash<const void*>()(k.lo) * 31u ^ std::hash<const void*>()(k.hi);
        return (h ^ (h >> 17)) & mask();
    }
    void grow() { rehash(slots_.empty() ? 64 : slots_.size() * 2); }
    void rehash(size_t size) {
        std::vector<Slot> old;
        old.swap(slots_);
        slots_.assign(size, Slot{});
        used_ = 0;
        for (const Slot& s : old)
            if (s.key.lo) tryEmplace(s.key, s.value);
    }

    std::vector<Slot> slots_;  // a power of two in size
    size_t used_ = 0;
};

}  // namespace eng
