/*
 * Turns JSON values into typed fields and reports what does not fit, with the path to the value.
 * loadFields hands a FieldLoader to the kind's load function and then has it name the keys that
 * were not expected. Vectors, rotations and number-array colours go through floats, and so through
 * number; events and references also look up objects, templates and assets in LoadEnv. That
 * environment is shared by nested loads and carries the error list and the owner path. A bad value
 * is reported and loading goes on, so one pass can report several errors.
 */
#include "engine/content/FieldLoader.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

// Walks up the parent links and joins the parts: a field "onHit", then item 2, then "arg" gives
// "onHit[2].arg". Parents are plain pointers, often to a caller's local, so a path must not
// outlive the call that made it.
std::string FieldPath::str() const {
    std::string head = parent ? parent->str() : std::string();
    if (!name) return head + "[" + std::to_string(index) + "]";
    return head.empty() ? std::string(name) : head + "." + name;
}

// Null means the key is absent or the value is no object; a key written as null still gives a
// pointer, to a JSON null.
const Json* FieldLoader::member(const char* name) const {
    if (!obj_.is_object()) return nullptr;
    auto it = obj_.find(name);
    return it == obj_.end() ? nullptr : &*it;
}

bool FieldLoader::isNull(const Json& j) { return j.is_null(); }
bool FieldLoader::isObject(const Json& j) { return j.is_object(); }
// Returns -1 for anything but an array, so that an empty array, 0, can be told from a value of the
// wrong type.
std::int64_t FieldLoader::arraySize(const Json& j) { return j.is_array() ? static_cast<std::int64_t>(j.size()) : -1; }
const Json& FieldLoader::item(const Json& j, size_t i) { return j[i]; }

// Here out is written before the range test, so it may hold the rejected value when the result is
// false; callers must check the result first.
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

// Accepts whole numbers in lo..hi, also when written as 3.0. Values above the signed 64-bit range
// come back as the same bits in out, so 2^64-1 arrives as -1 and has to be cast back to an
// unsigned type.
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
        // The sign is tested before the cast to unsigned; without that, -1 would turn into a huge
        // number and fail against hi.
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
    // Non-negative values go through the unsigned type because those from 2^63 up do not fit the
    // signed one.
    out = d < 0 ? static_cast<std::int64_t>(d) : static_cast<std::int64_t>(static_cast<std::uint64_t>(d));
    return true;
}

// With a list of names, the passed lo and hi give way to the list's own index range: three names
// allow 0 to 2. An empty list still allows the number 0. Without a list, only a whole number in
// lo..hi is taken.
bool FieldLoader::enumValue(const Json& j, const FieldPath& path, const std::vector<std::string>* names, std::int64_t lo,
                            std::uint64_t hi, std::int64_t& out) {
    if (names) {
        lo = 0;
        hi = names->empty() ? 0 : names->size() - 1;
    }
    // Numbers go first, so a named enum also loads from its index, the form the dumper writes. A
    // number with a fraction part, even 1.0, is not taken here.
    if (j.is_number_integer()) return integer(j, path, lo, hi, out);
    if (!names) {
        error(path, "expected an integer");
        return false;
    }
    if (!j.is_string()) {
        error(path, "expected a name or a number");
        return false;
    }
    const std::string& s = j.get_ref<const std::string&>();
    // The match is exact, including case, and the first equal name gives the value.
    for (size_t i = 0; i < names->size(); ++i)
        if ((*names)[i] == s) { out = static_cast<std::int64_t>(i); return true; }
    error(path, "unknown value \"" + s + "\"");
    return false;
}

void FieldLoader::readValue(const Json& j, bool& f, const FieldPath& path) {
    if (j.is_boolean()) f = j.get<bool>();
    else error(path, "expected true or false");
}

void FieldLoader::readValue(const Json& j, std::string& f, const FieldPath& path) {
    if (j.is_string()) f = j.get<std::string>();
    else error(path, "expected a string");
}

// JSON null clears the value, which differs from an empty string; the dumper writes null for the
// same state.
void FieldLoader::readValue(const Json& j, std::optional<std::string>& f, const FieldPath& path) {
    if (j.is_null()) f.reset();
    else if (j.is_string()) f = j.get<std::string>();
    else error(path, "expected a string or null");
}

// The vector readers fill a local buffer first, so a bad item leaves the field with the value it
// had.
void FieldLoader::readValue(const Json& j, Vec2& f, const FieldPath& path) {
    float v[2];
    if (floats(j, path, v, 2, 2) >= 0) f = {v[0], v[1]};
}

void FieldLoader::readValue(const Json& j, Vec3& f, const FieldPath& path) {
    float v[3];
    if (floats(j, path, v, 3, 3) >= 0) f = {v[0], v[1], v[2]};
}

void FieldLoader::readValue(const Json& j, Vec4& f, const FieldPath& path) {
    float v[4];
    if (floats(j, path, v, 4, 4) >= 0) f = {v[0], v[1], v[2], v[3]};
}

