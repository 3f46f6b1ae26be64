#pragma once
// The player's settings: sound, music, shadows and high detail, kept by the progress keys and
// applied to the audio, the road's light and the screen resolution; and the frame-rate meter of
// the settings screen. The four button operations are bound in the scene data.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class _game_sets : public eng::Behaviour {
public:
    bool enable_HD = false;
    bool enable_shadows = true;
    bool enable_sound = true;
    bool enable_music = true;
    float frameCount = 0;  // frames since the last frame-rate update
    float nextUpdate = 0;  // unscaled time of the next frame-rate update
    float updateRate = 4;  // frame-rate updates per second
    int FPSint = 45;       // the last measured frame rate
    eng::Ref<eng::GameObject> DBG_btnGO;
    bool use_3d_touch = false;  // the touch pressure gives the button strength
    int move_direction = 1;

    template <class V> void fields(V& v) {
        v("enable_HD", enable_HD)("enable_shadows", enable_shadows)("enable_sound", enable_sound)("enable_music", enable_music)
         ("frameCount", frameCount)("nextUpdate", nextUpdate)("updateRate", updateRate)("FPSint", FPSint)
         ("DBG_btnGO", DBG_btnGO)("use_3d_touch", use_3d_touch)("move_direction", move_direction);
    }
    template <class M> static void methods(M& m) {
        m("pressBTN_switch_sound", &_game_sets::pressBTN_switch_sound)("pressBTN_switch_music", &_game_sets::pressBTN_switch_music)
         ("pressBTN_switch_shadows", &_game_sets::pressBTN_switch_shadows)("pressBTN_screen_size", &_game_sets::pressBTN_screen_size);
    }

    void pressBTN_switch_sound();
    void pressBTN_switch_music();
    void pressBTN_switch_shadows();
    void pressBTN_screen_size();

    // The road builder's light casts hard shadows when shadows are on, none otherwise.
    void update_LIGHT_shadows();
    // Half the camera's start resolution on screens wider than 1280 without high detail, else full.
    void update_enable_HD();
    void update_enable_HD(bool set_enable_HD) {
        enable_HD = set_enable_HD;
        update_enable_HD();
    }

    // Counts one frame; the frame rate measured over the last 1/updateRate s, at most 60.
    int FPS();
    // The high-detail label's frame-rate text.
    std::string FPSstr();
    // The same appended to `out` (no temporary text: the label is rebuilt every frame).
    void append_FPSstr(std::string& out);

private:
    // After a button: the state labels that show the flags; then the store and the click.
    void refresh_labels();
    void after_switch();
};
