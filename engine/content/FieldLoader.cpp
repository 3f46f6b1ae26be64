#include "engine/content/FieldLoader.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::string FieldPath::str() const {
    std::string head = parent ? parent->str() : std::string();
    if (!name) return head + "[" + std::to_string(index) + "]";
    return head.empty() ? std::string(name) : head + "." + name;
}

bool FieldLoader::number(const Json& j, const FieldPath& path, double& out, bool single) {
    if (!j.is_number()) {
        error(path, "expected a number");
        return false;
    }
    out = j.get<double>();
    // A float field given 1e300 would hold infinity, which a dump cannot write back.
    if (single ? !std::isfinite(static_cast<float>(out)) : !std::isfinite(out)) {
        error(path, j.dump() + " is outside the range of a " + (single ? "float (-3.4e38..3.4e38)" : "double"));
        return false;
    }
    return true;
}

bool FieldLoader::integer(const Json& j, const FieldPath& path, std::int64_t lo, std::uint64_t hi, std::int64_t& out) {
    auto outside = [&] {
        error(path, j.dump() + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
        return false;
    };
    // The library keeps non-negative whole numbers unsigned and negative ones signed.
    if (j.is_number_unsigned()) {
        std::uint64_t u = j.get<std::uint64_t>();
        if (u > hi) return outside();
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        std::int64_t v = j.get<std::int64_t>();
        if (v < lo || (v >= 0 && static_cast<std::uint64_t>(v) > hi)) return outside();
        out = v;
        return true;
    }
    if (!j.is_number()) {
        error(path, "expected a number");
        return false;
    }
    double d = j.get<double>();
    if (d != std::floor(d)) {
        error(path, "expected an integer");
        return false;
    }
    // hi + 1 is exact where it matters and rounds to 2^63 or 2^64 for the 64-bit types.
    if (d < static_cast<double>(lo) || d >= static_cast<double>(hi) + 1.0) return outside();
    out = d < 0 ? static_cast<std::int64_t>(d) : static_cast<std::int64_t>(static_cast<std::uint64_t>(d));
    return true;
}

void FieldLoader::readEvent(const Json& j, Event& f, const FieldPath& path) {
    if (!j.is_array()) { error(path, "expected a list of {target, method, arg}"); return; }
    f.calls.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& c = j[i];
        FieldPath item{&path, nullptr, i};
        std::string p = item.str();
        if (!c.is_object() || !c.contains("target") || !c.contains("method") || !c["method"].is_string()) {
            env_.error(p, "expected {\"target\": {\"ref\": ...}, \"method\": ..., \"arg\": ...}");
            continue;
        }
        EventCall call;
        call.method = c["method"].get<std::string>();
        const Json& t = c["target"];
        const MethodInfo* method = nullptr;
        if (t.is_object() && t.contains("asset")) {
            // A data asset by name; its kind registers the methods data may call.
            if (!t["asset"].is_string()) { env_.error(p + ".target", "asset name must be a string"); continue; }
            Asset* a = env_.findAsset(t["asset"].get<std::string>());
            if (!a) { env_.error(p + ".target", "unknown asset \"" + t["asset"].get<std::string>() + "\""); continue; }
            call.asset = a;
            if (a->kind()) method = a->kind()->findMethod(call.method);
            if (!method) {
                env_.error(p + ".method", "asset \"" + a->name + "\" has no method \"" + call.method + "\"");
                continue;
            }
        } else {
            GameObject* go = resolveObject(t, p + ".target");
            if (!go) continue;
            // The method is the object's own (SetActive) or a component's: the one of the given
            // type, else the first component that has it.
            Object* obj = nullptr;
            const KindInfo* k = t.contains("type") && t["type"].is_string() ? Kinds::find(t["type"].get<std::string>()) : nullptr;
            if (k) {
                obj = go->getComponentOfKind(*k);
            } else if (go->kind() && go->kind()->findMethod(call.method)) {
                obj = go;
            } else {
                for (auto& cc : go->components())
                    if (cc->kind() && cc->kind()->findMethod(call.method)) { obj = cc.get(); break; }
            }
            if (obj && obj->kind()) method = obj->kind()->findMethod(call.method);
            if (!method) {
                env_.error(p + ".method", "no component on \"" + go->transform()->path() + "\" has a method \"" + call.method + "\"");
                continue;
            }
            call.target = obj;
        }
        // The argument must be what the method takes; none or null calls it with its default.
        auto a = c.find("arg");
        if (a != c.end() && !a->is_null()) {
            FieldPath argPath{&item, "arg", 0};
            size_t before = env_.diag.count();
            switch (static_cast<EventArg::Type>(method->argType)) {
                case EventArg::Type::None:
                    env_.error(argPath.str(), "method \"" + call.method + "\" takes no argument");
                    break;
                case EventArg::Type::String: {
                    std::string v;
                    read(*a, v, argPath);
                    call.arg = EventArg::ofString(std::move(v));
                    break;
                }
                case EventArg::Type::Int: {
                    int v = 0;
                    read(*a, v, argPath);
                    call.arg = EventArg::ofInt(v);
                    break;
                }
                case EventArg::Type::Float: {
                    float v = 0;
                    read(*a, v, argPath);
                    call.arg = EventArg::ofFloat(v);
                    break;
                }
                case EventArg::Type::Bool: {
                    bool v = false;
                    read(*a, v, argPath);
                    call.arg = EventArg::ofBool(v);
                    break;
                }
                case EventArg::Type::Object: {
                    GameObject* ao = resolveObject(*a, argPath.str());
                    call.arg = EventArg::ofObject(ao);
                    break;
                }
            }
            if (env_.diag.count() != before) continue;
        }
        f.calls.push_back(std::move(call));
    }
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
        size_t errorsBefore = env_.diag.count();
        GameObject* root = env_.findTemplate(tpl->get<std::string>());
        if (!root) {
            // A template that failed to build has said why already.
            if (env_.diag.count() == errorsBefore) env_.error(path, "unknown template \"" + tpl->get<std::string>() + "\"");
            return nullptr;
        }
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
