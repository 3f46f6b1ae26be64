/*
 * Builds a small road scene from JSON text so that road tests can run without the whole game. The
 * constructor works in dependency order: templates, the roads and groups that refer to them, the
 * object tree, then the hub's links, and finally the pool and the road builder are started by
 * hand. The helpers look up those assets by name, place a hero, lay parts by moving the camera, or
 * set up a road trip event. A static hub pointer and scene-wide drawing values are shared with
 * other tests, so the destructor puts them back.
 */
#include "tests/game/world/road_world.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/time/Random.h"

namespace road_testing {

namespace {

// A skinned strip template of `bones` bones one unit apart, its +z band red (to see mirroring).
std::string road_template(const std::string& name, int bones) {
    // The same reference list is used for the template's points and for the renderer's bones, so
    // index i means the same bone in both.
    std::string refs;
    std::string children;
    for (int i = 0; i < bones; ++i) {
        refs += std::string(i ? "," : "") + "{\"ref\": \"" + name + "/b" + std::to_string(i) + "\"}";
        // Bones are centred on the origin: 11 of them run from -5 to 5, and 6 from -2.5 to 2.5.
        // The turn of 270 degrees about z lays each bone's local y along the road.
        children += std::string(i ? "," : "") + "{\"name\": \"b" + std::to_string(i) + "\", \"position\": [" +
                    std::to_string(-(bones - 1) * 0.5f + static_cast<float>(i)) + ", 0, 0], \"rotation\": [0, 0, 270]}";
    }
    // The strip is one unit shorter than the bone count and has two segments per unit, so 11 bones
    // give a length of 10 in 20 segments. Vertices then fall on each bone and halfway between
    // neighbours. Both renderer references name the same skinned mesh.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "proto_road_prt", "points": [)" + refs + R"(],
         "mesh_MR": {"ref": ")" + name + R"(", "type": "SkinnedMeshRenderer"}, "phus_MR": {"ref": ")" + name + R"(", "type": "SkinnedMeshRenderer"},
         "T": {"ref": ")" + name + R"("}},
        {"type": "SkinnedMeshRenderer", "bones": [)" + refs + R"(],
         "mesh": {"primitive": "strip", "length": )" + std::to_string(bones - 1) + R"(, "segments": )" + std::to_string(2 * (bones - 1)) +
           R"(, "bones": )" + std::to_string(bones) + R"(, "centered": true,
                  "bands": [{"width": 4, "color": "#808080"}, {"width": 4, "color": "#808080"}, {"width": 2, "color": "#FF0000"}]}}],
      "children": [)" + children + "]}";
}

}  // namespace

