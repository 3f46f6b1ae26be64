#pragma once
// The cut-scene's speech bubble on the canvas: shows queued texts one after another with a
// pop-in and pop-out, a tail that points at the speaking actor and a speaking sound. It runs on
// unscaled time, so it works while the game is paused.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class Text;
class Image;
}
class soundUnit;

class nui_cutscene_bubble : public eng::Behaviour {
public:
    struct _request {
        std::string STR;                    // empty: a close request
        eng::Ref<eng::Transform> target;    // what the tail points at
        soundUnit* speak_sound = nullptr;
        bool TAIL = false;
        template <class V> void fields(V& v) { v("STR", STR)("target", target)("speak_sound", speak_sound)("TAIL", TAIL); }
    };

    eng::Ref<eng::Transform> TR;    // the bubble body
    eng::Ref<eng::Transform> tail;
    eng::Ref<eng::Image> IMR1;      // the background
    eng::Ref<eng::Image> IMR2;      // always IMR1's colour
    eng::Ref<eng::Text> TXT;
    float start_phase = 0;
    float end_phase = 0;
    float speak_total_timer = 0;
    float speak_culldown = 0;
    std::vector<_request> request;  // element 0 is the text being shown

    template <class V> void fields(V& v) {
        v("TR", TR)("tail", tail)("IMR1", IMR1)("IMR2", IMR2)("TXT", TXT)("start_phase", start_phase)("end_phase", end_phase)
         ("speak_total_timer", speak_total_timer)("speak_culldown", speak_culldown)("request", request);
    }

    void add_request(const std::string& STR, eng::Transform* new_target, bool tail_on, soundUnit* speak_sound);
    // Closes the bubble once the shown text has popped out.
    void clear_request() { add_request("", nullptr, false, nullptr); }
    // Closes at once.
    void hide();
    void update() override;
};
