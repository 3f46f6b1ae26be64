#pragma once
// The one message window: a speech bubble with text, an optional arrow to what it points at, a
// dimming back panel, an icon, a click area and a next button. It shows message presets, by
// asset or by name, follows a world object when asked and runs the preset's scripted steps.
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}
class message_window;

class message : public eng::Behaviour {
public:
    bool dbg_mod = false;
    float showen_timer = 0;                  // real seconds since the last show (grows up to 10)
    eng::Ref<eng::Transform> followTR;       // the world object followed, or none
    eng::Ref<eng::GameObject> followGO;      // switched off: the window closes
    eng::Vec3 followOFFSET;
    message_window* current = nullptr;       // the preset shown last (stays after the window closes)
    int cur_font = -1;
    std::vector<message_window*> msg_presets;  // found by asset name
    std::vector<std::string> fonts;
    std::vector<std::string> bubbles;        // bubble sprites
    int cur_bubble = -1;
    std::vector<std::string> backs;          // back-panel sprites
    int cur_back = -1;
    std::vector<std::string> btns;
    int cur_btn = -1;
    float a_timer = 0;                       // for the steps; 0 at each show
    eng::Ref<eng::GameObject> inspected_go;  // for the steps; none at each show
    eng::Ref<eng::GameObject> btn_GO;
    eng::Ref<eng::RectTransform> btn_RTR;    // the click area
    eng::Ref<eng::Image> btn_IM;
    eng::Ref<eng::GameObject> backGO;        // the back panel
    eng::Ref<eng::RectTransform> backRTR;
    eng::Ref<eng::Image> backIM;
    eng::Ref<eng::RectTransform> bubble;     // the speech bubble
    eng::Ref<eng::Image> bubble_IM;
    eng::Ref<eng::RectTransform> arrow;      // from the bubble to its target
    eng::Ref<eng::Image> arrow_IM;
    std::vector<std::string> arrowS;         // arrow sprites
    int arrow_curS = 0;
    eng::Ref<eng::Text> TXT;
    eng::Ref<eng::RectTransform> TXT_RT;
    eng::Ref<eng::GameObject> GO;            // the window; off while no message shows
    eng::Ref<eng::Transform> TR;             // moved out of view and back
    eng::Ref<eng::Text> ICO;                 // the icon text
    float show_phase = 0;                    // appear progress 0..1
    eng::Ref<eng::GameObject> next_BTN_GO;
    eng::Ref<eng::RectTransform> next_BTN_RTR;
    float next_BTN_timer = 0.5f;             // real seconds before the next button shows
    eng::AnimationCurve sm_standart;         // bubble scale over show_phase, mode standart
    eng::AnimationCurve sm_boss_msg;         // and mode boss_msg
    int pos_to_zero = 0;                     // steps left before the window returns into view; 0: in view

    template <class V> void fields(V& v) {
        v("dbg_mod", dbg_mod)("showen_timer", showen_timer)("followTR", followTR)("followGO", followGO)("followOFFSET", followOFFSET)
         ("current", current)("cur_font", cur_font)("msg_presets", msg_presets)("fonts", fonts)("bubbles", bubbles)("cur_bubble", cur_bubble)
         ("backs", backs)("cur_back", cur_back)("btns", btns)("cur_btn", cur_btn)("a_timer", a_timer)("inspected_go", inspected_go)
         ("btn_GO", btn_GO)("btn_RTR", btn_RTR)("btn_IM", btn_IM)("backGO", backGO)("backRTR", backRTR)("backIM", backIM)("bubble", bubble)
         ("bubble_IM", bubble_IM)("arrow", arrow)("arrow_IM", arrow_IM)("arrowS", arrowS)("arrow_curS", arrow_curS)("TXT", TXT)("TXT_RT", TXT_RT)
         ("GO", GO)("TR", TR)("ICO", ICO)("show_phase", show_phase)("next_BTN_GO", next_BTN_GO)("next_BTN_RTR", next_BTN_RTR)
         ("next_BTN_timer", next_BTN_timer)("sm_standart", sm_standart)("sm_boss_msg", sm_boss_msg)("pos_to_zero", pos_to_zero);
    }
    template <class M> static void methods(M& m) { m("press_this", &message::press_this); }

    // The thirteen ways to show a preset; every one ends in the last form. `immediately` has no
    // effect (the preset's show_mode decides the animation); an empty text or icon keeps the preset's.
    void show();
    void show(const std::string& preset_name);
    void show(const std::string& preset_name, const std::string& defult_TXT);
    void show(const std::string& preset_name, const std::string& defult_ICO, const std::string& defult_TXT);
    void show(const std::string& preset_name, bool immediately);
    void show(const std::string& preset_name, bool immediately, const std::string& defult_TXT);
    void show(const std::string& preset_name, bool immediately, const std::string& defult_TXT, eng::Transform* follow,
              eng::Vec3 followOFF);
    void show(message_window* m_window);
    void show(message_window* m_window, bool immediately);
    void show(message_window* m_window, bool immediately, const std::string& defult_TXT);
    void show(message_window* m_window, bool immediately, const std::string& defult_TXT, eng::Transform* follow);
    void show(message_window* m_window, bool immediately, const std::string& defult_TXT, eng::Transform* follow, eng::Vec3 followOFF);
    void show(message_window* m_window, bool immediately, const std::string& defult_TXT, eng::Transform* follow, eng::Vec3 followOFF,
              const std::string& defult_ICO);

    // The first preset of that asset name, or none.
    message_window* get_preset(const std::string& name) const;
    // Moves the window out of view; it returns two steps later.
    void set_pos_to_zero();
    // The window or its next button was pressed: the preset's button steps run.
    void press_this();
    // No bubble, font, back or button chosen yet, so the first show sets them; the texts a show
    // writes get room for the longest message, so that a message during a ride builds none.
    void ManualStart();
    // Layout steps.
    void set_phase();
    void control_follow();
    void set_bubble_pos(eng::Vec2 POS);
    void set_arrow_point(eng::Vec2 POS);
    // The window is on screen: shown and not parked out of view.
    bool on_screen() const;
    // The name of the font last put on the text (the first show chooses it; empty before).
    const std::string& text_font() const { return text_font_; }

    void update() override;

private:
    friend class message_window;
    friend class message_window_watch;
    // The window object was switched off (closed, or hidden for a new show).
    void window_switched_off();
    // Puts an element of the window at a local position: the window's rectangles are anchored at
    // the centre of their parents, so the anchored position is that local position.
    static void put_local(eng::Transform* t, eng::Vec3 local);
    std::string text_font_;
    std::string text_logged_;  // the caller's text of the last logged show
};
