// The camera modes of the player and the per-frame placement of the camera rig.
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/math/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/_fader.h"
#include "game/player/bike.h"
#include "game/player/bike_nitro_fx.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/cam_collider.h"
#include "game/player/ghost_main_menu_cam.h"
#include "game/player/player.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/npc.h"
#include "game/tasks/task_combat.h"
#include "game/ui/nui_control_manual.h"
#include "game/ui/nui_controller.h"
#include "game/world/obj.h"
#include "game/story/event_controller.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event.h"
#include "game/ui/nui.h"
#include "game/world/road_builder.h"
#include "engine/device/Device.h"
#include "engine/render/Light.h"

using eng::Vec3;
using eng::math::clamp;
using eng::math::clamp01;
using eng::math::lerp;

namespace {

// Common start of the ride and both turn-back modes, so that switching between them causes no jump
// in lens or camera offset.
void game_camera_setup(player& pl) {
    if (road_builder* bld = G::get(&G::BLD)) bld->set_shadows("game");
    if (eng::Camera* c = G::get(&G::cam)) {
        c->transform()->setLocalPosition(pl.standart_game_campos);
        c->field_of_view = pl.standart_game_fov;
    }
}

}  // namespace

// Does the one-time setup of a mode; placing_camera() does the per-frame part. Asking for the
// current mode does nothing, so callers may repeat a request without restarting it. A mode without
// a branch here, such as "follow_plain", keeps the previous offset and field of view.
void player::set_camera_mode(const std::string& mode) {
    if (mode == camera_mode) return;
    camera_mode = mode;
    // The finish view blends in from 0; a phase left over from an earlier finish would make the
    // camera jump.
    if (mode == "fin_roadtrip") fin_roadtrip_phase = 0;
    eng::Camera* c = G::get(&G::cam);
    cam* cs = G::get(&G::camS);
    // This yaw of 90 makes the camera look along the rig's x axis. The aiming code in
    // placing_camera() relies on it. An empty mode leaves the camera as it stands.
    if (!mode.empty() && c) c->transform()->setLocalEulerAngles({5, 90, 0});
    if (mode == "free" || mode == "combat_cutscene") {
        if (c) {
            c->transform()->setLocalPosition({0, 0, 0});
            c->field_of_view = 60;
        }
    } else if (mode == "game") {
        if (cs && cs->CAMCOL) cs->CAMCOL->reset_floats();
        game_camera_setup(*this);
        // Both smoothing stages are cleared together; clearing one alone would let the old offset
        // leak back through the other.
        if (cs) cs->cam_off_z = cs->cam_off_z_go = cs->cam_ang_z = cs->cam_ang_z_go = 0;
    } else if (mode == "start_turn_back") {
        game_camera_setup(*this);
        turn_back_angle = 0;
        turn_back_speed = 0;
    } else if (mode == "end_turn_back") {
        game_camera_setup(*this);
        // placing_camera() turns the angle only in "start_turn_back", so in this mode it just
        // applies the 60 set here.
        turn_back_angle = 60;
        turn_back_speed = 0;
    } else if (mode == "shop") {
        if (road_builder* bld = G::get(&G::BLD)) bld->set_shadows("shop");
        if (c) {
            c->transform()->setLocalPosition({-1.8f, 0.5f, 0});
            c->field_of_view = 60;
        }
        // placing_camera() has no step for "shop", so this pose is set once and not overwritten
        // there.
        if (G::AME && G::AME->camT) G::AME->camT->setEulerAngles({0, 85, 4});
    } else if (mode == "main_menu") {
        // Emptying the history makes reset_main_menu_camera() open the menu with "look_at".
        cam_main_menu_type = cam_main_menu_type_old1 = cam_main_menu_type_old2 = "";
        reset_main_menu_camera();
    }
}

