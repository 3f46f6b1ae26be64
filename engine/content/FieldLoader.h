#pragma once
// Reads a class's fields from a JSON object, reporting every bad field as a content error.
//
// Every class's field list is instantiated with this loader where the class registers, so the
// header names the JSON document only by declaration: what looks inside a value is compiled
// once, in FieldLoader.cpp, and the files that register kinds never parse the JSON library.
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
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
        const Json* j = member(name);
        if (!j) return *this;
        FieldPath path{parent_, name, 0};
        read(*j, field, path);
        return *this;
    }

    // Reports keys the field list did not name (apart from the reserved ones).
    void reportUnknown(const std::vector<std::string>& reserved);

    template <class T> void read(const Json& j, T& f, const FieldPath& path);

    // Reads the object `j` into `f` through f's own field list and reports the names it did not
    // know: the object shape of every type with fields, and of a type that reads other shapes too.
    template <class T> void readFields(const Json& j, T& f, const FieldPath& path) {
        FieldLoader nested(j, env_, &path);
        f.fields(nested);
        nested.reportUnknown({});
    }

    LoadEnv& env() { return env_; }

private:
    void error(const FieldPath& path, const std::string& message) { env_.error(path.str(), message); }
    // The value under `name` when this loader's object has it.
    const Json* member(const char* name) const;
    static bool isNull(const Json& j);
    static bool isObject(const Json& j);
    // The number of items of an array, or -1 for any other value.
    static std::int64_t arraySize(const Json& j);
    static const Json& item(const Json& j, size_t i);

    // A number a float (or, when `single` is false, a double) holds as a finite value.
    bool number(const Json& j, const FieldPath& path, double& out, bool single);
    // A whole number in lo..hi. The value comes back as its 64-bit pattern: cast it to the field's type.
    bool integer(const Json& j, const FieldPath& path, std::int64_t lo, std::uint64_t hi, std::int64_t& out);
    // An enum's value: one of its names or its number; an enum without names (null) takes any
    // number in lo..hi.
    bool enumValue(const Json& j, const FieldPath& path, const std::vector<std::string>* names, std::int64_t lo,
                   std::uint64_t hi, std::int64_t& out);
    // The values whose shape does not depend on the field's type.
    void readValue(const Json& j, bool& f, const FieldPath& path);
    void readValue(const Json& j, std::string& f, const FieldPath& path);
    void readValue(const Json& j, std::optional<std::string>& f, const FieldPath& path);
    void readValue(const Json& j, Vec2& f, const FieldPath& path);
    void readValue(const Json& j, Vec3& f, const FieldPath& path);
    void readValue(const Json& j, Vec4& f, const FieldPath& path);
    void readValue(const Json& j, Quat& f, const FieldPath& path);
    void readValue(const Json& j, Color& f, const FieldPath& path);
    void readValue(const Json& j, Color32& f, const FieldPath& path);
    void readEvent(const Json& j, Event& f, const FieldPath& path);
    // From minCount to maxCount numbers; the count read, or -1 after an error.
    int floats(const Json& j, const FieldPath& path, float* out, int minCount, int maxCount);
    GameObject* resolveObject(const Json& j, const std::string& path);
    // The component a reference names by its "type", when it names one (`named`); false after
    // an error (an unknown type).
    bool namedComponent(const Json& j, const FieldPath& path, GameObject* go, Component*& c, bool& named);
    // The asset a field names or writes in place; null after an error.
    Asset* asset(const Json& j, const FieldPath& path);
    void noComponent(const FieldPath& path, const GameObject* go);
    void wrongAssetKind(const FieldPath& path, const Asset* a);
    void wrongRecordKind(const FieldPath& path, const Reflectable* r);

    const Json& obj_;
    LoadEnv& env_;
    const FieldPath* parent_;
    std::vector<const char*> seen_;
};

// Loads a registered instance's fields and reports unknown keys.
void loadFields(Reflectable* r, const Json& j, LoadEnv& env, const std::vector<std::string>& reserved);

template <class T> void FieldLoader::read(const Json& j, T& f, const FieldPath& path) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>> ||
                  std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> || std::is_same_v<T, Quat> ||
                  std::is_same_v<T, Color> || std::is_same_v<T, Color32>) {
        readValue(j, f, path);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        // A named enum holds the numbers of its names; any other the numbers of its type.
        std::int64_t v;
        bool ok;
        if constexpr (NamedEnum<T>) {
            const std::vector<std::string> names = EnumNames<T>::names();
            ok = enumValue(j, path, &names, 0, 0, v);
        } else {
            ok = enumValue(j, path, nullptr, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), v);
        }
        if (ok) f = static_cast<T>(static_cast<U>(v));
    } else if constexpr (std::is_integral_v<T>) {
        std::int64_t v;
        if (integer(j, path, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v)) f = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        double d;
        if (number(j, path, d, std::is_same_v<T, float>)) f = static_cast<T>(d);
    } else if constexpr (IsRef<T>::value) {
        using U = typename IsRef<T>::type;
        if (isNull(j)) { f.reset(); return; }
        GameObject* go = resolveObject(j, path.str());
        if (!go) return;
        if constexpr (std::is_same_v<U, GameObject> || std::is_same_v<U, Object>) {
            f = go;
        } else if constexpr (std::is_same_v<U, Transform>) {
            f = go->transform();
        } else {
            Component* c = nullptr;
            bool named = false;
            if (!namedComponent(j, path, go, c, named)) return;
            if (!named) c = go->template getComponent<U>();
            U* typed = dynamic_cast<U*>(c);
            if (!typed) { noComponent(path, go); return; }
            f = typed;
        }
    } else if constexpr (AssetPointer<T>) {
        using U = std::remove_cv_t<std::remove_pointer_t<T>>;
        if (isNull(j)) { f = nullptr; return; }
        Asset* a = asset(j, path);
        if (!a) return;
        U* typed = dynamic_cast<U*>(a);
        if (!typed) { wrongAssetKind(path, a); return; }
        f = typed;
    } else if constexpr (IsUniquePtr<T>::value) {
        using U = typename IsUniquePtr<T>::type;
        if (isNull(j)) { f.reset(); return; }
        Reflectable* r = env_.inlineRecord(j, path.str());
        if (!r) return;
        U* typed = dynamic_cast<U*>(r);
        if (!typed) { wrongRecordKind(path, r); delete r; return; }
        f.reset(typed);
    } else if constexpr (std::is_same_v<T, Event>) {
        readEvent(j, f, path);
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::type;
        const std::int64_t n = arraySize(j);
        if (n < 0) { error(path, "expected an array"); return; }
        f.clear();
        f.resize(static_cast<size_t>(n));
        for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
            FieldPath at{&path, nullptr, i};
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                read(item(j, i), b, at);
                f[i] = b;
            } else {
                read(item(j, i), f[i], at);
            }
        }
    } else if constexpr (requires { f.loadJson(j, *this, path); }) {
        // A type that takes more than one shape in content (a keyframe as [t, v] or as an
        // object, a range as a number or {min, max}) reads itself.
        f.loadJson(j, *this, path);
    } else if constexpr (HasFields<T>) {
        if (!isObject(j)) { error(path, "expected an object"); return; }
        readFields(j, f, path);
    } else {
        static_assert(sizeof(T) == 0, "field type cannot be loaded from content");
    }
}

}  // namespace eng
