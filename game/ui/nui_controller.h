#pragma once
// The user interface's service desk: the ring of floating info texts with one accumulating coin
// text, heart and property-bar glyphs, the fader transitions between menus, shop, place and ride,
// the add-coins navigation, and the pause when the application returns from the background.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Function.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace eng {
class Button;
class Text;
}
class nui_control_manual;
class nui_infopart;
class nui_arcade_progress_bar;
class coinprice;
class property;

class nui_controller : public eng::Behaviour {
public:
    eng::Ref<nui_control_manual> CONTROL_MANUAL;  // the control guide
    float request_sp_lable = 0;
    eng::Ref<eng::Component> NUI_CHAMPS;          // not read
    eng::Ref<eng::Button> btn_shop_bt;            // the HUD's shop button
    eng::Ref<eng::Text> btn_shop_txt;             // its glyph
    float info_part_z_offset = -0.1f;
    eng::Ref<eng::Transform> info_part_root;      // parent of every info text
    std::vector<eng::Ref<nui_infopart>> info_parts;  // the ring
    int cur_info_part = 0;                        // ring index used last
    eng::Color info_red{1, 0.3f, 0.3f, 1};
    eng::Color info_green{0.4f, 1, 0.4f, 1};
    eng::Color info_blue{0.4f, 0.7f, 1, 1};
    eng::Color info_yellow{1, 0.85f, 0.2f, 1};
    eng::Color info_white{1, 1, 1, 1};
    eng::Vec3 standart_info_part_V3{50, -25, 0};  // where a new info text starts
    eng::Ref<nui_arcade_progress_bar> arcadePB;   // the arcade progress bar
    eng::Ref<nui_infopart> cur_coin_infopart;     // the live accumulating coin text, or none
    int cur_coin_infopart_count = 0;              // the sum it shows

    template <class V> void fields(V& v) {
        v("CONTROL_MANUAL", CONTROL_MANUAL)("request_sp_lable", request_sp_lable)("NUI_CHAMPS", NUI_CHAMPS)("btn_shop_bt", btn_shop_bt)
         ("btn_shop_txt", btn_shop_txt)("info_part_z_offset", info_part_z_offset)("info_part_root", info_part_root)
         ("info_parts", info_parts)("cur_info_part", cur_info_part)("info_red", info_red)("info_green", info_green)
         ("info_blue", info_blue)("info_yellow", info_yellow)("info_white", info_white)("standart_info_part_V3", standart_info_part_V3)
         ("arcadePB", arcadePB)("cur_coin_infopart", cur_coin_infopart)("cur_coin_infopart_count", cur_coin_infopart_count);
    }
    template <class M> static void methods(M& m) {
        m("press_exit_shop", &nui_controller::press_exit_shop)("press_mmenu2shop", &nui_controller::press_mmenu2shop)
         ("fader2group", &nui_controller::fader2group)("exit_from_place", &nui_controller::exit_from_place)
         ("start_shop_btn", &nui_controller::start_shop_btn)
         ("game_to_main_menu", static_cast<void (nui_controller::*)()>(&nui_controller::game_to_main_menu))
         ("arcade_to_fail_screen", &nui_controller::arcade_to_fail_screen)
         ("press_add_coins_btn", &nui_controller::press_add_coins_btn)("press_add_coins_btn_VAL", &nui_controller::press_add_coins_btn_VAL);
    }

    // Floating info texts; "standard" is standart_info_part_V3, the colour word "null" is white.
    void add_info_part(const std::string& ST);
    void add_info_part(const std::string& ST, eng::Vec3 pos);
    void add_info_part(const std::string& ST, const std::string& shadow);
    void add_info_part(const std::string& ST, eng::Vec3 pos, const std::string& shadow);
    void add_info_part(const std::string& ST, float timer);
    void add_info_part(const std::string& ST, eng::Vec3 pos, float timer);
    void add_info_part(const std::string& ST, float timer, const std::string& shadow);
    void add_info_part(const std::string& ST, eng::Vec3 pos, float timer, const std::string& shadow);
    // Adds to the accumulating coin text, or starts a new one (every coin or gold pick-up).
    void add_coin_infopart(int count);
    // Gives each slot's text room for a usual pop-up (a coin count with its size tags), and its
    // animation room for the curve it copies when first shown, once at the hub's creation, so the
    // first pop-ups of a ride build nothing.
    void prepare_info_parts();
    // The coin text's font size for its sum: 75 from 250, 65 from 100, 55 from 20, 45 from 10, else 35.
    int cur_coin_infopart_font_size() const;

    // Heart glyphs for a life count in halves from 0 to 5; "???" for anything else.
    static std::string print_life(float count);
    // A caption and one glyph per point of the property's count, filled then empty.
    static std::string draw_bike_prop_value(const std::string& STR, const property* PROP);
    static std::string draw_bike_prop_value(const std::string& STR, const property* PROP, const std::string& color6);
    // The rounded "speed" count of the shop's shown bike (no argument) or of the given bike.
    int get_bike_lvl();
    int get_bike_lvl(eng::GameObject* bike);

    // Fader transitions and the buttons bound in scene data.
    void press_exit_shop();
    void press_mmenu2shop();
    void fader2group(const std::string& new_group);
    void exit_from_place();
    void start_shop_btn();
    void game_to_main_menu();
    void game_to_main_menu(bool immediately);
    void arcade_to_fail_screen();
    // The add-coins navigation: into the perk sub-shop, on to a pack that covers VAL coins.
    void press_add_coins_btn();
    void press_add_coins_btn_VAL(int VAL);
    void press_add_coins_btn_CP(coinprice* CP);
    void press_add_coins_btn_CP_VAL(coinprice* CP, int VAL);

    // Back from the background in the ride: the pause screen.
    void onApplicationPause(bool paused) override;

private:
    // The ring's next slot (cur_info_part + 1, wrapping); none for an empty ring.
    nui_infopart* take_slot();
    // Switches the slot's text on; one already flying starts its flight again.
    static void switch_on(nui_infopart* P);
    // The coin text for the current sum, written into `out`.
    void write_coin_text(std::string& out) const;
    // Covers the screen with the player's fader and runs `action` once it is black.
    static void fade(std::function<void()> action);
};
