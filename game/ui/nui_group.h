#pragma once
// One named screen group (its object's name is the group's name): the elements switched on and
// off together, the callbacks bound in scene data and what showing it does to the time scale.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class nui_group : public eng::Behaviour {
public:
    enum class _pause_control { none = 0, pause = 1, unpause = 2, delay_unpause = 3 };
    enum class _canvas_offset { min = 0, max = 1 };

    std::vector<eng::Ref<eng::GameObject>> nui_elements;  // switched on and off with the group
    eng::Event start_event;   // each time the group is shown, as current group or as overlay
    eng::Event update_event;  // every frame while it is the current group
    eng::Event end_event;     // when it stops being the current group
    _pause_control pause_control = _pause_control::none;
    _canvas_offset canvas_offset = _canvas_offset::min;
    bool hide_info = true;    // while current, the info texts are out of view and run on scaled time
    bool click_sound = true;
    bool back_btn_to_last_group = false;
    bool back_btn_to_exit_game = false;

    template <class V> void fields(V& v) {
        v("nui_elements", nui_elements)("start_event", start_event)("update_event", update_event)("end_event", end_event)
         ("pause_control", pause_control)("canvas_offset", canvas_offset)("hide_info", hide_info)("click_sound", click_sound)
         ("back_btn_to_last_group", back_btn_to_last_group)("back_btn_to_exit_game", back_btn_to_exit_game);
    }

    // Every group starts hidden.
    void awake() override;
    // Elements on, the start callback, the pause control.
    void show();
    // Elements off (an element with nui_element switches itself off in its own step); no callback.
    void hide();
};

template <> struct eng::EnumNames<nui_group::_pause_control> {
    static std::vector<std::string> names() { return {"none", "pause", "unpause", "delay_unpause"}; }
};
template <> struct eng::EnumNames<nui_group::_canvas_offset> {
    static std::vector<std::string> names() { return {"min", "max"}; }
};