// Eases the rig behind the ride and turns it to the yaw Y. It uses G::AME, its camT and the hero
// unchecked, so placing_camera() must test them first. It also refreshes speed_offset, which the
// callers need afterwards for the field of view.
eng::Transform* player::follow(float Y) {
    G* g = G::AME;
    cam* cs = G::get(&G::camS);
    biker* H = bikerS.get();
    bike* B = hero_bike();
    const float t = eng::Time::deltaTime();
    if (speedPS) speedPS->emission.rateOverTime = 30 * speed_phase;
    speed_offset = g->curves.blend.evaluate(speed_phase);
    eng::Transform* T = H->transform();
    // The rig follows the bike only while its body is kinematic and the hero is not playing
    // "capture_bike"; otherwise it stays with the hero, who may be away from the bike.
    if (B && B->bike_RB && B->bike_RB->isKinematic() && !(H->ANIM && H->ANIM->isPlaying("capture_bike"))) T = B->transform();
    if (!cs) return T;
    const Vec3 bv = B && B->OBJ ? B->OBJ->veloc : Vec3{};
    // Two chained easings soften the start of each move. With bv.z = 4 the goal is 0.1; from rest
    // at t = 0.02 the first value goes to 0.01 and the second only to 0.002.
    cs->cam_off_z = lerp(cs->cam_off_z, 0.025f * bv.z, 5 * t);
    cs->cam_off_z_go = lerp(cs->cam_off_z_go, cs->cam_off_z, 10 * t);
    // Only downward speed tilts the view, by at most 20 degrees; climbing is clamped to 0.
    cs->cam_ang_z = lerp(cs->cam_ang_z, clamp(bv.y, -20.0f, 0.0f), 5 * t);
    cs->cam_ang_z_go = lerp(cs->cam_ang_z_go, cs->cam_ang_z, 10 * t);
    g->camT->setPosition(T->position() + Vec3{0.85f * speed_offset, 0, cs->cam_off_z_go});
    // The lean takes a quarter of the bike's side angle and eases at a rate of 1 per second, far
    // slower than the offsets above. The background gets half of it.
    cs->cam_ang_x = lerp(cs->cam_ang_x, B ? 0.25f * B->side_ang : 0.0f, t);
    g->camT->setEulerAngles({cs->cam_ang_x, Y, cs->cam_ang_z_go});
    if (cs->background) cs->background->setEulerAngles({0.5f * cs->cam_ang_x, 0, 0});
    return T;
}

