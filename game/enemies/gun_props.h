#pragma once
// The properties of a gun copy: its own property list (read for the bullets in its box), its shot
// and aim sounds, its power and the hero gun's level of a property.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class aim_point;
class property;
class soundUnit;

class gun_props : public eng::Behaviour {
public:
    std::vector<property*> prop;
    soundUnit* sound_shot = nullptr;  // played at every shot of an enemy
    soundUnit* sound_aim = nullptr;   // played when an enemy takes aim

    template <class V> void fields(V& v) { v("prop", prop)("sound_shot", sound_shot)("sound_aim", sound_aim); }

    // The count of the gun's property `name` as an integer, or -1 when it has none.
    int get_prop(const std::string& name) const { return own_count(name.c_str()); }
    // The count of the gun's property "bullets_in_box" as an integer, or -1 when it has none.
    int get_bullets_in_box() const;

    // The hero gun's level of `prop`: the gun's own level (-1 until guns carry levels) plus the hero
    // rider's property "gun_" + `prop`, to the nearest integer.
    static int get_actual_lvl(const std::string& prop);

    // Rewrites the HUD's bullet counter (the counter comes with the HUD).
    void print_bullets() {}
    // The bullet row of the state labels: the gun's and the "bullet" perk's bullets in green
    // (untinted in the shop), then the hero's upgrade bullets ("gun_bullets") in gold; a green
    // "-" when there are none. An aim point's counter (its fired bullets left out) comes with
    // the aim points' own counter; with one given, its row reads "-" once its bullets are spent.
    std::string print_bullets(const aim_point* is_aimpoint) const;
    // The power as the controller's heart row; in the shop form gold-tinted when a damage perk
    // adds to the bare gun's power.
    std::string print_power(bool shop) const;
    // Damage of one hit: half the gun's "power" level (none: 0) plus half the perk "damage" value.
    float get_power() const;

private:
    // The count of the gun's own property `name` as an integer, or -1 when it has none.
    int own_count(const char* name) const;
};
