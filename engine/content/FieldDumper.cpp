#include "engine/content/FieldDumper.h"

namespace eng {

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

}  // namespace eng
