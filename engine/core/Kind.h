#pragma once
// The registry of kinds: every class the content system may create is registered once under its
// class name, with the thunks that run its one field list through each field visitor, and the
// methods that data-bound events may call on it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
};

class Kinds {
public:
    static KindInfo& add(std::string name);
    static const KindInfo* find(std::string_view name);
    static const std::unordered_map<std::string, std::unique_ptr<KindInfo>>& all();
};

// The kind of T once registered (see Registration.h), else null.
template <class T>
struct KindOf {
    static inline const KindInfo* info = nullptr;
};

template <class T>
const KindInfo* kindOf() { return KindOf<T>::info; }

}  // namespace eng
