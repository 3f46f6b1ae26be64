#pragma once
// A message preset of the one message window (its asset name is the preset's name): the bubble,
// arrow, back panel, click area, icon and next button it lays out, how it appears, and the two
// lists of scripted steps, run while it shows and when the player presses it.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

class message;
class message_action;
class place_cutscene;
class property;
class soundUnit;

class message_window : public eng::Asset {
public:
    enum class _show_mode { standart = 0, boss_msg = 1, immediately = 2, pulse = 3 };
    enum class _btn_rect_control { copy_bubble_rect = 0, whole_screen = 1, free = 2 };

    // One scripted step: its kind and the parameter slots that kind reads.
    struct _message_action {
        message_action* MA = nullptr;
        message_window* MW = nullptr;
        float FLT1 = 0;
        std::string STR1;
        bool BOOL1 = false;
        bool BOOL2 = false;
        int INT1 = 0;
        place_cutscene* CUTSCENE = nullptr;
        property* PROP = nullptr;
        template <class V> void fields(V& v) {
            v("MA", MA)("MW", MW)("FLT1", FLT1)("STR1", STR1)("BOOL1", BOOL1)("BOOL2", BOOL2)("INT1", INT1)("CUTSCENE", CUTSCENE)("PROP", PROP);
        }
    };

    soundUnit* appearSound = nullptr;
    bool important = false;              // while shown, only an important preset replaces it
    bool ignor_follow_backpos = false;   // stay in view while the followed object is behind the camera
    std::vector<std::string> only_mask;  // screen groups it may be seen in; empty: all
    float Zoffset = 0;
    std::string TXT;                     // localisation identifier, or literal text after "$"
    int TXT_font = 0;
    eng::Color TXT_color{1, 1, 1, 0.75f};
    float TXT_space_left = 0, TXT_space_right = 0, TXT_space_up = 0, TXT_space_down = 0;
    eng::Vec2 bubble_pos{0, 0};
    eng::Vec2 bubble_size{300, 70};
    eng::Color bubble_color{0, 0, 0, 1};
    int cur_bubble = 0;
    _show_mode show_mode = _show_mode::standart;
    bool show_arrow = true;
    eng::Vec2 arrow_point{0, 200};
    int arrow_curS = 0;
    bool show_back = false;
    eng::Vec2 back_pos{0, 0};
    eng::Vec2 back_size{820, 470};
    eng::Color back_color{0, 0, 0, 1};
    int cur_back = 0;
    bool show_btn = false;
    _btn_rect_control btn_rect_control = _btn_rect_control::copy_bubble_rect;
    eng::Vec2 btn_pos{0, 0};
    eng::Vec2 btn_size{300, 70};
    eng::Color btn_color{0, 1, 0, 1};
    int cur_btn = 0;
    std::string ico_text = "!";
    eng::Vec2 ico_pos{0, 0};
    eng::Color ico_color{0.95f, 0.8f, 0.25f, 1};
    int ico_size = 120;
    bool use_next_BTN = false;
    eng::Vec2 next_BTN_pos{310, -185};
    float next_BTN_timer = 0.75f;
    std::vector<_message_action> message_actions;  // run while the window shows
    std::vector<_message_action> button_actions;   // run when the window is pressed

    template <class V> void fields(V& v) {
        v("appearSound", appearSound)("important", important)("ignor_follow_backpos", ignor_follow_backpos)("only_mask", only_mask)
         ("Zoffset", Zoffset)("TXT", TXT)("TXT_font", TXT_font)("TXT_color", TXT_color)("TXT_space_left", TXT_space_left)
         ("TXT_space_right", TXT_space_right)("TXT_space_up", TXT_space_up)("TXT_space_down", TXT_space_down)("bubble_pos", bubble_pos)
         ("bubble_size", bubble_size)("bubble_color", bubble_color)("cur_bubble", cur_bubble)("show_mode", show_mode)("show_arrow", show_arrow)
         ("arrow_point", arrow_point)("arrow_curS", arrow_curS)("show_back", show_back)("back_pos", back_pos)("back_size", back_size)
         ("back_color", back_color)("cur_back", cur_back)("show_btn", show_btn)("btn_rect_control", btn_rect_control)("btn_pos", btn_pos)
         ("btn_size", btn_size)("btn_color", btn_color)("cur_btn", cur_btn)("ico_text", ico_text)("ico_pos", ico_pos)("ico_color", ico_color)
         ("ico_size", ico_size)("use_next_BTN", use_next_BTN)("next_BTN_pos", next_BTN_pos)("next_BTN_timer", next_BTN_timer)
         ("message_actions", message_actions)("button_actions", button_actions);
    }

    // Lays this preset out on the window M; a non-empty text or icon replaces the preset's own.
    void show_this(message* M);
    void show_this(message* M, const std::string& defult_TXT);
    void show_this(message* M, const std::string& defult_ICO, const std::string& defult_TXT);
};

template <> struct eng::EnumNames<message_window::_show_mode> {
    static std::vector<std::string> names() { return {"standart", "boss_msg", "immediately", "pulse"}; }
};
template <> struct eng::EnumNames<message_window::_btn_rect_control> {
    static std::vector<std::string> names() { return {"copy_bubble_rect", "whole_screen", "free"}; }
};