road_world::road_world(std::vector<std::string> startup) {
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
    // A fixed seed gives every world the same random draws, so a failing course can be repeated.
    eng::Random::seed(1);
    t.addTemplate(road_template("tpl_plain", 11));
    t.addTemplate(road_template("tpl_short", 6));
    // The left and right decor use different meshes, so a test can tell the sides apart.
    t.addTemplate(R"({"name": "theme_plain", "components": [{"type": "theme", "prefab": {"template": "tpl_plain"},
        "left_decor": {"meshs": ["box"]}, "right_decor": {"meshs": ["sphere"]}, "middle_decor": []}]})");
    t.addTemplate(R"({"name": "theme_flip", "components": [{"type": "theme", "prefab": {"template": "tpl_plain"}, "flip_prefab": true}]})");
    t.addTemplate(R"({"name": "theme_wet", "components": [{"type": "theme", "prefab": {"template": "tpl_plain"},
        "water_enable": true, "water_y_max": 3, "water_y_offset": -1}]})");
    t.addTemplate(R"({"name": "theme_tunnel", "components": [{"type": "theme", "prefab": {"template": "tpl_plain"},
        "is_tonnel": true, "flip_ignore": true, "ignore_ambient": true}]})");
    t.addTemplate(R"({"name": "theme_short", "components": [{"type": "theme", "prefab": {"template": "tpl_short"}}]})");
    // The part is on layer 8, which the ground cast test expects of the collider it hits. Its
    // road_prt names components that are listed after it in the same object.
    t.addTemplate(R"({"name": "road_part", "layer": 8, "components": [
        {"type": "road_prt", "meshFilter": {"ref": "road_part", "type": "MeshFilter"}, "meshRenderer": {"ref": "road_part", "type": "MeshRenderer"},
         "collider": {"ref": "road_part", "type": "MeshCollider"}, "TR": {"ref": "road_part"}},
        {"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": "MeshCollider"}]})");
    t.addTemplate(R"({"name": "coin", "components": [{"type": "coin"}]})");
    t.addTemplate(R"({"name": "road_decor", "children": [{"name": "model", "rotation": [90, 0, 0], "components": [{"type": "MeshFilter"}]}]})");
    t.addTemplate(R"({"name": "mid_dec", "components": [{"type": "MeshFilter"}, {"type": "MeshCollider"}]})");
    t.addTemplate(R"({"name": "car", "components": []})");
    t.addTemplate(R"({"name": "tunnel_separator", "components": [{"type": "xpos_reset"}]})");
    t.addTemplate(R"({"name": "place_motel", "components": []})");

    auto make_road = [&](const char* name, const char* themeTpl) {
        auto r = std::make_unique<road>();
        r->name = name;
        // The road points at the theme inside the template, not at a copy, so a change made
        // through one road shows in each road with that theme; road_plain and road_place share
        // theme_plain. The template has to be added first, as the lookup result is used at once.
        r->THEME = t.content().findTemplate(themeTpl)->getComponent<theme>();
        add_asset(std::move(r));
    };
    make_road("road_plain", "theme_plain");
    make_road("road_flip", "theme_flip");
    make_road("road_wet", "theme_wet");
    make_road("road_tunnel", "theme_tunnel");
    make_road("road_short", "theme_short");
    make_road("road_place", "theme_plain");
    road_named("road_place")->place = t.content().findTemplate("place_motel");

    auto startGroup = std::make_unique<roads_group>();
    startGroup->name = "roads_startup";
    for (auto& n : startup) startGroup->roads.push_back(road_named(n));
    auto all = std::make_unique<roads_group>();
    all->name = "roads_all";
    // Tunnels are kept in their own list. The flip, short and place roads are in neither list, so
    // a test has to ask for them by name.
    all->roads = {road_named("road_plain"), road_named("road_wet")};
    all->tunnels = {road_named("road_tunnel")};
    auto storyAsset = std::make_unique<s_main>();
    storyAsset->name = "story";
    // add_asset takes over the object and returns a plain pointer, which is what the story keeps;
    // the content store must therefore outlive these links.
    storyAsset->initialize_roads = add_asset(std::move(startGroup));
    storyAsset->all_roads = add_asset(std::move(all));
    story = add_asset(std::move(storyAsset));

    // Water, tunnel top and crossway start inactive. The crossway has 11 points from -5 to 5, the
    // same number and spacing as the bones of the plain template.
    const bool built = t.build(R"([
      {"name": "pool", "components": [{"type": "pool_controller", "root": {"ref": "pool/copies"}, "pool": [
          {"name": "coin", "prefab": {"template": "coin"}, "count": 15},
          {"name": "road_decor", "prefab": {"template": "road_decor"}, "count": 6},
          {"name": "mid_dec", "prefab": {"template": "mid_dec"}, "count": 1},
          {"name": "car", "prefab": {"template": "car"}, "count": 3},
          {"name": "tunnel_separator", "prefab": {"template": "tunnel_separator"}, "count": 6}]}],
       "children": [{"name": "copies"}]},
      {"name": "world", "children": [
        {"name": "road_builder", "components": [{"type": "road_builder", "road_prt_prefab": {"template": "road_part"},
            "LIGHT": {"ref": "world/sun", "type": "Light"}, "waterGO": {"ref": "world/water"}, "WATER": {"ref": "world/water", "type": "water"},
            "tonnel_top_holder": {"ref": "world/tonnel_top"}, "tonnel_top_holderGO": {"ref": "world/tonnel_top"},
            "CROSSWAY": {"ref": "world/crossway", "type": "crossway"}}]},
        {"name": "crossway", "active": false, "components": [{"type": "crossway", "points": [{"ref": "world/crossway/p0"},{"ref": "world/crossway/p1"},{"ref": "world/crossway/p2"},{"ref": "world/crossway/p3"},{"ref": "world/crossway/p4"},{"ref": "world/crossway/p5"},{"ref": "world/crossway/p6"},{"ref": "world/crossway/p7"},{"ref": "world/crossway/p8"},{"ref": "world/crossway/p9"},{"ref": "world/crossway/p10"}]}],
         "children": [{"name": "p0", "position": [-5, 0, 0]},{"name": "p1", "position": [-4, 0, 0]},{"name": "p2", "position": [-3, 0, 0]},{"name": "p3", "position": [-2, 0, 0]},{"name": "p4", "position": [-1, 0, 0]},{"name": "p5", "position": [0, 0, 0]},{"name": "p6", "position": [1, 0, 0]},{"name": "p7", "position": [2, 0, 0]},{"name": "p8", "position": [3, 0, 0]},{"name": "p9", "position": [4, 0, 0]},{"name": "p10", "position": [5, 0, 0]}]},
        {"name": "theme_controller", "components": [{"type": "theme_controller"}]},
        {"name": "sun", "components": [{"type": "Light"}]},
        {"name": "water", "active": false, "components": [{"type": "water"}]},
        {"name": "tonnel_top", "active": false, "components": [{"type": "tonnel_top_holder"}]}]},
      {"name": "events", "components": [{"type": "event_controller"}]},
      {"name": "tasks", "components": [{"type": "task_controller"}]},
      {"name": "player", "components": [{"type": "player"}]},
      {"name": "debug", "components": [{"type": "debug"}]},
      {"name": "loot", "components": [{"type": "loot_controller"}]},
      {"name": "cam", "position": [-20, 0, 0]}
    ])");
    // A fatal assertion cannot be used in a constructor, since it returns a value-less statement,
    // so a failed build is recorded with its first error and the code goes on.
    EXPECT_TRUE(built) << (t.diagnostics().errors().empty() ? "" : t.diagnostics().errors().front());

    // The hub, without its start-up (the managers here are started by hand, in its order).
    eng::GameObject* hub = t.world().createObject("hub");
    // This has to come before the component is added, because a component added to an active
    // object could begin its start-up straight away.
    hub->setActive(false);
    g = hub->addComponent<G>();
    G::AME = g;
    B = t.find("world/road_builder")->getComponent<road_builder>();
    TC = t.find("world/theme_controller")->getComponent<theme_controller>();
    pool = t.find("pool")->getComponent<pool_controller>();
    events = t.find("events")->getComponent<event_controller>();
    tasks = t.find("tasks")->getComponent<task_controller>();
    PL = t.find("player")->getComponent<player>();
    DBG = t.find("debug")->getComponent<debug>();
    cam = t.find("cam")->transform();
    g->BLD = B;
    g->THEME = TC;
    g->POOL = pool;
    g->EVENT = events;
    g->TASK = tasks;
    g->PL = PL;
    g->DBG = DBG;
    g->LOOT = t.find("loot")->getComponent<loot_controller>();
    g->camT = cam;
    g->STORY = story;
    // All links are set before this point, so the managers find each other when they start. The
    // builder comes last, its awake before its start, once the pool has been started.
    pool->start_pool();
    B->ManualAwake();
    B->ManualStart();
}