// Three numbers are Euler angles and four are x, y, z, w. Four that are not of unit length are
// normalised, so [0, 0, 0, 2] becomes [0, 0, 0, 1].
void FieldLoader::readValue(const Json& j, Quat& f, const FieldPath& path) {
    float v[4];
    const int n = floats(j, path, v, 3, 4);
    if (n < 0) return;
    if (n == 3) {
        f = Quat::euler(v[0], v[1], v[2]);
    } else {
        // Keep a unit quaternion bit for bit (a dump loads back unchanged).
        Quat q{v[0], v[1], v[2], v[3]};
        float len = std::sqrt(Quat::dot(q, q));
        f = std::fabs(len - 1.0f) < 1e-5f ? q : q.normalized();
    }
}

void FieldLoader::readValue(const Json& j, Color& f, const FieldPath& path) {
    if (j.is_string()) {
        Color c;
        if (!Color::parseHex(j.get<std::string>(), c)) {
            error(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return;
        }
        f = c;
        return;
    }
    // Alpha starts at 1, so a colour of three numbers is opaque.
    float v[4] = {0, 0, 0, 1};
    if (floats(j, path, v, 3, 4) < 0) return;
    f = {v[0], v[1], v[2], v[3]};
}

// Arrays here hold 0..255 per channel, unlike Color, whose numbers are used as given. They are
// scaled to 0..1 and converted by to32, the same way as a hex string: 51 becomes 0.2.
void FieldLoader::readValue(const Json& j, Color32& f, const FieldPath& path) {
    Color c;
    if (j.is_string()) {
        if (!Color::parseHex(j.get<std::string>(), c)) {
            error(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            return;
        }
    } else {
        float v[4] = {0, 0, 0, 1};
        const int n = floats(j, path, v, 3, 4);
        if (n < 0) return;
        for (int i = 0; i < n; ++i)
            if (!(v[i] >= 0.0f && v[i] <= 255.0f)) {
                // The index is added to the path, so a bad third channel is reported at item [2]
                // and not at the whole colour.
                error(FieldPath{&path, nullptr, static_cast<size_t>(i)}, j[i].dump() + " is outside 0..255");
                return;
            }
        c = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, n == 4 ? v[3] / 255.0f : 1.0f};
    }
    f = c.to32();
}

// Returns how many numbers were read, or -1 after reporting an error. The buffer must have room
// for maxCount floats, and after -1 it may be partly filled, so it must not be used.
int FieldLoader::floats(const Json& j, const FieldPath& path, float* out, int minCount, int maxCount) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount) {
        error(path, "expected an array of " + std::to_string(minCount) + (minCount == maxCount ? "" : "-" + std::to_string(maxCount)) + " numbers");
        return -1;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            error(path, "expected numbers in the array");
            return -1;
        }
        double d;
        // Passing true tests the range as a float, which keeps the cast below from producing
        // infinity.
        if (!number(j[i], FieldPath{&path, nullptr, i}, d, true)) return -1;
        out[i] = static_cast<float>(d);
    }
    return static_cast<int>(j.size());
}

// False means an error was reported. True with named unset means that no "type" was given, and c
// is left untouched for the caller to choose a component.
bool FieldLoader::namedComponent(const Json& j, const FieldPath& path, GameObject* go, Component*& c, bool& named) {
    named = j.contains("type");
    if (!named) return true;
    const KindInfo* k = j["type"].is_string() ? Kinds::find(j["type"].get<std::string>()) : nullptr;
    if (!k) {
        error(path, "unknown component type " + j["type"].dump());
        return false;
    }
    c = go->getComponentOfKind(*k);
    return true;
}

// A string looks up an existing asset, while an object describes one in place and is built by the
// environment under this field's path. Null is returned for an unknown name or a value of another
// type, after an error.
Asset* FieldLoader::asset(const Json& j, const FieldPath& path) {
    if (j.is_string()) {
        Asset* a = env_.findAsset(j.get<std::string>());
        if (!a) error(path, "unknown asset \"" + j.get<std::string>() + "\"");
        return a;
    }
    if (j.is_object()) return env_.inlineAsset(j, path.str());
    error(path, "expected an asset name");
    return nullptr;
}

void FieldLoader::noComponent(const FieldPath& path, const GameObject* go) {
    error(path, "no matching component on \"" + go->transform()->path() + "\"");
}

void FieldLoader::wrongAssetKind(const FieldPath& path, const Asset* a) {
    error(path, "asset \"" + a->name + "\" is a " + a->kindName() + ", not the kind this field takes");
}

void FieldLoader::wrongRecordKind(const FieldPath& path, const Reflectable* r) {
    error(path, "kind " + r->kindName() + " does not fit this field");
}

