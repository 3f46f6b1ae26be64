#pragma once
// Reads a class's fields from a JSON object, reporting every bad field as a content error.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/Diagnostics.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace eng {

using Json = nlohmann::json;

// Where the loader is and how it resolves what a file refers to.
class LoadEnv {
public:
    explicit LoadEnv(Diagnostics& d) : diag(d) {}
    virtual ~LoadEnv() = default;
    Diagnostics& diag;
    std::string file;
    std::string objectPath;
    std::string owner;  // the component kind or the asset's name

    void error(const std::string& field, const std::string& message) {
        diag.error(file, objectPath, owner.empty() ? field : owner + "." + field, message);
    }
    // An object by path from the roots of the file being loaded.
    virtual GameObject* findObject(const std::string& path) = 0;
    virtual GameObject* findTemplate(const std::string& name) = 0;
    virtual Asset* findAsset(const std::string& name) = 0;
    // An asset written in place: {"kind": ..., fields}. Owned by the content.
    virtual Asset* inlineAsset(const Json& j, const std::string& field) = 0;
    // A record written in place for an owned polymorphic field: {"kind": ..., fields}.
    Reflectable* inlineRecord(const Json& j, const std::string& field);
};

// The path of a field inside nested records and arrays ("points[2].at"), spelled out only when
// an error needs it.
struct FieldPath {
    const FieldPath* parent = nullptr;
    const char* name = nullptr;  // null for an array index
    size_t index = 0;
    std::string str() const;
};

class FieldLoader {
public:
    FieldLoader(const Json& object, LoadEnv& env, const FieldPath* parent = nullptr)
        : obj_(object), env_(env), parent_(parent) {}

    template <class T> FieldLoader& operator()(const char* name, T& field) {
        seen_.push_back(name);
        if (!obj_.is_object()) return *this;
        auto it = obj_.find(name);
        if (it == obj_.end()) return *this;
        FieldPath path{parent_, name, 0};
        read(*it, field, path);
        return *this;
    }

    // Reports keys the field list did not name (apart from the reserved ones).
    void reportUnknown(const std::vector<std::string>& reserved);

    template <class T> void read(const Json& j, T& f, const FieldPath& path);

    LoadEnv& env() { return env_; }

private:
    void error(const FieldPath& path, const std::string& message) { env_.error(path.str(), message); }
    // A number a float (or, when `single` is false, a double) holds as a finite value.
    bool number(const Json& j, const FieldPath& path, double& out, bool single);
    // A whole number in lo..hi. The value comes back as its 64-bit pattern: cast it to the field's type.
    bool integer(const Json& j, const FieldPath& path, std::int64_t lo, std::uint64_t hi, std::int64_t& out);
    void readEvent(const Json& j, Event& f, const FieldPath& path);
    template <int N> bool floats(const Json& j, const FieldPath& path, float* out, int minCount);
    GameObject* resolveObject(const Json& j, const std::string& path);

    const Json& obj_;
    LoadEnv& env_;
    const FieldPath* parent_;
    std::vector<const char*> seen_;
};

// Loads a registered instance's fields and reports unknown keys.
void loadFields(Reflectable* r, const Json& j, LoadEnv& env, const std::vector<std::string>& reserved);

