#pragma once
// The tavern's place screen: the tilt view of the place screen; its championship button is
// authored but not played yet.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/math/Vector.h"


class nui_special_place_tavern : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> championship_btn;  // authored; unread
    eng::Ref<eng::Text> championship_ico;        // authored; unread
    eng::Ref<eng::Text> championship_txt;        // authored; unread
    float OFFSET_SCALE = 1;
    eng::Vec3 OFFSET;
    eng::Vec3 OFFSET_GO;
    eng::Vec3 DELTA;

    template <class V> void fields(V& v) {
        v("championship_btn", championship_btn)("championship_ico", championship_ico)("championship_txt", championship_txt)
         ("OFFSET_SCALE", OFFSET_SCALE)("OFFSET", OFFSET)("OFFSET_GO", OFFSET_GO)("DELTA", DELTA);
    }
    template <class M> static void methods(M& m) { m("control_camera", &nui_special_place_tavern::control_camera); }

    void control_camera();
    // Always a straight view when shown.
    void onEnable() override;
};
