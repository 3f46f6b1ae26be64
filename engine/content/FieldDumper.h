#pragma once
// Writes a class's fields as a JSON object whose keys are the field names (for --dump and tests).
//
// Like the loader, this header names the JSON document only by declaration: the values are
// written by FieldDumper.cpp, so a class's field list instantiates no code of the JSON library.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"

namespace eng {

// Dumps keep the fields in the order a class lists them.
using DumpJson = nlohmann::ordered_json;

// A reference as content writes it: {"ref": "root/child", "type": "Kind"}, with "template" when
// the target lives in a template tree; null when it is gone.
DumpJson referenceJson(const Object* o);
// An event's asset target as content writes it: {"asset": name}.
DumpJson assetTargetJson(const Reflectable* r);

class FieldDumper {
public:
    explicit FieldDumper(DumpJson& out) : out_(out) {}
    template <class T> FieldDumper& operator()(const char* name, T& f) {
        write(member(out_, name), f);
        return *this;
    }

    // A value as a dump writes it (for callers that include the JSON library).
    template <class T, class J = DumpJson> static J toJson(const T& f) {
        J out;
        write(out, f);
        return out;
    }

    template <class T> static void write(DumpJson& out, const T& f) {
        if constexpr (std::is_same_v<T, bool>) {
            putBool(out, f);
        } else if constexpr (std::is_enum_v<T>) {
            putInt(out, static_cast<long long>(f));
        } else if constexpr (std::is_integral_v<T>) {
            if constexpr (std::is_signed_v<T>) putInt(out, static_cast<long long>(f));
            else putUnsigned(out, static_cast<unsigned long long>(f));
        } else if constexpr (std::is_floating_point_v<T>) {
            putNumber(out, static_cast<double>(f));
        } else if constexpr (std::is_same_v<T, std::string>) {
            putString(out, f);
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (f) putString(out, *f);
            else putNull(out);
        } else if constexpr (std::is_same_v<T, Vec2>) {
            const float v[2] = {f.x, f.y};
            putFloats(out, v, 2);
        } else if constexpr (std::is_same_v<T, Vec3>) {
            const float v[3] = {f.x, f.y, f.z};
            putFloats(out, v, 3);
        } else if constexpr (std::is_same_v<T, Vec4> || std::is_same_v<T, Quat>) {
            const float v[4] = {f.x, f.y, f.z, f.w};
            putFloats(out, v, 4);
        } else if constexpr (std::is_same_v<T, Color>) {
            const float v[4] = {f.r, f.g, f.b, f.a};
            putFloats(out, v, 4);
        } else if constexpr (std::is_same_v<T, Color32>) {
            putBytes(out, f.r, f.g, f.b, f.a);
        } else if constexpr (IsRef<T>::value) {
            putReference(out, f.get());
        } else if constexpr (AssetPointer<T>) {
            if (f) putString(out, f->name);
            else putNull(out);
        } else if constexpr (IsUniquePtr<T>::value) {
            if (f) putReflectable(out, f.get());
            else putNull(out);
        } else if constexpr (std::is_same_v<T, Event>) {
            putEvent(out, f);
        } else if constexpr (IsVector<T>::value) {
            using E = typename IsVector<T>::type;
            putArray(out);
            for (const auto& e : f) write(append(out), static_cast<const E&>(e));
        } else if constexpr (HasFields<T>) {
            putObject(out);
            FieldDumper d(out);
            const_cast<T&>(f).fields(d);
        } else {
            static_assert(sizeof(T) == 0, "field type cannot be dumped");
        }
    }
    // {"kind": ..., fields...} of a registered instance.
    static DumpJson reflectableJson(const Reflectable* r);

private:
    // The value under `name` of an object (made an object when it is not one yet).
    static DumpJson& member(DumpJson& out, const char* name);
    // A new last item of an array.
    static DumpJson& append(DumpJson& out);
    static void putBool(DumpJson& out, bool v);
    static void putInt(DumpJson& out, long long v);
    static void putUnsigned(DumpJson& out, unsigned long long v);
    // A number, or null when it is not finite (JSON has no infinity).
    static void putNumber(DumpJson& out, double v);
    static void putString(DumpJson& out, const std::string& v);
    static void putNull(DumpJson& out);
    static void putFloats(DumpJson& out, const float* v, int n);
    static void putBytes(DumpJson& out, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    static void putReference(DumpJson& out, const Object* o);
    static void putReflectable(DumpJson& out, const Reflectable* r);
    static void putEvent(DumpJson& out, const Event& e);
    static void putArray(DumpJson& out);
    static void putObject(DumpJson& out);

    DumpJson& out_;
};

}  // namespace eng
