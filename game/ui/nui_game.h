#pragma once
// The ride HUD, the content of the "game" screen group: its holdable buttons (frozen by scripts
// to hold the player's control), the start of a ride when "game" is entered, the warning arrows
// at the HUD's edges for threats the camera does not show, the entrance into a special place,
// the enemy gun-aiming gauge and the flags other parts set and read. Its jump button, held,
// presses both screen halves (the back wheel, which hops what the bike meets); its
// nitro button lights while the hero holds nitro, which burns as soon as he has it; a waiting
// hero shows the "tap to play" prompt.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace eng {
class Button;
class RectTransform;
class Text;
}

class allert_marker;
class nui_ene_gun_aiming;
class soundUnit;

class nui_game : public eng::Behaviour {
public:
    int old_am = 0;  // the last HUD marker used in the previous marker update; -1: none
    std::vector<eng::Ref<eng::RectTransform>> allert_markers;  // the HUD's warning arrows, in hand-out order
    std::vector<eng::Ref<eng::GameObject>> allert_markers_go;  // their objects
    std::vector<eng::Ref<eng::Transform>> allert_markers_tr;   // their transforms
    eng::Ref<nui_ene_gun_aiming> ENE_GUN_AIMING;               // the enemy gun-aiming gauge
    bool shop2place = false;     // the shop was left for the ride; the place reset clears it
    bool exit_tavern = false;    // a special-place entrance has started
    eng::Ref<eng::GameObject> camera_btn;
    soundUnit* mainmenu_music = nullptr;
    std::vector<eng::Ref<eng::Button>> holdable_btns;  // buttons a script can freeze
    bool fast_travel_start = false;  // the next start_game counts as a fresh ride
    eng::Ref<eng::Button> jump_btn;     // held: both screen halves are pressed
    eng::Ref<eng::Button> nitro_btn;
    eng::Ref<eng::Text> nitro_ico;      // the nitro button's glyph: lit while nitro is held
    eng::Color nitro_on_color{0.5f, 0.82f, 1, 1};
    eng::Color nitro_off_color{0.45f, 0.5f, 0.56f, 0.45f};
    eng::Ref<eng::GameObject> tap2play;  // the prompt while the hero waits for his first press

    template <class V> void fields(V& v) {
        v("old_am", old_am)("allert_markers", allert_markers)("allert_markers_go", allert_markers_go)("allert_markers_tr", allert_markers_tr)
         ("ENE_GUN_AIMING", ENE_GUN_AIMING)("shop2place", shop2place)("exit_tavern", exit_tavern)("camera_btn", camera_btn)
         ("mainmenu_music", mainmenu_music)("holdable_btns", holdable_btns)("fast_travel_start", fast_travel_start)
         ("jump_btn", jump_btn)("nitro_btn", nitro_btn)("nitro_ico", nitro_ico)("nitro_on_color", nitro_on_color)
         ("nitro_off_color", nitro_off_color)("tap2play", tap2play);
    }
    template <class M> static void methods(M& m) {
        m("start_game", &nui_game::start_game)("check_allert_markers", &nui_game::check_allert_markers)
         ("enter_special_place", &nui_game::enter_special_place)("enable_holdable", &nui_game::enable_holdable)
         ("press_camera", &nui_game::press_camera)("press_nitro", &nui_game::press_nitro)
         ("update_controls", &nui_game::update_controls);
    }

    // Bound to the start of "game": a ride from a menu (or a fast-travel start) is reset and
    // begins; the music and the camera button follow where the player came from.
    void start_game();
    // Bound to the frame of "game": places the warning arrows.
    void check_allert_markers();
    // The active task is a special place: the ride stops and the entrance starts.
    void enter_special_place();
    // The photo button: photo mode opens.
    void press_camera();
    // The nitro button: the held nitro burns (it already does from the moment it was taken);
    // with none held the press only says so in the log.
    void press_nitro();
    // Bound to the frame of "game": the nitro button's glyph follows the held nitro, and the
    // start prompt shows while the hero's bike stands waiting for its first press.
    void update_controls();
    // The jump button is held down and takes presses: the touch step presses both halves.
    bool jump_held() const;
    // The hero's bike stands at its start, whole, waiting for the first press.
    static bool hero_waits();
    // Makes every holdable button interactable (true) or frozen (false).
    void enable_holdable(bool on);
    // At least one holdable button is frozen: the player's control counts as frozen.
    bool is_holded() const;

private:
    // The start counts as a fresh ride: from the main menu or the shop, or a fast-travel start.
    bool fresh_ride() const;
    // Hands out the next HUD marker (n + 1) at `pos` with `size`, turned by `angle` degrees;
    // false when every marker is taken.
    bool take_marker(int& n, eng::Vec2 pos, eng::Vec2 size, float angle);
    // The king's foot warning applies: the king stamps, the hero is 2 to 6 ahead of him, and the
    // foot's point P lies above or below the HUD's band.
    bool kings_foot_on_screen_edge(allert_marker& marker, eng::Vec3 P, eng::Vec3 R) const;
};
