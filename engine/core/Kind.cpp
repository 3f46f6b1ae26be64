/*
 * Registers kinds in two views that grow together: a table by name that owns each KindInfo, and a
 * list by id that borrows the pointers. Lookups by name read the first and walks over all kinds
 * the second, while ids also index the is-a answers a kind caches.
 */
#include "engine/core/Kind.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace eng {

namespace {
std::unordered_map<std::string, std::unique_ptr<KindInfo>>& table() {
    static std::unordered_map<std::string, std::unique_ptr<KindInfo>> t;
    return t;
}
// The same kinds by id, for the callers that walk them all.
std::vector<const KindInfo*>& byId() {
    static std::vector<const KindInfo*> v;
    return v;
}
}  // namespace

const MethodInfo* KindInfo::findMethod(std::string_view method) const {
    for (auto& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

bool KindInfo::rememberIsA(const KindInfo& other, const Reflectable* sample) const {
    bool yes = other.isInstance && sample && other.isInstance(sample);
    // Asking about id 5 while the cache is empty grows it to six entries; 0 to 4 stay 0, not asked
    // yet.
    if (isA_.size() <= other.id) isA_.resize(other.id + 1, 0);
    isA_[other.id] = yes ? 2 : 1;
    return yes;
}

KindInfo& Kinds::add(std::string name) {
    auto& t = table();
    auto [it, fresh] = t.emplace(name, std::make_unique<KindInfo>());
    if (!fresh) {
        std::fprintf(stderr, "kind registered twice: %s\n", name.c_str());
        std::abort();
    }
    it->second->name = std::move(name);
    // The size already counts the new entry, so the first kind gets id 0, its index in byId().
    it->second->id = static_cast<std::uint32_t>(t.size() - 1);
    byId().push_back(it->second.get());
    return *it->second;
}

const KindInfo* Kinds::find(std::string_view name) {
    auto& t = table();
    auto it = t.find(std::string(name));
    return it == t.end() ? nullptr : it->second.get();
}

const std::vector<const KindInfo*>& Kinds::all() { return byId(); }

}  // namespace eng
