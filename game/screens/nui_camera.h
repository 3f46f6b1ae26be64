#pragma once
// The photo camera (hub field CAMERA). While photo mode lasts it drives the ride's camera rig as a
// free camera: one finger (or the left mouse button) turns the view, two fingers zoom and shift
// it (the wheel zooms, the middle button shifts). A shot has the second camera draw the scene and
// the interface into an off-screen picture, shows it on the result screen with the photo's tags
// and reports each tag once per photo mode as a game event; the result screen can share it as a
// PNG. Leaving photo mode puts the ride camera back as it was.
//
// Its object belongs to the photo-mode screens ("camera", "camera_manual"): the free camera runs
// while it is active, and a shot hides it. Going to the result screen ("camera_photo") and back
// keeps the saved ride camera, the free camera's state, the render texture and the reported tags.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"

class nui_camera : public eng::Behaviour {
public:
    // The picture's size (times pc_rt_size_greater in a window at the desk), the zoom's range,
    // the pan's reach each way and the tilt's.
    static constexpr int photo_width = 1920;
    static constexpr int photo_height = 1080;
    static constexpr float min_fov = 20;
    static constexpr float max_fov = 100;
    static constexpr float pan_limit = 2;
    static constexpr float tilt_limit = 70;
    // The shared photo's file name under the data folder, and what the share sheet is given.
    static constexpr const char* share_file = "Duskrover3.png";
    static constexpr const char* share_subject = "My Result!";
    static constexpr const char* share_text = "#duskrover3";

    eng::Texture2D* screenShot = nullptr;   // the last photo, read back from the render texture
    eng::Vec3 old_pos;                      // saved world position of the rig
    eng::Vec3 old_loc_pos;                  // saved local position of the camera in the rig
    eng::Vec3 old_eul;                      // saved world angles of the rig
    float old_fov = 0;
    float set_fov = 60;                     // wanted field of view, 20..100
    std::string old_cammod;                 // saved camera mode of the player
    eng::Ref<eng::Text> specialTXT;         // the result screen's line of tags
    std::vector<std::string> special_list;  // tags reported since photo mode began
    eng::Vec3 JOINToffset;                  // wanted local position of the joint, each axis -2..2
    eng::Vec3 new_eul;                      // wanted local angles of the rig; z -70..70
    eng::Vec3 old_JOINToffset;
    float old_shadowDistance = 0;
    float old_shadowBias = 0;
    float oldtchCNT = 0;                    // fingers of the previous frame's gesture (0: none)
    eng::Ref<eng::GameObject> backBTN;
    eng::Vec3 old_mouse_pos;
    eng::RenderTexture* screenshotRT = nullptr;  // where a shot is drawn
    int pc_rt_size_greater = 2;
    int RTantiAliasing = 8;
    eng::Material* RTMAT = nullptr;         // the result screen's picture shows the render texture
    std::vector<eng::Touch> oldTCHS;        // the previous frame's touches

    template <class V> void fields(V& v) {
        v("screenShot", screenShot)("old_pos", old_pos)("old_loc_pos", old_loc_pos)("old_eul", old_eul)("old_fov", old_fov)
         ("set_fov", set_fov)("old_cammod", old_cammod)("specialTXT", specialTXT)("special_list", special_list)
         ("JOINToffset", JOINToffset)("new_eul", new_eul)("old_JOINToffset", old_JOINToffset)
         ("old_shadowDistance", old_shadowDistance)("old_shadowBias", old_shadowBias)("oldtchCNT", oldtchCNT)
         ("backBTN", backBTN)("old_mouse_pos", old_mouse_pos)("screenshotRT", screenshotRT)
         ("pc_rt_size_greater", pc_rt_size_greater)("RTantiAliasing", RTantiAliasing)("RTMAT", RTMAT);
    }
    template <class M> static void methods(M& m) {
        m("onStart", &nui_camera::onStart)("onEnd", &nui_camera::onEnd)("back2game", &nui_camera::back2game)
         ("shot", &nui_camera::shot)("share", &nui_camera::share)("back2photo", &nui_camera::back2photo);
    }

    // Start of a photo-mode screen: the camera collider on; unless coming back from the result
    // screen, the ride camera and shadows are saved, the view swings to a random side, the
    // player's camera mode is cleared, the reported tags forgotten and the render texture made.
    void onStart();
    // End of a photo-mode screen: unless going to the result screen, the ride camera and the
    // shadows are put back and the render texture and the photo released.
    void onEnd();
    // The back button: leaves photo mode and returns to the ride 0.35 s later.
    void back2game();
    // The free camera, on real time.
    void update() override;
    // Takes the photo: the second camera draws the view and the interface into the render
    // texture, the photo is read back and shown on the result screen with its tags.
    void shot();
    // The photo's tags at this moment, in order: in the air; near a section's end the road
    // theme's, the held task's, the active task's and the weather's; high speed; nitro; poisoned.
    // A tag may come more than once.
    std::vector<std::string> photo_tags() const;
    // Adds a tag's text to the result line; the first time in this photo mode it is also
    // reported as a game event.
    void add_spec(const std::string& STR);
    // The share button: the photo as "Duskrover3.png" in the data folder (replacing an earlier
    // one), handed to the share sheet; nothing is shared when the file cannot be written. An
    // info text tells the player where the shared picture went, or that it could not be saved.
    void share();
    // That info text: "Photo saved" over the place of `copy` (the home folder as "~"), or the
    // failure's text for an empty `copy`, in the selected language.
    static std::string shared_text(const std::string& copy);
    static constexpr float share_info_seconds = 4;
    // The result screen's back button: the photo-mode screen it came from shows again.
    void back2photo();
    // A time-stamped file name for a photo kept at the desk:
    // "<data folder>/screenshots/duskrover3_yyyy-MM-dd_HH-mm-ss.png".
    static std::string ScreenShotName();

    // The render texture's size for this run: 1920 x 1080, each side times pc_rt_size_greater
    // in a window.
    eng::Vec2 photo_size() const;

private:
    void tell_player(const std::string& text);
    void touch_gesture(bool reverse);
    void mouse_control(bool reverse);
    void follow_zoom_with_shadows();
    void make_textures();
    void release_textures();

    std::unique_ptr<eng::RenderTexture> own_rt_;
    std::unique_ptr<eng::Texture2D> own_shot_;
};
