#pragma once
// The cut-scene player; for now the coded best bottle-shooter score and what the ghost camera
// reads and writes around a cut-scene: the running cut-scene, the backdrop and its tint, the wait
// for the blur-in and the cut-scene's camera shake.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "game/screens/cutscene/place_cutscene.h"

class nui_special_place_cutscene : public eng::Behaviour {
public:
    float bs_best_score = 0;
    eng::Ref<place_cutscene> CUTSCENE;
    eng::Ref<eng::MeshRenderer> backgroundMR;
    eng::Color bgrCOLORto = eng::Color::white();
    bool wait_ghost_camera = false;
    float shake_cam = 0;

    template <class V> void fields(V& v) {
        v("bs_best_score", bs_best_score)("CUTSCENE", CUTSCENE)("backgroundMR", backgroundMR)("bgrCOLORto", bgrCOLORto)
         ("wait_ghost_camera", wait_ghost_camera)("shake_cam", shake_cam);
    }
};
