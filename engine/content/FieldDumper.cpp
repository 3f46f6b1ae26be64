/*
 * Writes values into ordered JSON, so a dump keeps the order in which fields were put. The
 * templates in the header pick a put function by field type; nested records come back through
 * reflectableJson, which runs the kind's own dump function on a fresh object. Objects and assets
 * that are pointed at are written as references or names, not as copies of their contents.
 */
#include "engine/content/FieldDumper.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {

// A component is reached through its game object's path, with "type" telling it apart from the
// object itself; a transform gets no "type". An object outside a world is taken as part of a
// template, named by its tree's root.
DumpJson referenceJson(const Object* o) {
    if (!o || !o->alive()) return nullptr;
    const GameObject* go = dynamic_cast<const GameObject*>(o);
    const Component* c = dynamic_cast<const Component*>(o);
    if (!go && c) go = c->gameObject();
    if (!go) return nullptr;
    DumpJson j = {{"ref", go->transform()->path()}};
    if (c && !c->isTransform()) j["type"] = c->kindName();
    if (!go->world()) j["template"] = const_cast<GameObject*>(go)->transform()->root()->gameObject()->name;
    return j;
}

DumpJson assetTargetJson(const Reflectable* r) {
    const auto* a = dynamic_cast<const Asset*>(r);
    return a ? DumpJson{{"asset", a->name}} : DumpJson(nullptr);
}

DumpJson FieldDumper::reflectableJson(const Reflectable* r) {
    DumpJson o = DumpJson::object();
    o["kind"] = r->kindName();
    if (auto* a = dynamic_cast<const Asset*>(r)) o["name"] = a->name;
    FieldDumper d(o);
    if (r->kind() && r->kind()->dump) r->kind()->dump(const_cast<Reflectable*>(r), d);
    return o;
}

DumpJson& FieldDumper::member(DumpJson& out, const char* name) { return out[name]; }

// The returned reference holds only until the next append, which may move the items, so fill each
// item before adding another.
DumpJson& FieldDumper::append(DumpJson& out) {
    out.push_back(nullptr);
    return out.back();
}

void FieldDumper::putBool(DumpJson& out, bool v) { out = v; }
void FieldDumper::putInt(DumpJson& out, long long v) { out = v; }
void FieldDumper::putUnsigned(DumpJson& out, unsigned long long v) { out = v; }

void FieldDumper::putNumber(DumpJson& out, double v) {
    if (std::isfinite(v)) out = v;
    else out = nullptr;
}

void FieldDumper::putString(DumpJson& out, const std::string& v) { out = v; }
void FieldDumper::putNull(DumpJson& out) { out = nullptr; }

void FieldDumper::putFloats(DumpJson& out, const float* v, int n) {
    out = DumpJson::array();
    for (int i = 0; i < n; ++i) out.push_back(v[i]);
}

void FieldDumper::putBytes(DumpJson& out, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    out = DumpJson::array({r, g, b, a});
}

void FieldDumper::putReference(DumpJson& out, const Object* o) { out = referenceJson(o); }
void FieldDumper::putReflectable(DumpJson& out, const Reflectable* r) { out = reflectableJson(r); }

// An asset target wins over an object target. "arg" is left out for a call without an argument,
// which the loader reads as calling the method with its default.
void FieldDumper::putEvent(DumpJson& out, const Event& e) {
    DumpJson list = DumpJson::array();
    for (auto& c : e.calls) {
        DumpJson call = {{"target", c.asset ? assetTargetJson(c.asset) : referenceJson(c.target.get())}, {"method", c.method}};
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
    out = std::move(list);
}

void FieldDumper::putArray(DumpJson& out) { out = DumpJson::array(); }
void FieldDumper::putObject(DumpJson& out) { out = DumpJson::object(); }

}  // namespace eng
