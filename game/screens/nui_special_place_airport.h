#pragma once
// The airport's place screen: the tilt view of the place screen; its destination buttons are
// authored but not played yet.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/math/Vector.h"


class nui_special_place_airport : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::GameObject>> btns_destination_go;  // authored; unread
    std::vector<eng::Ref<eng::Text>> btns_destination_txt;       // authored; unread
    std::vector<int> btns_destination_map;                       // authored; unread
    eng::Ref<eng::Transform> highlighter;                        // authored; unread
    float OFFSET_SCALE = 1;
    eng::Vec3 OFFSET;
    eng::Vec3 OFFSET_GO;
    eng::Vec3 DELTA;

    template <class V> void fields(V& v) {
        v("btns_destination_go", btns_destination_go)("btns_destination_txt", btns_destination_txt)
         ("btns_destination_map", btns_destination_map)("highlighter", highlighter)("OFFSET_SCALE", OFFSET_SCALE)
         ("OFFSET", OFFSET)("OFFSET_GO", OFFSET_GO)("DELTA", DELTA);
    }
    template <class M> static void methods(M& m) {
        m("control_camera", &nui_special_place_airport::control_camera)("start_nui", &nui_special_place_airport::start_nui)
         ("press_destination_btn", &nui_special_place_airport::press_destination_btn);
    }

    void control_camera();
    void start_nui() {}
    void press_destination_btn(int) {}
    // Always a straight view when shown.
    void onEnable() override;
};
