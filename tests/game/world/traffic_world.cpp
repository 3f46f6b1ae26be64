/*
 * Builds the scene the traffic tests run in and gives them helpers to fill it. The constructor
 * lays a road, then adds a hero with a bare bike body, the turn lights, a three-part truck and a
 * coin box ring, hooking each into the player, road builder or pool before stepping one frame.
 * After that, tests place cars in chosen lanes or prepare a loot box through the helpers, which
 * all work on the same road world.
 */
#include "tests/game/world/traffic_world.h"

#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/bike.h"
#include "game/world/car.h"
#include "game/world/car_turn_lights.h"
#include "game/world/item_box.h"
#include "game/world/traffic_truck.h"

namespace road_testing {

traffic_world::traffic_world() {
    w.build(10);
    w.cam->setPosition({-20, 0, 0});
    hero = w.hero_at(0);
    // Only the bike's body matters to traffic: kinematic while ridden, dynamic once knocked off.
    eng::GameObject* bo = w.t.world().createObject("hero_bike");
    // Switched off before its components are added and left off here, so the bike only lends its
    // transform, body and flags.
    bo->setActive(false);
    hero_bike = bo->addComponent<bike>();
    auto* rb = bo->addComponent<eng::Rigidbody>();
    rb->setKinematic(true);
    hero_bike->bike_RB = rb;
    hero_bike->BIKER = hero;
    hero_bike->start_ride = true;
    hero->BIKE = hero_bike;

    eng::GameObject* lo = w.t.world().createObject("car_turn_lights");
    lo->setActive(false);
    lights = lo->addComponent<car_turn_lights>();
    w.PL->CAR_LIGHTS = lights;

    // The truck: the cab carries the component, the trailers are its children; each part has a
    // body collider on the traffic layer.
    eng::GameObject* cab = w.t.world().createObject("truck");
    cab->setActive(false);
    eng::GameObject* t1 = w.t.world().createObject("trailer_1");
    eng::GameObject* t2 = w.t.world().createObject("trailer_2");
    for (eng::GameObject* p : {cab, t1, t2}) {
        p->setLayer(13);
        auto* bc = p->addComponent<eng::BoxCollider>();
        bc->size = {1.9f, 1.9f, 5.3f};
        // With the size above, the box spans local z from -4.3 to 1, y from 0 to 1.9 and x from
        // -0.95 to 0.95.
        bc->center = {0, 0.95f, -1.65f};
    }
    t1->transform()->setParent(cab->transform(), false);
    t2->transform()->setParent(cab->transform(), false);
    truck = cab->addComponent<traffic_truck>();
    // The order matters: tests read parts[0] as the cab and parts[1] and parts[2] as the trailers.
    for (eng::GameObject* p : {cab, t1, t2}) truck->parts.push_back({p->transform(), p});
    w.B->truck = truck;

    // The coin box ring the truck falls back on.
    w.t.addTemplate(R"({"name": "airbox_coins", "components": [{"type": "item_box"}]})");
    pool_controller::_pool ring;
    ring.name = "airbox_coins";
    ring.prefab = w.t.content().findTemplate("airbox_coins");
    ring.count = 1;
    coin_box = w.t.world().instantiate(ring.prefab.get(), w.pool->root.get());
    coin_box->setActive(false);
    ring.GOS.push_back(coin_box);
    // The ring is moved from here on, so coin_box keeps its own pointer to the copy.
    w.pool->pool.push_back(std::move(ring));
    step();
}

float traffic_world::car_lane_z(float x, int line) { return w.g->line_pos(x).z - static_cast<float>(line); }

void traffic_world::place(car* c, float x, int line) {
    c->line = line;
    const eng::Vec3 lane{0, 0, static_cast<float>(line)};
    c->transform()->setPosition(w.g->line_pos(x) - lane);
    c->lookat = w.g->line_pos(x + c->side() * 3) - lane;
    c->transform()->lookAt(c->lookat);
}

car* traffic_world::car_at(float x, int line) {
    eng::GameObject* go = w.t.world().createObject("car_test");
    go->setActive(false);
    go->setLayer(13);
    car* c = go->addComponent<car>();
    c->TR = go->transform();
    go->transform()->setPosition(w.g->line_pos(x));
    // Switching on must come before place(), because the car's own reset would otherwise replace
    // the chosen lane.
    go->setActive(true);
    place(c, x, line);
    return c;
}

item_box* traffic_world::box_template(const char* name) {
    w.t.addTemplate(std::string(R"({"name": ")") + name + R"(", "components": [{"type": "item_box"}]})");
    return w.t.content().findTemplate(name)->getComponent<item_box>();
}

void traffic_world::loot_ready(item_box* tpl) {
    loot_controller* L = w.g->LOOT.get();
    L->loots.clear();
    loot_controller::_loot e;
    e.iBOX = tpl;
    // Counter and need are equal, so the box has no waiting left.
    e.culldown = 3;
    e.culldown_need = 3;
    L->loots.push_back(e);
    L->add_culldown = 0;
}

}  // namespace road_testing
