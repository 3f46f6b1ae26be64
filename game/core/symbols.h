#pragma once
// The icon glyphs: one character of the game's icon font per game icon, read by field name
// wherever an icon is printed. The defaults are the font's code points; the asset may replace them.
#include <string>

#include "engine/core/Asset.h"

class symbols : public eng::Asset {
public:
    std::string coin;
    std::string life;
    std::string life_half;
    std::string life_half_small;
    std::string life_null;
    std::string skull;
    std::string success;
    std::string fail;
    std::string ad;
    std::string settings;
    std::string pause_map;
    std::string information;
    std::string arrow_left;
    std::string arrow_right;
    std::string arrow_up = "\xce\x86";  // U+0386
    std::string arrow_down = "\xce\x85";  // U+0385
    std::string road;
    std::string camera;
    std::string camera_btn;
    std::string gamepad;
    std::string locked;
    std::string unlocked = "\xce\xba";  // U+03BA
    std::string plane;
    std::string challenge;
    std::string cup;
    std::string racing;
    std::string bomb;
    std::string exit = "\xce\x95";  // U+0395
    std::string nitro_line_start;
    std::string gun_lvl;
    std::string bomb_count;
    std::string gun;
    std::string suit;
    std::string suit_big = "\xce\xb4";  // U+03B4
    std::string bike;
    std::string bike_lvl = "\xcf\x8f";  // U+03CF
    std::string perk;
    std::string proto_life_half;
    std::string proto_life_null;
    std::string proto_life_1x4;
    std::string proto_life_2x4;
    std::string proto_life_3x4;
    std::string plus_tools = "\xce\xb6";  // U+03B6
    std::string bs_max_bullets = "\xcf\x96";  // U+03D6
    std::string bs_single_bullet = "\xcf\x8a";  // U+03CA
    std::string bs_ico = "\xce\xbf";  // U+03BF
    std::string txt_gerater = "\xcd\xaf";  // U+036F
    std::string r_horn_letter = "\xc6\xa6";  // U+01A6
    std::string aerosol_can = "\xcf\xaf";  // U+03EF
    std::string aerosol_can_locked = "\xcf\xb0";  // U+03F0
    std::string no_variety = "\xce\xb7";  // U+03B7
    std::string turn_back = "\xcf\x82";  // U+03C2
    std::string lvl = "\xce\x90";  // U+0390
    std::string sound_on = "\xcf\x9c";  // U+03DC
    std::string sound_off = "\xcf\x9d";  // U+03DD
    std::string music_on = "\xcf\x9a";  // U+03DA
    std::string music_off = "\xcf\x9b";  // U+03DB
    std::string HD_on = "\xcd\xb6";  // U+0376
    std::string HD_off = "\xcd\xb7";  // U+0377
    std::string shop = "\xcf\x8d";  // U+03CD
    std::string new_front = "\xce\xb1";  // U+03B1
    std::string new_back = "\xce\xb2";  // U+03B2

    template <class V> void fields(V& v) {
        v("coin", coin)("life", life)("life_half", life_half)("life_half_small", life_half_small)
         ("life_null", life_null)("skull", skull)("success", success)("fail", fail)("ad", ad)("settings", settings)
         ("pause_map", pause_map)("information", information)("arrow_left", arrow_left)("arrow_right", arrow_right)
         ("arrow_up", arrow_up)("arrow_down", arrow_down)("road", road)("camera", camera)("camera_btn", camera_btn)
         ("gamepad", gamepad)("locked", locked)("unlocked", unlocked)("plane", plane)("challenge", challenge)
         ("cup", cup)("racing", racing)("bomb", bomb)("exit", exit)("nitro_line_start", nitro_line_start)
         ("gun_lvl", gun_lvl)("bomb_count", bomb_count)("gun", gun)("suit", suit)("suit_big", suit_big)("bike", bike)
         ("bike_lvl", bike_lvl)("perk", perk)("proto_life_half", proto_life_half)("proto_life_null", proto_life_null)
         ("proto_life_1x4", proto_life_1x4)("proto_life_2x4", proto_life_2x4)("proto_life_3x4", proto_life_3x4)
         ("plus_tools", plus_tools)("bs_max_bullets", bs_max_bullets)("bs_single_bullet", bs_single_bullet)
         ("bs_ico", bs_ico)("txt_gerater", txt_gerater)("r_horn_letter", r_horn_letter)("aerosol_can", aerosol_can)
         ("aerosol_can_locked", aerosol_can_locked)("no_variety", no_variety)("turn_back", turn_back)("lvl", lvl)
         ("sound_on", sound_on)("sound_off", sound_off)("music_on", music_on)("music_off", music_off)("HD_on", HD_on)
         ("HD_off", HD_off)("shop", shop)("new_front", new_front)("new_back", new_back);
    }
};