road_world::~road_world() {
    // The pointer is cleared only if it still refers to this world's hub. A second world made in
    // the meantime has put its own hub there, and that one must stay.
    if (G::AME == g) G::AME = nullptr;
    // The atmosphere writes scene-wide drawing values: leave them as other tests expect them.
    eng::RenderSettings::reset();
    eng::Shader::clearGlobals();
}

road* road_world::road_named(const std::string& name) { return t.content().asset<road>(name); }

// Takes the template's name, such as theme_plain, not the road's. The result is the shared
// template component, so changes to it reach the roads that use it.
theme* road_world::theme_named(const std::string& name) {
    return t.content().findTemplate(name)->getComponent<theme>();
}

roads_group* road_world::group(const std::string& name) { return t.content().asset<roads_group>(name); }

// The hero is created on the first call and only moved by later ones, so a test can walk it along
// the road.
biker* road_world::hero_at(float x) {
    if (!PL->bikerS) {
        eng::GameObject* h = t.world().createObject("hero");
        PL->bikerS = h->addComponent<biker>();
    }
    // Height and sideways position go back to 0 on each call, so a test that wants the hero off
    // the line has to move it afterwards.
    PL->bikerS->transform()->setPosition({x, 0, 0});
    return PL->bikerS.get();
}

void road_world::build(int n) {
    for (int i = 0; i < n; ++i) {
        // The camera is placed again for each part because laying one moves road_pos forward. With
        // the road's end at 150 it stands at 140, near enough for check_road to lay the next part.
        cam->setPosition({B->road_pos.x - 10, 0, 0});
        B->check_road();
    }
}

// Makes one trip with a part per given side, in order, all on road_plain. Without an event a new
// one is made; a given event has its trips replaced and is started over.
s_event* road_world::start_event(std::vector<s_roadtrip::_road_side> sides, s_event* ev) {
    auto trip = std::make_unique<s_roadtrip>();
    // The counter keeps names unique within a world, as assets are looked up by name: the first
    // call gives trip_1 and event_trip_1.
    trip->name = "trip_" + std::to_string(++trips_);
    for (auto s : sides) trip->parts.push_back({road_named("road_plain"), s});
    s_roadtrip* tr = add_asset(std::move(trip));
    if (!ev) {
        auto e = std::make_unique<s_event>();
        e->name = "event_" + tr->name;
        ev = add_asset(std::move(e));
    }
    ev->roadtrips = {tr};
    // Both positions are set back to 0 because a reused event may have been partly ridden, and an
    // old index could lie beyond the new, shorter trip.
    ev->cur_roadtrip = 0;
    ev->cur_roadtrip_part = 0;
    events->current = ev;
    return ev;
}

}  // namespace road_testing
