#pragma once
// The mission label.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class nui_mission_lable : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> GO;

    template <class V> void fields(V& v) { v("GO", GO); }
};
