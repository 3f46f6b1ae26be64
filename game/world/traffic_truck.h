#pragma once
// The one articulated truck (road_builder.truck): a cab and one or two trailers that follow the
// road centre line one behind the other at centre z plus `line`. In a negative lane it travels
// with the hero, carries coins and a roof box and matches his speed so that he can catch up and
// ride along on top; in a positive lane it is oncoming and sounds its horn once. It pushes the
// hero's bike out of its body and keeps scripted combat waiting while it is shown. The component
// sits on the cab's object: showing that object enables the truck, hiding it switches it off.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class item_box;

class traffic_truck : public eng::Behaviour {
public:
    struct _parts {
        eng::Ref<eng::Transform> TR;
        eng::Ref<eng::GameObject> GO;
        template <class V> void fields(V& v) { v("TR", TR)("GO", GO); }
    };

    bool beep = false;
    eng::Vec3 direct;
    float line = -1;
    float part_length = 5.126f;
    float catch_length = 8;
    int set_layer = 8;
    float zsize = 0.95f;
    float catch_timer = 0;
    float speed = 0;
    std::vector<eng::Ref<eng::GameObject>> coins;
    std::vector<_parts> parts;
    eng::Ref<item_box> loot;

    template <class V> void fields(V& v) {
        v("beep", beep)("direct", direct)("line", line)("part_length", part_length)("catch_length", catch_length)
         ("set_layer", set_layer)("zsize", zsize)("catch_timer", catch_timer)("speed", speed)("coins", coins)
         ("parts", parts)("loot", loot);
    }
    template <class M> static void methods(M& m) { m("clear_top_loot", &traffic_truck::clear_top_loot); }

    // The coins it carries have room from its creation: the truck is shown mid-ride.
    traffic_truck();

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    // Brings the truck onto the road ahead of the hero in lane set_line, with the second trailer
    // when x3parts.
    void show(float set_line, bool x3parts);
    // Puts every part on the road `offset` ahead of the hero.
    void placing(float offset);
    void add_top_loot();
    void clear_top_loot();
    void clear_coins();
    // The cab's object is active.
    bool shown() const;

    // The catch-up speed the truck blends toward and the blend rate, for a cab N units ahead of
    // the hero riding at v.
    struct speed_rule { float target; float rate; };
    speed_rule speed_target(float N, float v, bool hero_on_ground) const;

private:
    eng::Transform* cab() { return parts.empty() || !parts[0].TR ? transform() : parts[0].TR.get(); }
    bool part_shown(size_t i) const;
    // Trailer i behind part i - 1.
    void place_trailer(size_t i);
    void lay_coins(size_t part, int k_from);
    bool is_part(const eng::Transform* t) const;
};
