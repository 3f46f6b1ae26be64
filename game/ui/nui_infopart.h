#pragma once
// One floating info text of the HUD's ring: it flies in from the right, slows down, drifts while
// its time runs and goes out when its time is up, pushing the texts stacked just above it upward.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace eng {
class RectTransform;
class Text;
}

class nui_infopart : public eng::Behaviour {
public:
    eng::Vec3 speed;         // canvas units per second; (-2000, 50, z) when switched on
    float timer = 0;         // seconds left
    eng::Ref<eng::GameObject> GO;
    eng::Ref<eng::RectTransform> RT;
    eng::Ref<eng::Text> TXT;
    eng::Ref<eng::Component> SDW;  // a text shadow (not read)
    eng::Ref<eng::Component> OUT;  // a text outline (not read)
    float deltaTime = 0;     // the frame time used last

    template <class V> void fields(V& v) {
        v("speed", speed)("timer", timer)("GO", GO)("RT", RT)("TXT", TXT)("SDW", SDW)("OUT", OUT)("deltaTime", deltaTime);
    }

    // The start of a flight: fast to the left, a little upward.
    void reset_speed() { speed = {-2000, 50, speed.z}; }
    // The text's place under the info-text root (its rectangle's anchored position follows it).
    eng::Vec3 local_position() const;
    void set_local_position(eng::Vec3 p);
    bool is_on() const { return GO && GO->activeSelf(); }

    void onEnable() override;
    void onDisable() override;
    void update() override;
};
