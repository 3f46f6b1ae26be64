#pragma once
// The cut-scene player: plays a place's script assets on a stage before the camera while the
// screen group "special_place_cutscene" shows. Its per-frame driver lays out the stage actors,
// runs the exit countdown, shakes the stage, drives the front fader and the background tint,
// honours waits and holds, and runs at most one step a frame. It keeps the queue of requests that
// place arrivals turn into cut-scenes, marks a place event's cut-scene watched when it ends,
// handles the stage's tap, hidden-area and choice buttons, and hosts the bottle shooter.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "game/screens/cutscene/place_cutscene.h"
#include "game/screens/nui_cutscene_bubble.h"

namespace eng {
class Text;
class Image;
}
class nui_cutscene_obj;
class nui_bottle_shooter;

class nui_special_place_cutscene : public eng::Behaviour {
public:
    std::vector<request_place_cutscene*> REQUESTS;  // queued place cut-scenes, used up when played
    std::vector<place_cutscene*> CUTSCENES;         // the scripts known by name
    place_cutscene* CUTSCENE = nullptr;             // the script being played
    eng::Ref<eng::Transform> root;                  // the stage; every actor is a child of it
    std::vector<eng::Ref<nui_cutscene_obj>> obj_all;        // every actor on the stage
    std::vector<eng::Ref<nui_cutscene_obj>> obj_horizontal; // the side actors, left to right
    std::vector<eng::Ref<nui_cutscene_obj>> obj_vertical;   // the top and bottom actors
    eng::Ref<eng::GameObject> hided_btns;           // the invisible tap areas "hided_btn_A"/"hided_btn_B"
    eng::Ref<eng::GameObject> chose_btn_root;       // the choice panel
    std::vector<eng::Ref<eng::Text>> chose_btn_txt; // labels of choice buttons A and B
    std::vector<eng::Ref<eng::GameObject>> chose_btn_go;  // choice buttons A and B
    eng::Ref<nui_cutscene_bubble> speakBUB;         // the speech bubble
    eng::Ref<eng::MeshRenderer> backgroundMR;       // the backdrop with the blurred still; "_TintColor" tints it
    eng::Ref<eng::Image> front_fader;               // a full-screen image in front of the stage
    eng::Color front_fader_from{0, 0, 0, 0};
    eng::Color front_fader_to{0, 0, 0, 0};
    float front_fader_lerp = 0;                     // 0: idle
    float front_fader_speed = 1;
    eng::Color bgrCOLORfrom{0, 0, 0, 0};
    eng::Color bgrCOLORto{0, 0, 0, 0};
    float bgrCOLORphase = 1;                        // 1: idle
    eng::Ref<eng::GameObject> wait_click_go;        // the tap-to-continue control; while on, the script waits
    int step = 0;                                   // index in EVS of the next step
    float hold_timer = 0;                           // seconds before the next step may run
    float old_fov = 0;
    float old_shadow_dist = 0;
    float exit_timer = 0;                           // exit countdown; 0: not exiting
    bool wait_ghost_camera = false;                 // the blurred-still camera is fading; nothing runs
    std::string next_nui_group;                     // the group after this visit's cut-scenes
    float shake_cam = 0;
    float linear_spacing = 0.4f;                    // distance between neighbouring side actors
    eng::Ref<nui_bottle_shooter> bottle_shooter;    // the running bottle-shooter game, if any
    float bs_score = 0;                             // the shooter's score and best, in the hub's coded form
    float bs_best_score = 0;
    bool bs_new_best = false;
    int bs_bullets = 8;

