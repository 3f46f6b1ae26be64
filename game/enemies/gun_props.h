#pragma once
// The properties of a gun copy: its sounds and its stat list ("power": damage in half lives,
// "bullets": bullets per aiming, "bullets_in_box": bullets a gun item box gives), turned into the
// numbers and texts the game shows and uses. The hero's values add his gun upgrades (his rider's
// properties "gun_" + stat) and the perks "damage" and "bullet" of the road trip.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class aim_point;
class property;
class soundUnit;

class gun_props : public eng::Behaviour {
public:
    // One stat of the gun.
    struct _prop {
        std::string name;
        int count = 0;
        template <class V> void fields(V& v) { v("name", name)("count", count); }
    };

    soundUnit* sound_shot = nullptr;    // played at every shot of this gun
    soundUnit* sound_aim = nullptr;     // played when aiming with this gun begins
    soundUnit* sound_reload = nullptr;  // played when the gun is reloaded (a bullet pack in the bottle shooter)
    std::vector<_prop> prop;
    // Only while a bullet row is built: the base bullets still to leave out, and the aim point
    // whose counter is being built (none for the HUD and the shop).
    int skip_print_bullets = 0;
    eng::Ref<aim_point> cur_aimpoint;

    template <class V> void fields(V& v) {
        v("sound_shot", sound_shot)("sound_aim", sound_aim)("sound_reload", sound_reload)("prop", prop)
         ("skip_print_bullets", skip_print_bullets)("cur_aimpoint", cur_aimpoint);
    }

    // The count of the gun's first stat named `name`, or -1 when it has none.
    int get_prop(const std::string& name) const;
    // The hero's level of the stat with this gun: the gun's own count, plus his upgrade
    // "gun_" + `prop` and, for "power" and "bullets", the perk "damage" or "bullet" of the trip
    // (each rounded). Bullets never go above 9: a higher total lowers the hero's "gun_bullets"
    // upgrade by the excess and reads 9.
    int get_actual_lvl(const std::string& prop) const { return actual_lvl(get_prop(prop), prop); }
    // The same for a gun whose own count of the stat is `own` (-1: it has none).
    static int actual_lvl(int own, const std::string& prop);
    // Damage of one hero shot in lives: half the gun's "power" plus half the trip's "damage" perk.
    float get_power() const;
    // The power as the controller's heart row; in the shop form gold-tinted when a damage perk
    // adds to the bare gun's power.
    std::string print_power(bool shop) const;
    int get_bullets_in_box() const { return get_prop("bullets_in_box"); }
    // The bullet row. On the HUD: the gun's and the perk's bullets in green, then the hero's
    // upgrade bullets in gold. For an aim point's counter: its fired bullets left out of the green
    // part, the upgrade bullets in the text's own colour, and "-" once its bullets are spent. In
    // the shop all bullets untinted. A green "-" when there is no bullet at all.
    std::string print_bullets(const aim_point* is_aimpoint);
    // The same row written into `row` (a counter's own text keeps its room between shots).
    void print_bullets(const aim_point* is_aimpoint, std::string& row);
    // One step of the row: true (and one fewer to skip) while an aim point's fired bullets are
    // still being left out.
    bool check_skip();
    // A shop row of a stat: its localised caption, then one glyph per level of the gun (its count
    // plus one) and one per upgrade of the hero; the second form tints the gun's glyphs.
    std::string get_shop_string(const std::string& prop) const;
    std::string get_shop_string(const std::string& prop, const std::string& color) const;

private:
    // Half the gun's own "power" (none: 0), the damage before the trip's bonus.
    float bare_power() const;
    // The gun's glyphs and then the hero's upgrade glyphs of a stat, the gun's tinted with
    // `color` when one is given.
    std::string level_glyphs(const std::string& prop, const std::string& color) const;
};
