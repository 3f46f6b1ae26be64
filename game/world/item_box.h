#pragma once
// A pooled pick-up box: free on the road or a vehicle roof, carried by an enemy, or falling
// towards the hero after its carrier lost it. Taking it changes one property of the taker's bike
// or rider, may stock a perk, and for the hero reports, plays, shows a text and runs its
// template's bound reactions.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class bike;
class item_perk;
class soundUnit;

class item_box : public eng::Behaviour {
public:
    // taken: free on the road or a roof; not_taken: carried by an enemy; falling: towards the hero.
    enum class _condition { taken = 0, not_taken = 1, falling = 2 };

    bool bike_item = false;  // the property lives in the bike's list; else in the rider's
    bool bad_item = false;   // harms the taker (explosive, puddle)
    std::string item_name;   // property to change; "explosion" also blows up at the taker
    item_perk* is_perk = nullptr;
    int item_count = 1;
    eng::Event taken_event;  // run when the hero takes the box
    bool update_player_stat = false;
    soundUnit* take_sound = nullptr;
    std::string infopart_string;  // with "$": shown without the "$"; else a text identifier
    std::string infopart_color = "green";
    float infopart_timer = 1;
    eng::Ref<eng::GameObject> GO;
    eng::Ref<eng::Transform> TR;
    eng::Vec3 angular_vel;  // degrees per second about local up, left, forward while falling
    _condition condition = _condition::taken;
    float hero_catching = 0;  // the fall's clock
    eng::Ref<eng::Transform> magnet_to;
    eng::Ref<bike> TAKER;
    float magnet_timer = 0;
    eng::Vec3 magnet_offset;
    float falling_z = 0;

    template <class V> void fields(V& v) {
        v("bike_item", bike_item)("bad_item", bad_item)("item_name", item_name)("is_perk", is_perk)
         ("item_count", item_count)("taken_event", taken_event)("update_player_stat", update_player_stat)
         ("take_sound", take_sound)("infopart_string", infopart_string)("infopart_color", infopart_color)
         ("infopart_timer", infopart_timer)("GO", GO)("TR", TR)("angular_vel", angular_vel)("condition", condition)
         ("hero_catching", hero_catching)("magnet_to", magnet_to)("TAKER", TAKER)("magnet_timer", magnet_timer)
         ("magnet_offset", magnet_offset)("falling_z", falling_z);
    }
    template <class M> static void methods(M& m) {
        m("take_puddle_box", &item_box::take_puddle_box)("take_surprize_box", &item_box::take_surprize_box)
         ("take_coin_box", &item_box::take_coin_box)("check_hero_nitro_sound", &item_box::check_hero_nitro_sound);
    }

    // The texts a box writes mid-ride (a gun box's drawn property and pop-up) have room from the
    // box's creation.
    item_box() {
        item_name.reserve(32);
        infopart_string.reserve(64);
    }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    // The carrier lost the box: it falls towards the hero.
    void set_falling();
    // The bike B takes the box.
    void force_take(bike* B);
    // Stocks one use of the box's perk for the hero.
    void take_perk();
    // A box's game event name (a prefix and the box's name), written into one kept buffer so that
    // a box taken or missed mid-ride allocates nothing; valid until the next call.
    static std::string_view event_name(std::string_view prefix, const std::string& box);
    // The log line of the hero taking the box: its name and what it grants (property change,
    // perk, bound reactions, info text).
    std::string describe_take() const;

    // Reactions bound to taken_event in box templates.
    void take_puddle_box();
    void take_surprize_box();
    void take_coin_box();
    void check_hero_nitro_sound();

private:
    void update_taken();
    void update_free();
    void update_falling();
    void hide();
    void report_not_taken();
    eng::Transform* tr() { return TR ? TR.get() : transform(); }
    bool in_wait_list() const;
    // True when the developer autoplay has just handed a good box to the hero's bike.
    bool taken_by_autoplay();
};

template <> struct eng::EnumNames<item_box::_condition> {
    static std::vector<std::string> names() { return {"taken", "not_taken", "falling"}; }
};
