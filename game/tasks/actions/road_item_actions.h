#pragma once
// The actions that put things on the road during a combat: item boxes for the hero (one, or a
// line of up to four), any pooled prop, the truck, the highway speed sign, and a barrier or sign
// ahead of the hero on every new road part. Boxes laid for the hero join the player's combat
// wait list, so the script pauses until the hero has taken or passed them.
#include <vector>

#include "engine/math/Vector.h"
#include "game/tasks/combat_actions.h"

// Whether a box may be laid 45 ahead of the hero now: every combatant stands within 1 of its
// place beside the hero (its hold distance when held ahead, else its fighting distance; leaving
// ones count too), and the road centre line rises or falls by less than 0.1 between 36 and 46
// ahead. Both box actions wait on it.
bool road_items_ready(const task_combat& C, float hero_x);

// Gives the first living combatant named STR1 an item box of the template GO1 to carry (an
// enemy biker takes it onto his bike, a jeep onto its roof), or, in road mode, lays the box on
// the road for the hero. Road mode: STR1 empty, "if_gun_need" while the hero's gun level is
// below 15, or "if_no_bomb" while he holds no bomb; a condition that does not hold skips the
// record. In road mode the action waits until road_items_ready, tests its condition again
// and lays the box 45 ahead on a random lane.
class CA_add_item : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
    void prepare(const ACT_t& ACT) const override;
    // Only a combatant's name addresses a record; the road modes do not.
    bool addresses_record(const ACT_t& ACT) const override {
        return !ACT.STR1.empty() && ACT.STR1 != "if_gun_need" && ACT.STR1 != "if_no_bomb";
    }
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.GO1 ? "" : "GO1"; }

    // Whether STR1 asks for the box on the road now (see the class comment).
    static bool road_mode(const std::string& STR1);
    // Lays one box of the template GO1 at the centre line 45 ahead of the hero, on a random lane
    // and turn; it grows from a tenth of its size and joins the wait list.
    static void add_on_land(ACT_t& ACT);
};

// Lays the boxes of the templates GO1..GO4 that are set side by side 45 ahead of the hero, once
// road_items_ready: templates and lanes in a random order, so no two share a lane. A perk box
// faces straight ahead. BOOL1 empties the wait list afterwards, so the script goes on at once.
class CA_add_item_line : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& /*ACT*/) override {}
    void action_update(ACT_t& ACT) override;
    const char* missing_slot(const ACT_t& ACT) const override {
        return ACT.GO1 || ACT.GO2 || ACT.GO3 || ACT.GO4 ? "" : "GO1";
    }

    static void add_line(ACT_t& ACT);
    // A random order of the list: each draw takes one remaining element; the source ends empty.
    static std::vector<eng::GameObject*> ShuffleGoList(std::vector<eng::GameObject*>& list);
    static std::vector<eng::Vec3> shuffleV3List(std::vector<eng::Vec3>& list);
};

// Puts the next copy of GO1's pool ring (taken even when in use) at the centre line V1.x ahead
// of the hero, raised by V1.y and V1.z across, keeping its turn. With FLT1 above 0 the cones,
// barriers, signs and ramps from FLT1 before that point to 5 past it are cleared first.
// Without GO1 nothing is placed.
class CA_add_prefab : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.GO1 ? "" : "GO1"; }
};

// Brings the truck onto the road ahead: lane 1 (oncoming) with BOOL1, else lane -1 (with the
// hero, coins and a roof box); its second trailer with BOOL2. A truck the hero has already
// reached is dealt with first as the pool's truck check does; one still ahead is brought in
// afresh.
class CA_add_truck : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
};

// Puts the highway speed sign at the centre line 75 ahead of the hero, prepared as STR1 ("high"
// starts a high-speed stretch, "normal" ends it).
class CA_add_highway_sign : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    const char* missing_slot(const ACT_t& ACT) const override { return ACT.STR1.empty() ? "STR1" : ""; }
};

// On its first frame and after every new road part: with STR1 "king_fight", a free stop barrier
// (else a free sign) on a random lane 19 behind where the road is built next (30 in reverse
// ride), turned half round on the two right-hand lanes. The combatants keep their places meanwhile; ends
// once the combat's road-part counter reaches INT1. The combat's timer holds the counter value
// last served (-1 before the first).
class CA_front_timer_obstacles : public combat_actions {
public:
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    void action_start(ACT_t& ACT) override;
    void action_update(ACT_t& ACT) override;
};
