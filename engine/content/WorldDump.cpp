/*
 * Walks a world from its roots down and builds ordered JSON, whose keys keep the order in which
 * they are inserted here. dumpObject calls itself for each child, so it recurses as deep as the
 * hierarchy, and a component's fields come from its kind's dump callback.
 */
#include "engine/content/WorldDump.h"

#include <nlohmann/json.hpp>

#include "engine/content/FieldDumper.h"
#include "engine/core/World.h"

namespace eng {

nlohmann::ordered_json dumpObject(const GameObject* go) {
    DumpJson o = DumpJson::object();
    o["name"] = go->name;
    o["active"] = go->activeSelf();
    o["layer"] = go->layer();
    const Transform* t = go->transform();
    Vec3 e = t->localEulerAngles();
    o["transform"] = {{"position", FieldDumper::toJson(t->localPosition())},
                      {"rotation", FieldDumper::toJson(e)},
                      {"scale", FieldDumper::toJson(t->localScale())}};
    DumpJson comps = DumpJson::array();
    for (auto& c : go->components()) {
        // The transform already has its own key above, so it is left out of the component list.
        if (c.get() == t || !c->alive()) continue;
        DumpJson cj = DumpJson::object();
        cj["type"] = c->kindName();
        // Written only when false: a component without this key is enabled.
        if (!c->enabled()) cj["enabled"] = false;
        // The dumper writes into `cj` itself, so the fields sit beside "type", and `cj` may be
        // moved only after the dump.
        FieldDumper d(cj);
        if (c->kind() && c->kind()->dump) c->kind()->dump(c.get(), d);
        comps.push_back(std::move(cj));
    }
    o["components"] = std::move(comps);
    DumpJson kids = DumpJson::array();
    for (Transform* ch : t->children()) kids.push_back(dumpObject(ch->gameObject()));
    o["children"] = std::move(kids);
    return o;
}

nlohmann::ordered_json dumpWorld(const World& world) {
    DumpJson objects = DumpJson::array();
    for (GameObject* r : world.roots()) objects.push_back(dumpObject(r));
    const Clock& c = world.clock();
    return {{"scene", world.sceneName()},
            {"frame", c.frameCount},
            {"time", c.time},
            {"objects", std::move(objects)}};
}

}  // namespace eng