template <int N> bool FieldLoader::floats(const Json& j, const FieldPath& path, float* out, int minCount) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > N) {
        error(path, "expected an array of " + std::to_string(minCount) + (minCount == N ? "" : "-" + std::to_string(N)) + " numbers");
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            error(path, "expected numbers in the array");
            return false;
        }
        double d;
        if (!number(j[i], FieldPath{&path, nullptr, i}, d, true)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

template <class T> void FieldLoader::read(const Json& j, T& f, const FieldPath& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) f = j.get<bool>();
        else error(path, "expected true or false");
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if (j.is_number_integer()) {
            // A named enum holds the numbers of its names; any other the numbers of its type.
            std::int64_t lo = std::numeric_limits<U>::min(), v;
            std::uint64_t hi = std::numeric_limits<U>::max();
            if constexpr (NamedEnum<T>) {
                lo = 0;
                hi = EnumNames<T>::names().size() - 1;
            }
            if (integer(j, path, lo, hi, v)) f = static_cast<T>(static_cast<U>(v));
        } else if constexpr (NamedEnum<T>) {
            if (j.is_string()) {
                auto names = EnumNames<T>::names();
                for (size_t i = 0; i < names.size(); ++i)
                    if (names[i] == j.get<std::string>()) { f = static_cast<T>(i); return; }
                error(path, "unknown value \"" + j.get<std::string>() + "\"");
            } else {
                error(path, "expected a name or a number");
            }
        } else {
            error(path, "expected an integer");
        }
    } else if constexpr (std::is_integral_v<T>) {
        std::int64_t v;
        if (integer(j, path, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v)) f = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        double d;
        if (number(j, path, d, std::is_same_v<T, float>)) f = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) f = j.get<std::string>();
        else error(path, "expected a string");
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (j.is_null()) f.reset();
        else if (j.is_string()) f = j.get<std::string>();
        else error(path, "expected a string or null");
    } else if constexpr (std::is_same_v<T, Vec2>) {
        float v[2];
        if (floats<2>(j, path, v, 2)) f = {v[0], v[1]};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        float v[3];
        if (floats<3>(j, path, v, 3)) f = {v[0], v[1], v[2]};
    } else if constexpr (std::is_same_v<T, Vec4>) {
        float v[4];
        if (floats<4>(j, path, v, 4)) f = {v[0], v[1], v[2], v[3]};
    } else if constexpr (std::is_same_v<T, Quat>) {
        float v[4];
        if (!floats<4>(j, path, v, 3)) return;
        if (j.size() == 3) {
            f = Quat::euler(v[0], v[1], v[2]);
        } else {
            // Keep a unit quaternion bit for bit (a dump loads back unchanged).
            Quat q{v[0], v[1], v[2], v[3]};
            float n = std::sqrt(Quat::dot(q, q));
            f = std::fabs(n - 1.0f) < 1e-5f ? q : q.normalized();
        }
    } else if constexpr (std::is_same_v<T, Color> || std::is_same_v<T, Color32>) {
        Color c;
        if (j.is_string()) {
            if (!Color::parseHex(j.get<std::string>(), c)) {
                error(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                return;
            }
        } else {
            float v[4] = {0, 0, 0, 1};
            if (!floats<4>(j, path, v, 3)) return;
            c = {v[0], v[1], v[2], v[3]};
            if constexpr (std::is_same_v<T, Color32>) {
                for (size_t i = 0; i < j.size(); ++i)
                    if (!(v[i] >= 0.0f && v[i] <= 255.0f)) {
                        error(FieldPath{&path, nullptr, i}, j[i].dump() + " is outside 0..255");
                        return;
                    }
                c = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, j.size() == 4 ? v[3] / 255.0f : 1.0f};
            }
        }
        if constexpr (std::is_same_v<T, Color32>) f = c.to32();
        else f = c;
    } else if constexpr (IsRef<T>::value) {
        using U = typename IsRef<T>::type;
        if (j.is_null()) { f.reset(); return; }
        GameObject* go = resolveObject(j, path.str());
        if (!go) return;
        if constexpr (std::is_same_v<U, GameObject> || std::is_same_v<U, Object>) {
            f = go;
        } else if constexpr (std::is_same_v<U, Transform>) {
            f = go->transform();
        } else {
            Component* c = nullptr;
            if (j.contains("type")) {
                const KindInfo* k = j["type"].is_string() ? Kinds::find(j["type"].get<std::string>()) : nullptr;
                if (!k) { error(path, "unknown component type " + j["type"].dump()); return; }
                c = go->getComponentOfKind(*k);
            } else {
                c = go->template getComponent<U>();
            }
            U* typed = dynamic_cast<U*>(c);
            if (!typed) { error(path, "no matching component on \"" + go->transform()->path() + "\""); return; }
            f = typed;
        }
    } else if constexpr (AssetPointer<T>) {
        using U = std::remove_cv_t<std::remove_pointer_t<T>>;
        if (j.is_null()) { f = nullptr; return; }
        Asset* a = nullptr;
        if (j.is_string()) {
            a = env_.findAsset(j.get<std::string>());
            if (!a) { error(path, "unknown asset \"" + j.get<std::string>() + "\""); return; }
        } else if (j.is_object()) {
            a = env_.inlineAsset(j, path.str());
            if (!a) return;
        } else {
            error(path, "expected an asset name");
            return;
        }
        U* typed = dynamic_cast<U*>(a);
        if (!typed) { error(path, "asset \"" + a->name + "\" is a " + a->kindName() + ", not the kind this field takes"); return; }
        f = typed;
    } else if constexpr (IsUniquePtr<T>::value) {
        using U = typename IsUniquePtr<T>::type;
        if (j.is_null()) { f.reset(); return; }
        Reflectable* r = env_.inlineRecord(j, path.str());
        if (!r) return;
        U* typed = dynamic_cast<U*>(r);
        if (!typed) { error(path, "kind " + r->kindName() + " does not fit this field"); delete r; return; }
        f.reset(typed);
    } else if constexpr (std::is_same_v<T, Event>) {
        readEvent(j, f, path);
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::type;
        if (!j.is_array()) { error(path, "expected an array"); return; }
        f.clear();
        f.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            FieldPath item{&path, nullptr, i};
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                read(j[i], b, item);
                f[i] = b;
            } else {
                read(j[i], f[i], item);
            }
        }
    } else if constexpr (requires { f.loadJson(j, *this, path); }) {
        // A type that takes more than one shape in content (a keyframe as [t, v] or as an
        // object, a range as a number or {min, max}) reads itself.
        f.loadJson(j, *this, path);
    } else if constexpr (HasFields<T>) {
        if (!j.is_object()) { error(path, "expected an object"); return; }
        FieldLoader nested(j, env_, &path);
        f.fields(nested);
        nested.reportUnknown({});
    } else {
        static_assert(sizeof(T) == 0, "field type cannot be loaded from content");
    }
}

}  // namespace eng
