#pragma once
// An in-ride camera cut-scene that a combat action plays: a list of timed parts, one after the
// other. Each part places the camera relative to the hero or a combatant of the running combat,
// moves it along its curves (empty curves add nothing), may shake it, show a message, play a
// sound and set the shadows, and calls the events bound in the asset's data when it is entered
// and every frame it runs. The last half second of the last part brings the closing flash; when
// the clock has passed every part the camera and the screens return to the ride and `finished`
// tells the combat to move on. The clock and the other run-time fields live in the shared asset
// and are set back by the next `clear`.
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

class message_window;
class soundUnit;

class s_roadtrip_cutscene : public eng::Asset {
public:
    // One timed part; it starts where the part before it ends.
    struct _part {
        std::string name;            // its label in the editor
        bool skip = false;           // jumped over
        eng::Event start_event;      // once, when the part is entered
        eng::Event update_event;     // every frame of the part
        float length = 1;            // seconds; a part of length 0 or less is never current
        std::string followTARGET;    // "hero", a combat record's name, or empty for no placement
        std::string lookatTARGET;    // authored; nothing reads it
        eng::Vec3 cam_start_pos_offset{};
        eng::Vec3 cam_start_euler{};
        float cam_start_fov = 40;
        eng::AnimationCurve cam_fov_anim;   // added to the field of view
        eng::AnimationCurve cam_zoom_anim;  // distance moved along the world's -x
        eng::AnimationCurve cam_pos_x_anim;
        eng::AnimationCurve cam_pos_y_anim;
        eng::AnimationCurve cam_pos_z_anim;
        eng::AnimationCurve cam_ang_x_anim;
        eng::AnimationCurve cam_ang_y_anim;
        eng::AnimationCurve cam_ang_z_anim;
        float cam_shake = 0;                // amplitude of a fresh random offset every frame
        message_window* MESSAGE = nullptr;  // shown once the phase passes MESSAGE_timer
        float MESSAGE_timer = 0;
        std::string set_shadows = "game";   // applied on entry; empty changes nothing
        soundUnit* SOUND = nullptr;         // played on entry

        template <class V> void fields(V& v) {
            v("name", name)("skip", skip)("start_event", start_event)("update_event", update_event)("length", length)
             ("followTARGET", followTARGET)("lookatTARGET", lookatTARGET)("cam_start_pos_offset", cam_start_pos_offset)
             ("cam_start_euler", cam_start_euler)("cam_start_fov", cam_start_fov)("cam_fov_anim", cam_fov_anim)
             ("cam_zoom_anim", cam_zoom_anim)("cam_pos_x_anim", cam_pos_x_anim)("cam_pos_y_anim", cam_pos_y_anim)
             ("cam_pos_z_anim", cam_pos_z_anim)("cam_ang_x_anim", cam_ang_x_anim)("cam_ang_y_anim", cam_ang_y_anim)
             ("cam_ang_z_anim", cam_ang_z_anim)("cam_shake", cam_shake)("MESSAGE", MESSAGE)("MESSAGE_timer", MESSAGE_timer)
             ("set_shadows", set_shadows)("SOUND", SOUND);
        }
    };

    bool se_intro_exit = false;   // the closing flash was shown
    bool debug = false;           // the clock stands still
    bool debug_loop = false;      // the end starts the clock again at 0
    int debug_loop_part = -1;     // 0 or more: the clock is held inside that part
    bool finished = false;        // played to its end
    int old_part = -1;            // the part entered last
    float timer = 0;              // seconds since the start
    soundUnit* start_music = nullptr;
    float can_skip_after = 5;     // seconds after which a touch offers the skip button
    std::vector<_part> parts;

    template <class V> void fields(V& v) {
        v("se_intro_exit", se_intro_exit)("debug", debug)("debug_loop", debug_loop)("debug_loop_part", debug_loop_part)
         ("finished", finished)("old_part", old_part)("timer", timer)("start_music", start_music)
         ("can_skip_after", can_skip_after)("parts", parts);
    }
    template <class M> static void methods(M& m) { m("intro_jeep_zeropos", &s_roadtrip_cutscene::intro_jeep_zeropos); }

    // Starts it: the music, the clock at 0, the camera in its cut-scene mode, every screen hidden,
    // the hero's engine heard from where the bike is.
    void clear();
    // One frame, run by the camera rig after the frame's updates while the camera mode is
    // "combat_cutscene".
    void update();
    // "hero": the hero rider's transform; any other name: the first record of that name in the
    // running combat whose combatant exists and has a rider or a living object; else none.
    static eng::Transform* getTR(const std::string& name);
    // The transform the cut-scene moves: the main camera's.
    static eng::Transform* cam();
    // A part event: the first enemy jeep of the player's enemy list takes a fresh lane near the
    // centre unless it is about to draw one anyway.
    void intro_jeep_zeropos();

    // The clock the skip button sets: past any part, so the next frame ends the cut-scene.
    static constexpr float skipped_timer = 100000000;

private:
    void enter_part(int index, _part& P);
    void place_camera(const _part& P, float q);
    void end();
};