    template <class V> void fields(V& v) {
        v("REQUESTS", REQUESTS)("CUTSCENES", CUTSCENES)("CUTSCENE", CUTSCENE)("root", root)("obj_all", obj_all)
         ("obj_horizontal", obj_horizontal)("obj_vertical", obj_vertical)("hided_btns", hided_btns)("chose_btn_root", chose_btn_root)
         ("chose_btn_txt", chose_btn_txt)("chose_btn_go", chose_btn_go)("speakBUB", speakBUB)("backgroundMR", backgroundMR)
         ("front_fader", front_fader)("front_fader_from", front_fader_from)("front_fader_to", front_fader_to)
         ("front_fader_lerp", front_fader_lerp)("front_fader_speed", front_fader_speed)("bgrCOLORfrom", bgrCOLORfrom)
         ("bgrCOLORto", bgrCOLORto)("bgrCOLORphase", bgrCOLORphase)("wait_click_go", wait_click_go)("step", step)
         ("hold_timer", hold_timer)("old_fov", old_fov)("old_shadow_dist", old_shadow_dist)("exit_timer", exit_timer)
         ("wait_ghost_camera", wait_ghost_camera)("next_nui_group", next_nui_group)("shake_cam", shake_cam)
         ("linear_spacing", linear_spacing)("bottle_shooter", bottle_shooter)("bs_score", bs_score)
         ("bs_best_score", bs_best_score)("bs_new_best", bs_new_best)("bs_bullets", bs_bullets);
    }
    template <class M> static void methods(M& m) {
        m("play_cur_cutscene", &nui_special_place_cutscene::play_cur_cutscene)
         ("exit_cutscene_event", &nui_special_place_cutscene::exit_cutscene_event)
         ("check_exit_steps", &nui_special_place_cutscene::check_exit_steps)("teleport_to", &nui_special_place_cutscene::teleport_to)
         ("press_btn", &nui_special_place_cutscene::press_btn)("chose_btn_A", &nui_special_place_cutscene::chose_btn_A)
         ("chose_btn_B", &nui_special_place_cutscene::chose_btn_B)
         ("restart_bottle_shooter", &nui_special_place_cutscene::restart_bottle_shooter);
    }

    // ---- The player (requests, playing, the end, buttons, the driver) -------------------------
    // Plays the next queued request of the current place, else ends the visit with nn_group.
    bool check_cutscenes(const std::string& nn_group);
    bool check_cutscenes() { return check_cutscenes(next_nui_group); }
    void play_cutscene(place_cutscene* cutscene);
    void play_cutscene(const std::string& name);
    void play_cutscene(const std::string& name, const std::string& next_group);
    void play_cur_cutscene(const std::string& next_group);
    // Marks the place event menu's current event's cut-scene watched (and saves it).
    void exit_cutscene_event();
    // Runs every step left at once, ignoring holds and waits.
    void check_exit_steps();
    // The text of a speech line.
    std::string say_string(const std::string& STR) const;
    static std::string ToRGBHex(const eng::Color& c);
    static unsigned char ToByte(float f);
    void teleport_to() {}
    void press_btn(const std::string& btn_name);
    void chose_btn_A();
    void chose_btn_B();
    void restart_bottle_shooter();
    void update_bottle_shooter();

    // ---- The step interpreter (one step a call) ---------------------------------------------
    void next_step();

    // While the stage shows a copy of the hero, the hero himself (seated on his parked bike in
    // the place) is not drawn: the player would see two of him. The parts hidden are drawn again
    // when the stage is cleared.
    void hide_parked_hero();
    void show_parked_hero();

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void destroy_cutscene_GOS();
    void check_blur_background(bool onEnable);
    // Moves the stage (the parent of root) under the main camera once and switches it on.
    void place_stage_under_camera();
    void frame_stage();
    bool framed_for_shooter_ = false;  // the stage is framed for the bottle shooter's game
    std::vector<eng::Ref<eng::Component>> hidden_hero_parts_;  // the hero's drawing components switched off
    void lay_out_side_actors(float dt);
    void run_exit_countdown();
    // Under the developers' autoplay a wait for a tap or a choice closes by itself.
    void autoplay_waits();
    // The tap control, the bubble, the tap areas and the choice panel closed.
    void close_waits();
    // Branch A or B of the choice or tap step just run.
    void take_choice(bool a);
};