void FieldLoader::readEvent(const Json& j, Event& f, const FieldPath& path) {
    if (!j.is_array()) { error(path, "expected a list of {target, method, arg}"); return; }
    // The list replaces the calls the event had. The clearing comes after the array test, so a
    // value of the wrong type leaves them alone.
    f.calls.clear();
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& c = j[i];
        FieldPath item{&path, nullptr, i};
        std::string p = item.str();
        // Both keys are checked before they are read, since the library does not allow indexing a
        // constant object with a missing key. A bad item is skipped and the later ones are still
        // read.
        if (!c.is_object() || !c.contains("target") || !c.contains("method") || !c["method"].is_string()) {
            env_.error(p, "expected {\"target\": {\"ref\": ...} or {\"asset\": ...}, \"method\": ..., \"arg\": ...}");
            continue;
        }
        EventCall call;
        call.method = c["method"].get<std::string>();
        const MethodInfo* method = nullptr;
        const Json& t = c["target"];
        if (t.is_object() && t.contains("asset")) {
            // An asset's own operation, bound by the asset's name.
            if (!t["asset"].is_string()) { env_.error(p + ".target", "asset must be an asset's name"); continue; }
            const std::string name = t["asset"].get<std::string>();
            Asset* a = env_.findAsset(name);
            if (!a) { env_.error(p + ".target", "unknown asset \"" + name + "\""); continue; }
            if (a->kind()) method = a->kind()->findMethod(call.method);
            if (!method) {
                env_.error(p + ".method", "the asset \"" + name + "\" has no method \"" + call.method + "\"");
                continue;
            }
            call.asset = a;
        } else {
            GameObject* go = resolveObject(t, p + ".target");
            if (!go) continue;
            // The method is the object's own (SetActive) or a component's: the one of the given
            // type, else the first component that has it.
            Object* target = nullptr;
            const KindInfo* k = t.contains("type") && t["type"].is_string() ? Kinds::find(t["type"].get<std::string>()) : nullptr;
            if (k) {
                target = go->getComponentOfKind(*k);
            } else if (go->kind() && go->kind()->findMethod(call.method)) {
                target = go;
            } else {
                for (auto& cc : go->components())
                    if (cc->kind() && cc->kind()->findMethod(call.method)) { target = cc.get(); break; }
            }
            // Whichever way the target was chosen, its own kind must have the method. A null
            // target leaves method null and ends in the error below.
            if (target && target->kind()) method = target->kind()->findMethod(call.method);
            if (!method) {
                env_.error(p + ".method", "no component on \"" + go->transform()->path() + "\" has a method \"" + call.method + "\"");
                continue;
            }
            call.target = target;
        }
        // The argument must be what the method takes; none or null calls it with its default.
        auto a = c.find("arg");
        if (a != c.end() && !a->is_null()) {
            FieldPath argPath{&item, "arg", 0};
            // The readers report errors instead of returning a result, so the error count is
            // compared before and after. If it grew, the whole call is dropped rather than kept
            // with a default argument.
            size_t before = env_.diag.count();
            // The cast needs argType to use the same numbering as EventArg::Type.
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

// Finds the object a reference names, either in a template or through the environment's
// findObject. Each null result comes with an error already reported, so callers just give up on
// the value.
GameObject* FieldLoader::resolveObject(const Json& j, const std::string& path) {
    if (!j.is_object()) {
        env_.error(path, "expected {\"ref\": \"path\"} or {\"template\": \"name\"}");
        return nullptr;
    }
    auto tpl = j.find("template");
    auto ref = j.find("ref");
    if (tpl != j.end()) {
        if (!tpl->is_string()) { env_.error(path, "template name must be a string"); return nullptr; }
        // Looking up a template can build it and report errors on the way; the count taken here
        // shows whether that happened.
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
        // For template "Rover" and ref "Rover/Arm/Claw", the part before the slash must equal the
        // root's name, and find then gets "Arm/Claw". A ref of just "Rover" has no slash, so
        // substr takes it whole and the root itself is returned.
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

// Reports each key that is neither in seen_ nor reserved, which catches misspelt field names. It
// is only meaningful after the load function has run, because until then seen_ is not complete.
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

// Makes a new object from a description written inside another value. Components are refused, as
// are kinds without a create function. The result is not stored here, so the caller has to take
// charge of it. Errors in its fields are reported but do not turn the result into null.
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
    // While the nested fields load, owner is extended with this field, "a" and "b" giving "a.b",
    // and it is put back afterwards so that later fields do not inherit the longer path.
    std::string saved = owner;
    owner = saved.empty() ? field : saved + "." + field;
    // "kind" and "name" are reserved because they are handled here and would otherwise be reported
    // as unknown fields.
    loadFields(r, j, *this, {"kind", "name"});
    owner = saved;
    if (auto* a = dynamic_cast<Asset*>(r))
        if (j.contains("name") && j["name"].is_string()) a->name = j["name"].get<std::string>();
    return r;
}

// Loading must come before the check for unknown keys. A kind without a load function reads
// nothing, so its keys outside the reserved list are all reported.
void loadFields(Reflectable* r, const Json& j, LoadEnv& env, const std::vector<std::string>& reserved) {
    FieldLoader loader(j, env);
    if (r->kind() && r->kind()->load) r->kind()->load(r, loader);
    loader.reportUnknown(reserved);
}

}  // namespace eng