// The mode steps are separate ifs, not an else chain: "follow_plain" and "fin_roadtrip" may switch
// to "game", and the "game" step must stay last so that it places the rig in that same frame.
void player::placing_camera() {
    G* g = G::AME;
    biker* H = bikerS.get();
    if (!g || !H || !g->camT) return;
    bike* B = hero_bike();
    cam* cs = G::get(&G::camS);
    eng::Camera* c = G::get(&G::cam);
    const float t = eng::Time::deltaTime();

    if (camera_mode == "combat_cutscene") {
        // The running combat's current step plays its cut-scene, which places the camera itself.
        if (task_combat* combat = g->COMBAT())
            if (task_combat::combat_action* rec = combat->current_action(); rec && rec->CUTSCENE) rec->CUTSCENE->update();
        return;
    }
    if (camera_mode == "follow_plain") {
        // Chasing the allied plane: the running combat's record named "plane"; without one the
        // ride camera takes over in this same frame.
        npc* plane = nullptr;
        if (task_combat* combat = g->COMBAT())
            for (auto& rec : combat->NPCS)
                if (rec.name == "plane") {
                    plane = rec.NPC.get();
                    break;
                }
        if (!plane) {
            set_camera_mode("game");
        } else {
            const Vec3 P = plane->transform()->position();
            const Vec3 h = H->transform()->position();
            const float s = eng::Time::time();
            // The rig circles 5 units behind the plane on x, with height swinging between 0 and 2
            // and z by 2 to either side. Its z base lies midway between hero and plane.
            g->camT->setPosition(Vec3{P.x, P.y, lerp(h.z, P.z, 0.5f)} +
                                 Vec3{-5, std::cos(1.5f * s) + 1, 2 * std::sin(1.5f * s)});
            g->camT->setEulerAngles({0, 180, 0});
            // a grows from 0 to 1 while the plane goes from level with the hero to 20 ahead; b is
            // already 1 when they are level and starts 10 behind. At 10 ahead a is 0.5, so the rig
            // is 6 aside and its x is pulled a quarter of the way to the hero's x + 5. The fade
            // below needs more than that.
            const float a = clamp01((P.x - h.x) * 0.05f);
            const float b = clamp01((P.x - h.x + 10) * 0.1f);
            Vec3 p = g->camT->position() + Vec3{0, 0, 6 * b};
            p.x = lerp(p.x, h.x + 5, 0.5f * a);
            g->camT->setPosition(p);
            if (cs && cs->camt) cs->camt->lookAt(h + Vec3{2 * a, 0, 0});
            // Close enough: fade back to the ride; a fade under way is not started again.
            if (a > 0.5f && FADER && !FADER->gameObject()->activeSelf()) FADER->show([this] { follow_plain_end(); });
        }
    }
    if (camera_mode == "end_turn_back" || camera_mode == "start_turn_back") {
        if (B) g->camT->setPosition(B->transform()->position());
        if (cs) {
            cs->cam_ang_x = lerp(cs->cam_ang_x, B ? 0.25f * B->side_ang : 0.0f, t);
            if (camera_mode == "start_turn_back") {
                // The turn speeds up by 50 degrees per second each second and is capped at 70,
                // reached after 1.4 s with about 49 degrees turned.
                turn_back_speed = std::max(turn_back_speed - 50 * t, -70.0f);
                turn_back_angle += turn_back_speed * t;
            }
            g->camT->setEulerAngles({cs->cam_ang_x, turn_back_angle + 0.25f * H->try2capture_speed, 0});
            if (cs->background) cs->background->setEulerAngles({0.5f * cs->cam_ang_x, 0, 0});
        }
    }
    if (camera_mode == "main_menu") {
        if (cam_main_menu_type == "look_at") {
            if (aim_target && H->OBJ && H->OBJ->aiming_point) {
                aim_target->setPosition(g->camT->position());
                // lookAt() aims the helper itself, and the turn by -90 makes up for the camera's
                // local yaw of 90, so that the camera and not the rig faces the hero. The rig's
                // position stays where reset_main_menu_camera() put it.
                aim_target->lookAt(H->OBJ->aiming_point->position());
                aim_target->rotate({0, -90, 0});
                g->camT->setRotation(aim_target->rotation());
            }
        } else {
            const Vec3 hp = H->transform()->position();
            // Halfway between the hero and the road line, so his sideways moves shift the view
            // only half as far.
            if (cam_main_menu_type == "top_follow") g->camT->setPosition((hp + g->line_pos(hp.x)) * 0.5f);
            else g->camT->setPosition(hp);
            cam_main_menu_ang += cam_main_menu_ang_vel * t;
            g->camT->setEulerAngles(cam_main_menu_ang);
        }
        cam_main_menu_change_ang_timer -= t;
        if (cam_main_menu_change_ang_timer < 0) {
            // show() leaves the timer below 0, so this test runs again next frame; once the ghost
            // object is active, the view changes and the timer is refilled. Without a ghost the
            // view changes at once.
            if (ghost_main_menu_camS && ghost_main_menu_camS->gameObject()->activeSelf()) reset_main_menu_camera();
            else if (ghost_main_menu_camS) ghost_main_menu_camS->show();
            else reset_main_menu_camera();
        }
    }
    if (camera_mode == "fin_roadtrip") {
        fin_roadtrip* fin = G::get(&G::FINRT);
        road_builder* bld = G::get(&G::BLD);
        // J is the weight of the finish view and K that of the ride. The same pair blends shadows,
        // position and field of view, so they move together.
        const float J = g->curves.blend.evaluate(fin_roadtrip_phase);
        const float K = 1 - J;
        if (bld) {
            eng::DisplaySettings d = eng::Device::displaySettings();
            d.shadowDistance = lerp(4.5f, bld->shadow_distance, K);
            eng::Device::setDisplaySettings(d);
            if (bld->LIGHT) bld->LIGHT->shadow_bias = lerp(0.005f, bld->shadow_bias, K);
        }
        if (fin && fin->appear) {
            // A full blend takes about 1.33 s in either direction.
            fin_roadtrip_phase = clamp01(fin_roadtrip_phase + 0.75f * t);
        } else {
            fin_roadtrip_phase = clamp01(fin_roadtrip_phase - 0.75f * t);
            // The exact test works because clamp01 stops the phase at 0 itself. A missing
            // fin_roadtrip counts as not appearing, so the mode cannot get stuck without one.
            if (fin_roadtrip_phase == 0) {
                if (B) B->side_manual_ang = 0;
                // The rest of this step still runs, but the "game" step below then places the rig
                // again for this frame.
                set_camera_mode("game");
                event_controller* ev = G::get(&G::EVENT);
                if (nui* ui = G::get(&G::NUI))
                    ui->show_group(ev && ev->current && ev->current->perk_wheel_enable ? "roulette_perks" : "game");
            }
        }
        speed_phase = clamp01(speed_phase - t);
        const float side = fin ? fin->side : 0.0f;
        eng::Transform* T = follow(0.25f * H->try2capture_speed - 35 * J * side);
        // The ride's field of view is written first, as the starting value for the blend towards
        // 40 below.
        if (!manual_fov && c) c->field_of_view = standart_game_fov + speed_offset * game_nitro_fov_add;
        const Vec3 goal = g->line_pos(T->position().x + 0.45f) + Vec3{0, -0.6f, side};
        g->camT->setPosition(Vec3::lerp(g->camT->position(), goal, J));
        if (c) c->field_of_view = lerp(c->field_of_view, 40, J);
    }
    if (camera_mode == "game") {
        const bool nitro = B && B->NITRO && B->NITRO->show_phase > 0.3f;
        const bool fast = B && B->prop_speed < B->prop_speed_limit && B->OBJ && B->OBJ->veloc.x > 5 && B->bike_RB &&
                          B->bike_RB->isKinematic();
        if (nitro || fast) {
            // The phase needs one second to rise from 0 to 1 and one to fall. Nitro alone is
            // enough; otherwise the bike must be kinematic, moving faster than 5 along x and still
            // below its limit.
            if (speed_phase < 1) speed_phase = clamp01(speed_phase + t);
        } else if (speed_phase > 0) {
            speed_phase = clamp01(speed_phase - t);
        }
        eng::Transform* T = follow(0.25f * H->try2capture_speed);
        if (H->aimpoint) aiming_trigger();
        // Aiming framing; the alternative fire keeps the framing and field of view as they are.
        if (H->aimpoint && !altfire()) {
            aim_point* ap = H->aimpoint.get();
            // The rig rises by a tenth of its height above the aimed spot, at most 1: 4 units
            // above gives 0.4, and a spot higher than the rig gives 0.
            const float lift = clamp((g->camT->position().y - H->aim_V3.y) * 0.1f, 0.0f, 1.0f);
            // Only the gun updates Zoff, so bomb and jump points reuse its last value. A side
            // distance of 1 gives 0.25, and from 2 on the shift stays at 0.5.
            if (ap->group_name == "gun_aiming") Zoff = clamp(0.25f * (H->aim_V3.z - T->position().z), -0.5f, 0.5f);
            const float k = g->curves.blend.evaluate(ap->start_aim_timer);
            g->camT->setPosition(g->camT->position() + Vec3{0, lift, Zoff} * k);
            if (aim_target) {
                aim_target->setPosition(g->camT->position());
                aim_target->lookAt(H->aim_V3);
                aim_target->rotate({0, -90, 0});
                // Even at full aim the rig turns only three quarters of the way, so part of the
                // ride's own direction remains.
                g->camT->setRotation(eng::Quat::lerp(g->camT->rotation(), aim_target->rotation(), 0.75f * k));
            }
            // With the default fields, full aim at k = 1 and no speed offset gives 50 - 35 = 15
            // degrees. Aiming sets this even under manual_fov.
            if (c) c->field_of_view = standart_game_fov + speed_offset * game_nitro_fov_add - k * game_aiming_fov_add;
        } else if (!H->aimpoint && !manual_fov && c) {
            c->field_of_view = standart_game_fov + speed_offset * game_nitro_fov_add;
        }
        // Must follow the field of view written above, since the cross is scaled by it.
        place_aim_cross();
    }
}

