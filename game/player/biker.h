#pragma once
// A rider: the hero, enemy bikers, racers, passengers. Links the rider to the bike he rides,
// owns his gun and ragdoll body, shows his hit cooldown on the body's material, and runs his own
// per-frame work where the bike does not (knock-off, re-seat, holstering, the head lean).
#include <string>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "game/core/ready_copy.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace eng {
class Animation;
class ParticleSystem;
class SkinnedMeshRenderer;
}

class properties;
class bike;
class obj;
class bikerRB;
class item_box;
class npc;
class bomb;
class aim_point;
class gun_props;
class _faces;

class biker : public eng::Behaviour {
public:
    enum class _gender { male = 0, female = 1, skull = 2 };

    // cutscene sets
    std::string cs_name;
    eng::Color cs_color{1, 1, 1, 1};
    _gender gender = _gender::male;
    // biker sets
    eng::Ref<properties> PROPS;
    eng::Ref<eng::SkinnedMeshRenderer> SMR;
    eng::Ref<eng::GameObject> gun;
    eng::Ref<eng::Transform> gunT;
    eng::Ref<gun_props> gunS;
    eng::Ref<_faces> FACES;
    eng::Ref<eng::Transform> gun_root;
    eng::Ref<eng::Transform> lh_item;
    eng::Ref<eng::Transform> rh_item;
    eng::Ref<eng::Transform> rh1;
    eng::Ref<eng::Transform> rh2;
    eng::Ref<eng::Transform> head;
    eng::Vec3 hend_v3;
    eng::Ref<npc> NPC;
    eng::Ref<eng::Transform> TR;
    eng::Ref<eng::Animation> ANIM;
    eng::Ref<obj> OBJ;
    eng::Ref<obj> try2capture;
    float try2capture_speed = 0;
    eng::Ref<eng::GameObject> BIKE_prefab;
    eng::Ref<bike> BIKE;
    // internal
    eng::Ref<item_box> item;
    eng::Ref<bike> BACKBIKE;
    float BACKBIKE_phase = 0;
    float hero_catching = 0;
    float hero_catching_distance = 0;
    bool standing = false;
    // The goal event a thrown hostage's catch reports (the death of the jeep that threw him); a
    // fall drops it. Runtime only, like the flight it belongs to.
    std::string_view catch_event;
    eng::Ref<bikerRB> RBS;
    eng::Ref<bomb> BOMB;
    float shot_hend_phase = 0;
    eng::Ref<eng::ParticleSystem> gunPS;
    eng::Ref<aim_point> aimpoint;
    eng::Ref<obj> gun_aimed;
    float aim_ride_offset = 0;
    eng::Ref<eng::Transform> aim_T;
    eng::Vec3 aim_V3;
    bool ene_aiming = false;

    template <class V> void fields(V& v);
    template <class M> static void methods(M& m) { m("culldown_action", &biker::culldown_action); }

    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

    void start_biker();
    bool ishero() const;
    void load_gun();
    void load_bike();
    // The parts start_biker builds (ragdoll body, gun, bike and its nitro flame), made ahead of
    // need for a pooled enemy rider: his entry into a fight then takes them in instead of
    // copying templates in the middle of a ride.
    void prepare_parts();
    void set_gun_parent(eng::Transform* parent);
    void take_gun_action();
    void culldown_action();
    void break_attak();
    void assign_bike(bike* B, bool ignore_crash, bool autopilot);
    void assign_bike(bike* B, bool ignore_crash);
    void assign_bike(bike* B);
    void assign_bike_clone_props(bike* B);
    void assign_bike_exept_old_clone_props(bike* new_bike);
    // Knock-off and re-seat.
    void KILL();
    void KILL(bool ignor_bike);
    void to_bike(bool set_root_pos);
    // The passenger seat behind the driver of bike a: blended in over a second, or at once.
    void to_backbike(bool immediately, bike* a);
    // Where a passenger sits behind this driver at a seat-blend phase, in the driver's parent space.
    static eng::Vec3 passenger_seat(const biker* driver, float phase);
    // The capture jump: one frame of the leap toward try2capture; the capture itself (the victim
    // knocked off dead, the bikes swapped, the hero on the victim's bike).
    void control_try2capture();
    void capture_target(obj* target);
    // The capture itself, without the leap: `victim` is knocked off dead onto this rider's bike,
    // this rider sits on `victim_bike`, and the running combat counts the bike as caught.
    void take_bike_of(biker* victim, bike* victim_bike);
    // A hostage thrown to the hero, and one frame of his flight.
    void set_hero_catching();
    void control_hero_catching();
    void add_item(eng::GameObject* GO);
    // The late-step aiming poses: the hero's toward his aim point, an enemy's toward the hero
    // together with his gun attack.
    void control_hero_aiming();
    void control_ene_aiming();

private:
    ready_copy ready_rb_, ready_gun_, ready_bike_;  // made by prepare_parts, taken by start_biker
    void ragdoll_step();
    void try2capture_miss();
    void capture_settle();
    void capture_speed_decay();
    void passenger_step();
    void check_death_crashing();
    bool playing(const char* clip, float after = -1) const;
    void crossfade(const std::string& clip, float seconds);
};

template <> struct eng::EnumNames<biker::_gender> {
    static std::vector<std::string> names() { return {"male", "female", "skull"}; }
};

template <class V> void biker::fields(V& v) {
    v("cs_name", cs_name)("cs_color", cs_color)("gender", gender)("PROPS", PROPS)("SMR", SMR)("gun", gun)("gunT", gunT)
     ("gunS", gunS)("FACES", FACES)("gun_root", gun_root)("lh_item", lh_item)("rh_item", rh_item)("rh1", rh1)("rh2", rh2)
     ("head", head)("hend_v3", hend_v3)("NPC", NPC)("TR", TR)("ANIM", ANIM)("OBJ", OBJ)("try2capture", try2capture)
     ("try2capture_speed", try2capture_speed)("BIKE_prefab", BIKE_prefab)("BIKE", BIKE)("item", item)("BACKBIKE", BACKBIKE)
     ("BACKBIKE_phase", BACKBIKE_phase)("hero_catching", hero_catching)("hero_catching_distance", hero_catching_distance)
     ("standing", standing)("RBS", RBS)("BOMB", BOMB)("shot_hend_phase", shot_hend_phase)("gunPS", gunPS)
     ("aimpoint", aimpoint)("gun_aimed", gun_aimed)("aim_ride_offset", aim_ride_offset)("aim_T", aim_T)("aim_V3", aim_V3)
     ("ene_aiming", ene_aiming);
}
