/*
 * Three of these types are empty, so only the type of the component tells one mode from another.
 * The story mode also lists a label and an object in fields, and its onEnable does nothing.
 */
#pragma once
// Markers naming the modes of a place screen; they do nothing.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"


class nui_special_place_mode_arcade : public eng::Behaviour {};
class nui_special_place_mode_other : public eng::Behaviour {};
class nui_special_place_mode_other_bottle_shooter : public eng::Behaviour {};

class nui_special_place_mode_story : public eng::Behaviour {
public:
    eng::Ref<eng::Text> cur_task_lable;
    eng::Ref<eng::GameObject> tap2play;

    template <class V> void fields(V& v) { v("cur_task_lable", cur_task_lable)("tap2play", tap2play); }
    void onEnable() override {}
};