// Picks the next menu view, corrects it against the last two, then sets the camera, rig and timer
// for it. It runs on entering the menu and again when the view's time is up.
void player::reset_main_menu_camera() {
    G* g = G::AME;
    biker* H = bikerS.get();
    eng::Camera* c = G::get(&G::cam);
    road_builder* bld = G::get(&G::BLD);
    using eng::Random;
    const int r = Random::range(0, 5);
    fin_roadtrip_phase = 0;
    // Shifted oldest first; the other order would copy the same kind into both slots.
    cam_main_menu_type_old2 = cam_main_menu_type_old1;
    cam_main_menu_type_old1 = cam_main_menu_type;
    std::string kind;
    if (r <= 1) {
        kind = "follow";
        if (bld) bld->set_shadows("shop");
    } else if (r == 2) {
        if (bld) bld->set_shadows("game");
        kind = "top_follow";
    } else {
        if (bld) bld->set_shadows("game");
        kind = "look_at";
    }
    // "follow" and "look_at" may come twice in a row but not three times: after look_at, look_at a
    // third draw becomes top_follow. "top_follow" is replaced on its first repeat.
    if (cam_main_menu_type_old1 == kind) {
        if (cam_main_menu_type_old2 == cam_main_menu_type_old1) {
            if (kind == "follow") kind = "look_at";
            else if (kind == "look_at") kind = "top_follow";
        } else if (kind == "top_follow") {
            kind = Random::range(0, 2) == 0 ? "follow" : "look_at";
        }
    }
    if (cam_main_menu_type_old1.empty() && cam_main_menu_type_old2.empty()) kind = "look_at";
    cam_main_menu_type = kind;
    auto turning = [&] {
        // After a turn faster than 1 the next is at most 5 degrees per second, otherwise up to 30,
        // so quick turns do not follow one another.
        const float v = cam_main_menu_ang_vel.length() > 1 ? Random::range(-5.0f, 5.0f) : Random::range(-30.0f, 30.0f);
        cam_main_menu_ang_vel = {0, v, 0};
    };
    if (kind == "follow") {
        // One random s sets distance and lens together: s = -1 gives x = -3 and 50 degrees, s = 1
        // gives x = -1 and 70. With a BACKBIKER s stays at or below 0, which keeps the camera at
        // least 2 away.
        float s = Random::range(-1.0f, 1.0f);
        if (H && H->BIKE && H->BIKE->BACKBIKER) s = Random::range(-1.0f, 0.0f);
        if (c) {
            c->transform()->setLocalPosition({s - 2, 0.7f, 0});
            c->field_of_view = 60 + 10 * s;
        }
        // At least 90 degrees from the present yaw in either direction, so the cut clearly shows
        // another side.
        cam_main_menu_ang = {0, eng::math::wrap360(cam_main_menu_ang.y) + Random::range(90.0f, 270.0f), Random::range(-10.0f, 0.0f)};
        turning();
    } else if (kind == "top_follow") {
        const float s = Random::range(0.0f, 1.0f);
        if (c) {
            c->transform()->setLocalPosition({s - 8, 0.7f, 0});
            c->field_of_view = 40 + 10 * s;
        }
        cam_main_menu_ang = {0, Random::range(0.0f, 360.0f), Random::range(-80.0f, -60.0f)};
        turning();
    }
    // The general 5 s must be set before the "look_at" block, which shortens it to 3.
    cam_main_menu_change_ang_timer = 5;
    if (kind == "look_at") {
        if (c) {
            c->transform()->setLocalPosition({0, 1, 0});
            c->field_of_view = 40;
        }
        if (g && g->camT && H) {
            // The rig waits at a fixed place 50 ahead on the road line and 4 to one side, while
            // placing_camera() turns it after the hero.
            Vec3 p = g->line_pos(H->transform()->position().x + 50);
            p.z += Random::range(0, 2) == 0 ? 4.0f : -4.0f;
            g->camT->setPosition(p);
        }
        cam_main_menu_change_ang_timer = 3;
    }
}

void player::follow_plain_end() {
    // The mode change comes first because it resets the camera's angles and field of view, which
    // the lines below then set to their own values.
    set_camera_mode("game");
    // The control guide comes back with its steering arrows.
    if (nui_controller* ui = G::get(&G::NUIcontroller))
        if (ui->CONTROL_MANUAL) ui->CONTROL_MANUAL->show_mode(nui_control_manual::_MODE::move);
    if (cam* cs = G::get(&G::camS))
        if (cs->camt) cs->camt->setLocalEulerAngles({-3, 90, 0});
    if (eng::Camera* c = G::get(&G::cam)) c->field_of_view = 80;
}
