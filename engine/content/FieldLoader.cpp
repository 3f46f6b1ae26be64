#include "engine/content/FieldLoader.h"

#include <algorithm>

namespace eng {

std::string FieldPath::str() const {
    std::string head = parent ? parent->str() : std::string();
    if (!name) return head + "[" + std::to_string(index) + "]";
    return head.empty() ? std::string(name) : head + "." + name;
}

bool FieldLoader::number(const Json& j, const FieldPath& path, double& out) {
    if (!j.is_number()) {
        error(path, "expected a number");
        return false;
    }
    out = j.get<double>();
    return true;
}

GameObject* FieldLoader::resolveObject(const Json& j, const std::string& path) {
    if (!j.is_object()) {
        env_.error(path, "expected {\"ref\": \"path\"} or {\"template\": \"name\"}");
        return nullptr;
    }
    auto tpl = j.find("template");
    auto ref = j.find("ref");
    if (tpl != j.end()) {
        if (!tpl->is_string()) { env_.error(path, "template name must be a string"); return nullptr; }
        GameObject* root = env_.findTemplate(tpl->get<std::string>());
        if (!root) { env_.error(path, "unknown template \"" + tpl->get<std::string>() + "\""); return nullptr; }
        if (ref == j.end()) return root;
        if (!ref->is_string()) { env_.error(path, "ref must be a path string"); return nullptr; }
        // A path inside the template: its first name is the template root's.
        std::string p = ref->get<std::string>();
        size_t slash = p.find('/');
        if (p.substr(0, slash) != root->name) { env_.error(path, "dangling reference \"" + p + "\""); return nullptr; }
        if (slash == std::string::npos) return root;
        Transform* t = root->transform()->find(p.substr(slash + 1));
        if (!t) { env_.error(path, "dangling reference \"" + p + "\""); return nullptr; }
        return t->gameObject();
    }
    if (ref == j.end() || !ref->is_string()) {
        env_.error(path, "expected {\"ref\": \"path\"} or {\"template\": \"name\"}");
        return nullptr;
    }
    GameObject* go = env_.findObject(ref->get<std::string>());
    if (!go) env_.error(path, "dangling reference \"" + ref->get<std::string>() + "\"");
    return go;
}

void FieldLoader::reportUnknown(const std::vector<std::string>& reserved) {
    if (!obj_.is_object()) return;
    for (auto it = obj_.begin(); it != obj_.end(); ++it) {
        const std::string& key = it.key();
        if (std::find_if(seen_.begin(), seen_.end(), [&](const char* s) { return key == s; }) != seen_.end()) continue;
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        FieldPath p{parent_, key.c_str(), 0};
        env_.error(p.str(), "unknown field");
    }
}

Reflectable* LoadEnv::inlineRecord(const Json& j, const std::string& field) {
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) {
        error(field, "expected {\"kind\": \"...\", ...}");
        return nullptr;
    }
    const KindInfo* k = Kinds::find(j["kind"].get<std::string>());
    if (!k) {
        error(field, "unknown kind \"" + j["kind"].get<std::string>() + "\"");
        return nullptr;
    }
    if (!k->create || k->family == KindFamily::Component) {
        error(field, "kind \"" + k->name + "\" cannot be written in place");
        return nullptr;
    }
    Reflectable* r = k->make();
    std::string saved = owner;
    owner = saved.empty() ? field : saved + "." + field;
    loadFields(r, j, *this, {"kind", "name"});
    owner = saved;
    if (auto* a = dynamic_cast<Asset*>(r))
        if (j.contains("name") && j["name"].is_string()) a->name = j["name"].get<std::string>();
    return r;
}

void loadFields(Reflectable* r, const Json& j, LoadEnv& env, const std::vector<std::string>& reserved) {
    FieldLoader loader(j, env);
    if (r->kind() && r->kind()->load) r->kind()->load(r, loader);
    loader.reportUnknown(reserved);
}

}  // namespace eng
