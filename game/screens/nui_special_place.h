#pragma once
// The place screen: the place event menu over a still view of the place, which leans a little
// when the phone is tilted. The hub keeps it as NUIplace; other screens reach the selected event
// through its menu (NUIplace.SPSLIDER.cur_btn). The airport and the tavern have their own screens
// with the same tilt view (nui_special_place_airport, nui_special_place_tavern).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

class special_place_slider;
class place_cutscene;

// The tilt view shared by the place screens: a quick tilt moves the camera a little off the rig,
// holding the phone still keeps the offset, since the rest tilt (DELTA) catches up.
namespace place_tilt {
// The view straight again, the current tilt taken as the rest tilt.
void reset(eng::Vec3& OFFSET, eng::Vec3& OFFSET_GO, eng::Vec3& DELTA);
// One frame: the offset follows the change of tilt, each component within -1..1; the main
// camera sits and turns off the rig by the smoothed offset.
void control_camera(float OFFSET_SCALE, eng::Vec3& OFFSET, eng::Vec3& OFFSET_GO, eng::Vec3& DELTA);
}  // namespace place_tilt

class nui_special_place : public eng::Behaviour {
public:
    eng::Ref<special_place_slider> SPSLIDER;        // the place event menu of this screen
    std::vector<eng::Color> active_mode_colors;     // authored; unread
    eng::Color passive_mode_color{0, 0, 0, 0};      // authored; unread
    eng::Ref<eng::Image> mode_selectorIM;           // authored; unread
    eng::Ref<eng::Transform> mode_selectorTR;       // authored; unread
    std::vector<eng::Ref<eng::Transform>> mode_btnsTR;  // authored; unread
    std::vector<eng::Ref<eng::Text>> mode_btnsTXT;  // authored; unread
    std::vector<std::string> mode_modeNUI;          // authored; unread
    place_cutscene* bottle_shooter_CS = nullptr;    // authored; unread
    float OFFSET_SCALE = 1;                         // strength of the tilt view
    eng::Vec3 OFFSET;                               // tilt offset, each component within -1..1
    eng::Vec3 OFFSET_GO;                            // the smoothed offset the camera follows
    eng::Vec3 DELTA;                                // the rest tilt, slowly following the device

    template <class V> void fields(V& v) {
        v("SPSLIDER", SPSLIDER)("active_mode_colors", active_mode_colors)("passive_mode_color", passive_mode_color)
         ("mode_selectorIM", mode_selectorIM)("mode_selectorTR", mode_selectorTR)("mode_btnsTR", mode_btnsTR)
         ("mode_btnsTXT", mode_btnsTXT)("mode_modeNUI", mode_modeNUI)("bottle_shooter_CS", bottle_shooter_CS)
         ("OFFSET_SCALE", OFFSET_SCALE)("OFFSET", OFFSET)("OFFSET_GO", OFFSET_GO)("DELTA", DELTA);
    }
    template <class M> static void methods(M& m) { m("control_camera", &nui_special_place::control_camera); }

    // One frame of the tilt view; bound to the group's per-frame event.
    void control_camera();
    // The view is reset unless the screen comes back from a place cut-scene.
    void onEnable() override;
};
