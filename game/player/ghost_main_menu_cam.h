#pragma once
// The ghost camera: a second camera drawing into a render texture shown as a full-screen image.
// When a main-menu shot changes it freezes the old shot over the screen and fades it out in 1 s
// of game time while following the hero as the old shot did; behind place cut-scenes with a
// blurred background it copies the main view, blurs it in (and out again at the end), tints the
// cut-scene backdrop and hands over to the cut-scene player.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

class ghost_main_menu_cam : public eng::Behaviour {
public:
    // The render texture's share of the screen, and the longest real frame step the blur counts.
    static constexpr float texture_scale = 0.7f;
    static constexpr float longest_blur_step = 0.035f;

    eng::Ref<eng::Transform> TR;
    eng::Ref<eng::Transform> camTR;
    eng::RenderTexture* RT = nullptr;
    eng::Ref<eng::Image> main_menu_ghost;
    eng::Ref<eng::GameObject> main_menu_ghostGO;
    float timer = 1;
    eng::Ref<eng::Camera> cam;
    std::string cam_main_menu_type;
    eng::Ref<eng::BlurEffect> BLUR;
    float wait_start_cutscene = 0;
    float wait_end_cutscene = 0;

    template <class V> void fields(V& v) {
        v("TR", TR)("camTR", camTR)("RT", RT)("main_menu_ghost", main_menu_ghost)("main_menu_ghostGO", main_menu_ghostGO)
         ("timer", timer)("cam", cam)("cam_main_menu_type", cam_main_menu_type)("BLUR", BLUR)
         ("wait_start_cutscene", wait_start_cutscene)("wait_end_cutscene", wait_end_cutscene);
    }

    void lateUpdate() override;

    // Blur off; sizes the render texture to the screen (a texture of its own when none is authored).
    void manualStart();
    // Starts a cross-fade from the current view.
    void show();
    // Starts the blur-in behind a cut-scene (`start`) or the blur-out after the last one.
    void set_cutscene(bool start);
    // Hides the ghost and the cross-fade image.
    void hide();
    // Real frame time clamped to [0, 0.035] s.
    static float uDeltaTime();
    // Blur passes for a screen width: wider screens need more rounds to blur as far.
    static int blur_passes_for(int screen_width);
    // The render texture's size for a screen; never below one pixel.
    static eng::Vec2 texture_size_for(int screen_width, int screen_height, bool letterboxed);

private:
    void copy_main_view(bool with_rotation);
    void blur_out();
    void blur_in();
    void cross_fade();
    std::unique_ptr<eng::RenderTexture> own_rt_;
};
