#pragma once
// An overlay material flashed bright when enabled that fades back to its plain tint in 1 s of
// real time (slow motion and pause do not hold it).
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

class camera_image_overlay : public eng::Behaviour {
public:
    eng::Material* OVERLAYMAT = nullptr;
    float phase = 0;

    template <class V> void fields(V& v) { v("OVERLAYMAT", OVERLAYMAT)("phase", phase); }

    void onEnable() override;
    void update() override;
    // The tint at a phase: plain at 0, brightest (blue most, green least) at 1.
    static eng::Color tint_for(float phase);

private:
    void apply();
};
