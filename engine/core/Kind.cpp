#include "engine/core/Kind.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {
std::unordered_map<std::string, std::unique_ptr<KindInfo>>& table() {
    static std::unordered_map<std::string, std::unique_ptr<KindInfo>> t;
    return t;
}
}  // namespace

const MethodInfo* KindInfo::findMethod(std::string_view method) const {
    for (auto& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

KindInfo& Kinds::add(std::string name) {
    auto& t = table();
    auto [it, fresh] = t.emplace(name, std::make_unique<KindInfo>());
    if (!fresh) {
        std::fprintf(stderr, "kind registered twice: %s\n", name.c_str());
        std::abort();
    }
    it->second->name = std::move(name);
    return *it->second;
}

const KindInfo* Kinds::find(std::string_view name) {
    auto& t = table();
    auto it = t.find(std::string(name));
    return it == t.end() ? nullptr : it->second.get();
}

const std::unordered_map<std::string, std::unique_ptr<KindInfo>>& Kinds::all() { return table(); }

}  // namespace eng
