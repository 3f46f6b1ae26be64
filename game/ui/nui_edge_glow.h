#pragma once
// A glow along the screen's edges that flares and fades once each time it is restarted (its
// screen group's start callback restarts it), then switches its object off.
#include <vector>

#include "engine/animation/Gradient.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

class nui_edge_glow : public eng::Behaviour {
public:
    std::vector<eng::Ref<eng::Image>> IMS;  // the edge strips, tinted together
    eng::Gradient color;                    // colour and alpha over the glow's course (0..1)
    float speed = 2;                        // course per second: the glow lasts 1 / speed s
    bool unscaled_time = true;              // runs on real time, through pauses and slow motion
    float phase = 0;                        // where in its course the glow is

    template <class V> void fields(V& v) {
        v("IMS", IMS)("color", color)("speed", speed)("unscaled_time", unscaled_time)("phase", phase);
    }
    template <class M> static void methods(M& m) { m("restart", &nui_edge_glow::restart); }

    // From the start of the course, switched on.
    void restart();
    void update() override;

private:
    void tint(float t);
};
