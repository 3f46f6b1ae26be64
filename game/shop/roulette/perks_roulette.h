#pragma once
// The perk roulette, the component of the screen group "roulette_perks": before the ride of an
// event with the perk wheel the player spends a held perk on it, and the roulette then starts the
// ride. Up to six perks lie on a wheel of six slots 60 degrees apart; the first tap spins it, the
// second stops it, and the perk under the pointer rises by one bonus level for one held perk.
// Around the wheel: buying one of each shown perk held 0 times, a slot's pack in the perk-shop
// inspector, and a skip that starts the ride with no perk spent.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/core/game_state.h"

namespace eng {
class Text;
class Image;
}
class item;
class item_perk;
class nui_part;
class perks_group;
class soundUnit;

class perks_roulette : public eng::Behaviour {
public:
    // One slot of the wheel.
    struct _roll_perk {
        eng::Ref<eng::Text> TXT;        // the perk glyph and its badge
        eng::Ref<eng::GameObject> GO;   // hidden while the slot has no perk
        eng::Ref<eng::Transform> TR;    // also the identity of the slot's tap button
        item* IT = nullptr;             // the perk in the slot, or none
        int index = 0;                  // 0..5: under the pointer at wheel angle 60 * index
        soundUnit* load_sound = nullptr;  // played when the slot shows
        eng::Ref<nui_part> NP;          // the slot's appear animation
        template <class V> void fields(V& v) {
            v("TXT", TXT)("GO", GO)("TR", TR)("IT", IT)("index", index)("load_sound", load_sound)("NP", NP);
        }
    };

    // buy missing:
    eng::Ref<eng::Text> buy_missing_txt;
    eng::Ref<eng::GameObject> buy_missing_go;
    int buy_missing_offer = 0;  // the missing perks on the slots (held 0 times), each once: what the button buys
    eng::Ref<eng::Text> tap2;
    eng::Ref<eng::GameObject> tap2GO;
    eng::Ref<eng::GameObject> skipBTN;
    eng::Ref<nui_part> appearNP;
    eng::Ref<nui_part> disappearNP;
    // The inspector overlay's object; while it is active, taps and buttons close the overlay.
    // Left empty in the scene, it is the shop's inspector panel.
    eng::Ref<eng::GameObject> subshop_item_inspectorGO;
    eng::Ref<eng::Transform> AIM;          // the pointer above the wheel
    perks_group* all_perks = nullptr;      // offered when the road trip names no perk
    eng::Ref<eng::Image> roll_trailIM;     // the motion trail; its alpha follows the speed
    eng::Ref<eng::Transform> roll;         // the wheel, turned about z by ang
    std::vector<item*> available_it;       // the perks on offer, in slot order after shuffling
    std::vector<_roll_perk> roll_perk;     // the six slots, reordered at random at each showing
    float timer = 0;       // 0 to 1 over 0.8 s after showing; taps count at 1
    float ang = 0;         // wheel angle in degrees, in [0, 360)
    float speed = 0;       // degrees per second; positive speed lowers ang
    float speed2 = 0;      // the speed that speed follows
    bool start_roll = false;  // spinning
    bool shoot = false;       // stopped (or skipped): the shot timeline runs
    float shoot_phase = 0;    // seconds on the shot timeline, 0 to 2
    int cur_roll_perk = 0;    // slot index under the pointer, as last taken over
    int new_roll_perk = 0;    // slot index under the pointer, as computed while spinning
    float old_shoot_phase = 0;
    eng::Ref<eng::Transform> side_group_TR;  // lowered when nothing can be spun

    template <class V> void fields(V& v) {
        v("buy_missing_txt", buy_missing_txt)("buy_missing_go", buy_missing_go)("buy_missing_offer", buy_missing_offer)
         ("tap2", tap2)("tap2GO", tap2GO)("skipBTN", skipBTN)("appearNP", appearNP)("disappearNP", disappearNP)
         ("subshop_item_inspectorGO", subshop_item_inspectorGO)("AIM", AIM)("all_perks", all_perks)
         ("roll_trailIM", roll_trailIM)("roll", roll)("available_it", available_it)("roll_perk", roll_perk)("timer", timer)
         ("ang", ang)("speed", speed)("speed2", speed2)("start_roll", start_roll)("shoot", shoot)("shoot_phase", shoot_phase)
         ("cur_roll_perk", cur_roll_perk)("new_roll_perk", new_roll_perk)("old_shoot_phase", old_shoot_phase)
         ("side_group_TR", side_group_TR);
    }
    template <class M> static void methods(M& m) {
        m("press_back", &perks_roulette::press_back)("press_skip", &perks_roulette::press_skip)
         ("press_buy_missing_offer", &perks_roulette::press_buy_missing_offer)("press_perk", &perks_roulette::press_perk)
         ("update_after_shop", &perks_roulette::update_after_shop);
    }

    // Showing the group: a fresh wheel with newly shuffled perks.
    void onEnable() override;
    void update() override;

    // The screen's tap: the first spins the wheel, the second stops it (ignored in the first
    // 0.8 s and once the shot has begun). While the inspector is open it closes the inspector.
    void press_back();
    // Starts the ride with no perk spent: the shot timeline from 0.45.
    void press_skip();
    // Buys one of each shown perk held 0 times, for the price "item_perk_single" each.
    void press_buy_missing_offer();
    // A slot's button: that slot's perk pack in the perk-shop inspector.
    void press_perk(eng::Transform* TR);
    // After a grant of the perk-shop inspector or the buy-missing purchase: the slots laid out
    // again with the same perks in the same order (only while the roulette's group is current).
    void update_after_shop();

    // Fills one slot and writes its text; false when the slot shows a perk held 0 times.
    bool set_roll_perk(_roll_perk& slot, item* IT);
    bool set_roll_perk(_roll_perk& slot) { return set_roll_perk(slot, slot.IT); }
    // The side group sits lower and the tap hint hides when no slot can be spun.
    void check_side_group();
    // The perks on offer: the current road trip's, else every perk, shuffled.
    void ShuffleAvailable_it();
    void Shuffle_roll_perk();
    // Applies the perk of the slot with that index: one held perk for one bonus level.
    void SHOOT(int index);
    // The ride starts after the roulette: the perks reach the hero, the road builder's ride
    // starts, and (outside a race) the "game" group shows with the hero's bike riding.
    void start_ride();

    // The slot index under the pointer at a wheel angle (just above 330 degrees is slot 0).
    static int slot_at_angle(float ang);
    // A perk can be spun when it is held and its level is below its limit.
    static bool is_spinnable(const item* IT);

private:
    void fill_slots();  // the slots from available_it, the buy-missing offer, the side group
    void close_inspector();
    bool inspector_open() const;
    void set_local_pos(eng::Transform* T, float x, float y) const;
    // The price of one missing perk; -1 when the price table has none.
    static int single_price();
    // The progress records of the missing perks on the slots, each once: what the buy-missing
    // button gives (and charges for). Their number.
    size_t missing_perks(std::array<game_state::_player_perks*, 6>& out) const;
};
