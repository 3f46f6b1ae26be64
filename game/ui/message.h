#pragma once
// The message window; for now its objects, the shown preset and how long it has been shown, its
// start call and a show that only logs (the window itself comes with the interface).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class message_window;

class message : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> GO;      // the window, active while a message is shown
    eng::Ref<eng::GameObject> backGO;  // its back panel
    int cur_bubble = -1;
    int cur_font = -1;
    int cur_back = -1;
    int cur_btn = -1;
    message_window* current = nullptr;  // the shown preset
    float showen_timer = 0;             // seconds the current message has been shown
    int pos_to_zero = 0;                // frames left until the window returns from off screen; 1 or more while parked
    // No bubble, font, back or button chosen.
    void ManualStart() { cur_bubble = cur_font = cur_back = cur_btn = -1; }

    // Shows the preset `name` following `follow` at `offset`; a non-empty default text replaces
    // the preset's. For now one log line per new preset or followed object.
    void show(const std::string& name, bool immediately, const std::string& default_text, eng::Transform* follow,
              eng::Vec3 offset);

    template <class V> void fields(V& v) { v("GO", GO)("backGO", backGO)("cur_bubble", cur_bubble)("cur_font", cur_font)("cur_back", cur_back)("cur_btn", cur_btn)
                                           ("current", current)("showen_timer", showen_timer)("pos_to_zero", pos_to_zero); }

private:
    std::string last_name_;
    eng::Ref<eng::Transform> last_follow_;
};
