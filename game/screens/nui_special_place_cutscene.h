#pragma once
// The cut-scene player; for now the coded best bottle-shooter score, what the ghost camera
// reads and writes around a cut-scene (the running cut-scene, the backdrop and its tint, the wait
// for the blur-in and the cut-scene's camera shake), and the player's cursor and pieces: the
// next step, the wait-for-click marker, its two button groups and its speech bubble. Playing the
// steps comes with the cut-scene player.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/screens/nui_cutscene_bubble.h"

class nui_special_place_cutscene : public eng::Behaviour {
public:
    float bs_best_score = 0;
    place_cutscene* CUTSCENE = nullptr;
    eng::Ref<eng::MeshRenderer> backgroundMR;
    eng::Color bgrCOLORto = eng::Color::white();
    bool wait_ghost_camera = false;
    float shake_cam = 0;
    int step = 0;                                // index of the next step of CUTSCENE
    eng::Ref<eng::GameObject> wait_click_go;     // shown while the player waits for a click
    eng::Ref<eng::GameObject> hided_btns;        // the buttons hidden while a cut-scene plays
    eng::Ref<eng::GameObject> chose_btn_root;    // the holder of a choice's buttons
    eng::Ref<nui_cutscene_bubble> speakBUB;      // the speech bubble

    template <class V> void fields(V& v) {
        v("bs_best_score", bs_best_score)("CUTSCENE", CUTSCENE)("backgroundMR", backgroundMR)("bgrCOLORto", bgrCOLORto)
         ("wait_ghost_camera", wait_ghost_camera)("shake_cam", shake_cam)("step", step)("wait_click_go", wait_click_go)
         ("hided_btns", hided_btns)("chose_btn_root", chose_btn_root)("speakBUB", speakBUB);
    }
};
