#pragma once
// A rider's face switcher: shows a named face of the rider's face group on the mesh filter of
// the head's first child, and blinks the standard face at random intervals (a blink of 0.1 s,
// eyes open 0.4 to 2.9 s). Any face but the standard and the blink face stops the blinking.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace eng {
class MeshFilter;
}
class _face_group;

class _faces : public eng::Behaviour {
public:
    _face_group* face_group = nullptr;
    eng::Ref<eng::MeshFilter> MFface;  // the face mesh holder, found at start
    float blick_timer = 1;             // seconds to the next blink
    bool blinking = true;

    template <class V> void fields(V& v) {
        v("face_group", face_group)("MFface", MFface)("blick_timer", blick_timer)("blinking", blinking);
    }

    // Shows the face of that name; nothing when it is shown already or the group has none.
    void set_face(const std::string& face_name);
    // The name of the mesh shown, empty when none.
    const std::string& shown_face() const;

    void start() override;
    void update() override;
};
