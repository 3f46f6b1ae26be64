#pragma once
// The registry of kinds: every class the content system may create is registered once under its
// class name, with the thunks that run its one field list through each field visitor, and the
// methods that data-bound events may call on it.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Function.h"
#include "engine/core/Object.h"

namespace eng {

class FieldLoader;
class FieldDumper;
class FieldCollector;
class FieldCopier;
class FieldRemapper;
struct EventArg;

enum class KindFamily { Component, Asset, Record };

struct MethodInfo {
    std::string name;
    // What the method takes, an EventArg::Type (kept as a number so this header stays light);
    // content binding the method must give an argument of that type.
    int argType = 0;
    std::function<void(Reflectable*, const EventArg&)> invoke;
};

struct KindInfo {
    std::string name;
    std::uint32_t id = 0;  // its place in the registry, for lookups by number

    KindFamily family = KindFamily::Record;
    Reflectable* (*create)() = nullptr;
    void (*load)(Reflectable*, FieldLoader&) = nullptr;
    void (*dump)(Reflectable*, FieldDumper&) = nullptr;
    void (*collect)(Reflectable*, FieldCollector&) = nullptr;
    void (*copy)(Reflectable*, FieldCopier&) = nullptr;
    void (*remap)(Reflectable*, FieldRemapper&) = nullptr;
    bool (*isInstance)(const Reflectable*) = nullptr;
    std::vector<MethodInfo> methods;

    const MethodInfo* findMethod(std::string_view method) const;
    // Creates a default instance with its kind set.
    Reflectable* make() const {
        Reflectable* r = create();
        r->kind_ = this;
        return r;
    }
    static void stamp(Reflectable* r, const KindInfo* k) { r->kind_ = k; }

    // Whether instances of this kind are instances of `other` (the same kind or one it derives
    // from). `sample` is an instance of this kind; the answer is worked out from it once per
    // pair of kinds and then read by id. Main thread only.
    bool isA(const KindInfo& other, const Reflectable* sample) const {
        if (&other == this) return true;
        if (other.id < isA_.size() && isA_[other.id] != 0) return isA_[other.id] == 2;
        return rememberIsA(other, sample);
    }

private:
    bool rememberIsA(const KindInfo& other, const Reflectable* sample) const;
    mutable std::vector<std::uint8_t> isA_;  // by kind id: 0 not asked yet, 1 no, 2 yes
};

class Kinds {
public:
    static KindInfo& add(std::string name);
    static const KindInfo* find(std::string_view name);
    // Every registered kind, in the order of registration (by id).
    static const std::vector<const KindInfo*>& all();
};

// The kind of T once registered (see Registration.h), else null.
template <class T>
struct KindOf {
    static inline const KindInfo* info = nullptr;
};

template <class T>
const KindInfo* kindOf() { return KindOf<T>::info; }

// `r` as a T, or null when it is not one. Registered kinds answer by kind id, without walking
// the class tree; anything else falls back to dynamic_cast.
template <class T, class R>
T* kindCast(R* r) {
    if constexpr (std::is_base_of_v<R, T>) {
        const KindInfo* want = kindOf<std::remove_const_t<T>>();
        const KindInfo* have = r ? r->kind() : nullptr;
        if (want && have) return have->isA(*want, r) ? static_cast<T*>(r) : nullptr;
    }
    return dynamic_cast<T*>(r);
}

}  // namespace eng
