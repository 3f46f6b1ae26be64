#pragma once
// An armed enemy jeep. It owns its whole motion (the drive model in ene_jeep_drive.cpp): it drives
// along the road centre line at a target distance from the hero, changes lanes, rams him, spins
// when hit and bursts into a wreck 0.2 s after its death. It may carry an item box on its roof
// and a caged hostage rider; when it is destroyed the hostage is thrown up for the hero to catch
// and the box falls to the road. Its life is a prop_jeep_life, whose hook calls set_hit_car after
// every fall of the count.
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/physics/PrimitiveColliders.h"
#include "game/enemies/npc.h"

class item_box;
class biker;

class ene_jeep : public npc {
public:
    std::string_view killed_event() const override;
    biker* killed_event_waits_for() const override;
    eng::Ref<eng::Transform> top_part;         // roof and cage; carries the box and the hostage
    eng::Ref<eng::Transform> top_stabilizer;   // the top-part spring's moving point
    eng::Ref<eng::Transform> root_stabilizer;  // the spring's rest point; also touches the hero
    eng::Vec3 stabPOS{};
    eng::Vec3 stabVEL{};
    std::vector<eng::Ref<eng::Transform>> wheels;  // where dirt flies from
    float dirt = 0;                                // seconds of dirt left
    eng::Ref<eng::AudioSource> Asource;            // the engine sound
    eng::Ref<eng::Transform> TR;                   // the driving transform
    eng::Ref<eng::GameObject> GO;                  // the jeep's object (on layer 2 during its update)
    bool start_ride = false;
    eng::Vec3 NORMAL{};
    float line = 0;        // lane target: signed z offset from the centre line
    float line_timer = 0;  // seconds until the next lane draw
    float Yangle = 0;      // heading offset in degrees (±180: turned round)
    float Zmove = 0;       // smoothed lateral error
    float hit_car = 0;     // hit-spin phase: 0 none, else from ±0.01 toward ±1
    int queue = 0;         // update slot 0..9
    float f_dist = 10;     // the x distance from the hero the drive model holds
    eng::Ref<eng::BoxCollider> COLLIDER;
    eng::Ref<eng::GameObject> cage_whole;
    eng::Ref<eng::GameObject> cage_broken;
    eng::Ref<item_box> item;
    eng::Vec3 item_offset{-0.696f, 0.414f, 0};
    eng::Vec3 item_scale{0.65f, 0.65f, 0.65f};
    eng::Ref<biker> hostage;
    eng::Ref<biker> thrown_hostage;  // the hostage its death threw to the hero (runtime only)
    float ram_attack = 0;         // seconds since the ram started; 0: none
    float hit_hero_culldown = 0;  // seconds before the jeep can hurt the hero again
    float dead_timer = 0;         // seconds since the drive model found it dead

    template <class V> void fields(V& v) {
        npc::fields(v);
        v("top_part", top_part)("top_stabilizer", top_stabilizer)("root_stabilizer", root_stabilizer)("stabPOS", stabPOS)
         ("stabVEL", stabVEL)("wheels", wheels)("dirt", dirt)("Asource", Asource)("TR", TR)("GO", GO)
         ("start_ride", start_ride)("NORMAL", NORMAL)("line", line)("line_timer", line_timer)("Yangle", Yangle)
         ("Zmove", Zmove)("hit_car", hit_car)("queue", queue)("f_dist", f_dist)("COLLIDER", COLLIDER)
         ("cage_whole", cage_whole)("cage_broken", cage_broken)("item", item)("item_offset", item_offset)
         ("item_scale", item_scale)("hostage", hostage)("ram_attack", ram_attack)
         ("hit_hero_culldown", hit_hero_culldown)("dead_timer", dead_timer);
    }
    template <class M> static void methods(M& m) { m("xpos_offset", &ene_jeep::xpos_offset); }

    void prepare_add_front(int life) override;  // enters 55 ahead of the hero
    void prepare_add_back(int life) override;   // enters 25 behind him
    bool is_jeep() const override { return true; }
    void remove_front() override;
    void follow_mid_dist() override;
    void follow_hold_dist() override;
    void jeep_ram_attack() override;
    void add_item(eng::GameObject* GO) override;
    void drop_item() override;
    void add_host(eng::GameObject* GO) override;
    void OnDisablePlus() override;
    std::span<const std::string_view> attack_operations() const override;

    void prepare_add(int life, float dist);
    void add_cage();
    // The hit reaction after every fall of the life count: a spin; at death the message, the cargo
    // released and the cage broken.
    void set_hit_car();
    // The drive model, one frame each.
    void control_drive();
    void control_dirt();
    void control_top_part();
    void control_item();
    void control_host();
    void control_sounds();
    // World-origin reset listener: the top-part spring shifts with the world.
    void xpos_offset();

    void start() override;
    void update() override;

private:
    // The hero's rider and his bike, or null.
    static biker* hero();
    // Whether a downward ray from `from` to `to` meets a surface from above (a triangle seen from
    // behind is passed through: mesh casts are two-sided, and the underside of a roof is no ground).
    static bool ground_below(eng::Vec3 from, eng::Vec3 to, int layerMask);
    void explode();
};
