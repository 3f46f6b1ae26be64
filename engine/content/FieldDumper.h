#pragma once
// Writes a class's fields as a JSON object whose keys are the field names (for --dump and tests).
#include <cmath>
#include <nlohmann/json.hpp>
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

class FieldDumper {
public:
    explicit FieldDumper(DumpJson& out) : out_(out) {}
    template <class T> FieldDumper& operator()(const char* name, T& f) {
        out_[name] = toJson(f);
        return *this;
    }

    template <class T> static DumpJson toJson(const T& f) {
        if constexpr (std::is_same_v<T, bool>) {
            return f;
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<long long>(f);
        } else if constexpr (std::is_integral_v<T>) {
            return f;
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(f)) return nullptr;
            return f;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return f;
        } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
            if (!f) return nullptr;
            return *f;
        } else if constexpr (std::is_same_v<T, Vec2>) {
            return DumpJson::array({f.x, f.y});
        } else if constexpr (std::is_same_v<T, Vec3>) {
            return DumpJson::array({f.x, f.y, f.z});
        } else if constexpr (std::is_same_v<T, Vec4>) {
            return DumpJson::array({f.x, f.y, f.z, f.w});
        } else if constexpr (std::is_same_v<T, Quat>) {
            return DumpJson::array({f.x, f.y, f.z, f.w});
        } else if constexpr (std::is_same_v<T, Color>) {
            return DumpJson::array({f.r, f.g, f.b, f.a});
        } else if constexpr (std::is_same_v<T, Color32>) {
            return DumpJson::array({f.r, f.g, f.b, f.a});
        } else if constexpr (IsRef<T>::value) {
            return referenceJson(f.get());
        } else if constexpr (AssetPointer<T>) {
            if (!f) return nullptr;
            return f->name;
        } else if constexpr (IsUniquePtr<T>::value) {
            if (!f) return nullptr;
            return reflectableJson(f.get());
        } else if constexpr (std::is_same_v<T, Event>) {
            DumpJson list = DumpJson::array();
            for (auto& c : f.calls) {
                DumpJson target = c.asset ? DumpJson{{"asset", c.asset->name}} : referenceJson(c.target.get());
                DumpJson call = {{"target", std::move(target)}, {"method", c.method}};
                switch (c.arg.type) {
                    case EventArg::Type::None: break;
                    case EventArg::Type::String: call["arg"] = c.arg.text; break;
                    case EventArg::Type::Int: call["arg"] = static_cast<long long>(c.arg.number); break;
                    case EventArg::Type::Float: call["arg"] = c.arg.number; break;
                    case EventArg::Type::Bool: call["arg"] = c.arg.flag; break;
                    case EventArg::Type::Object: call["arg"] = referenceJson(c.arg.object.get()); break;
                }
                list.push_back(std::move(call));
            }
            return list;
        } else if constexpr (IsVector<T>::value) {
            DumpJson list = DumpJson::array();
            for (const auto& e : f) {
                using E = typename IsVector<T>::type;
                list.push_back(toJson(static_cast<const E&>(e)));
            }
            return list;
        } else if constexpr (HasFields<T>) {
            DumpJson o = DumpJson::object();
            FieldDumper d(o);
            const_cast<T&>(f).fields(d);
            return o;
        } else {
            static_assert(sizeof(T) == 0, "field type cannot be dumped");
        }
    }
    // {"kind": ..., fields...} of a registered instance.
    static DumpJson reflectableJson(const Reflectable* r);

private:
    DumpJson& out_;
};

}  // namespace eng
