#pragma once
// Game settings: sound, music, shadows and high detail, kept by the progress keys. For now the
// four flags and their application to the road's light (the buttons and the frame-rate meter come
// with the settings screen).
#include "engine/core/Behaviour.h"

class _game_sets : public eng::Behaviour {
public:
    bool enable_HD = false;
    bool enable_shadows = true;
    bool enable_sound = true;
    bool enable_music = true;

    bool use_3d_touch = false;  // the touch pressure gives the button strength

    template <class V> void fields(V& v) {
        v("enable_HD", enable_HD)("enable_shadows", enable_shadows)("enable_sound", enable_sound)("enable_music", enable_music)
         ("use_3d_touch", use_3d_touch);
    }

    // The road builder's light casts hard shadows when shadows are on, none otherwise.
    void update_LIGHT_shadows();
    // Sets the screen resolution for the high-detail flag (the resolution comes with the camera).
    void update_enable_HD() {}
};
