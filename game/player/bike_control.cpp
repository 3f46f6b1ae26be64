// The bike motion model: one frame of a ridden bike (control_bike), its ground contact, the
// close-call sweep, the two crossing side lines and the road fit.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/properties.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/npc.h"
#include "game/player/bike.h"
#include "game/player/bike_nitro_fx.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/effects.h"
#include "game/player/player.h"
#include "game/story/arcade.h"
#include "game/story/player_achives_controller.h"
#include "game/world/car.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::Vec3;
using eng::math::clamp;
using eng::math::clamp01;
using eng::math::lerp;
using eng::math::sign;

namespace {

// Null when there is no player or the player has no PAC, so each caller tests the result before
// counting a jump or a wheelie.
player_achives_controller* stunts() {
    player* pl = G::get(&G::PL);
    return pl ? pl->PAC.get() : nullptr;
}

// A missing rider counts as not aiming, so callers can pass BIKER without testing it first.
bool has_aim(const biker* b) { return b && b->aimpoint; }

// Causes of a change of life longer than the short-string buffer, made once so that a rider
// hitting obstacles allocates nothing.
const std::string cause_front_obstacle_hit = "front_obstacle_hit";
const std::string cause_side_obstacle_hit = "side_obstacle_hit";

}  // namespace

// Runs the numbered steps in a fixed order on one shared velocity: v refers to the veloc of OBJ,
// and ground_contact, side_lines and road_fit change that same value. Steering and speed come
// first, the position is moved once in step 11, and the later steps correct it against ground,
// obstacles and road. Without G::AME or OBJ nothing runs and the buttons keep their values.
void bike::control_bike() {
    G* g = G::AME;
    player* pl = G::get(&G::PL);
    const float dt = eng::Time::deltaTime();
    const bool hero = ishero();
    biker* B = BIKER.get();
    obj* O = OBJ.get();
    if (!g || !O) return;
    Vec3& v = O->veloc;

    // 1. Standing pose.
    if (!start_ride && is_kinematic() && v.x < 4 && !place_ride()) biker_crossfade(clip_on_bike_not_ride, 0.2f);

    // 2. Timers.
    if (ignore_col_timer > 0) {
        // While the timer runs, side_lines switches this box off for its casts. The reference is
        // dropped as soon as the time is up, so the box counts as an obstacle again.
        ignore_col_timer -= dt;
        if (ignore_col_timer <= 0) ignore_col_box = nullptr;
    }
    // Reset each frame and raised to 1.5 again only by step 6, so the clamps of step 10 tighten in
    // the first frame without nitro.
    speed_mul = 1;
    if (add_dirt > 0) add_dirt -= dt;
    if (start_ride && is_kinematic()) ridden_since_restart += dt;

    // 3. Steering input.
    float s = 0;
    // Positive s steers towards +z and negative s towards -z. Steering against the present side
    // speed is half again as strong: a full left button gives 30, but 45 while v.z is below 0.
    if (btn_left > 0) {
        s = 30 * btn_left;
        if (v.z < 0) s *= 1.5f;
    }
    // Both buttons together mean a wheelie, not steering: the hold time grows and s goes back to
    // 0.
    if (btn_right > 0 && s > 0) {
        back_wheel_hold += dt;
        s = 0;
        // At the start of a ride, below speed 10, the hold jumps straight to 0.2. The wheelie and
        // nitro tests ask for more than 0.2, so they pass from the next frame that adds dt.
        if (start_ride && v.x < 10 && back_wheel_hold < 0.2f) back_wheel_hold = 0.2f;
    } else if (btn_right > 0 && s == 0) {
        s = -30 * btn_right;
        back_wheel_hold = 0;
        if (v.z > 0) s *= 1.5f;
    } else if (btn_right == 0) {
        // Reached when the right button is up, with or without the left one, so letting go of it
        // ends the hold at once.
        back_wheel_hold = 0;
    }

    // 4. Aiming override.
    if (B && B->aimpoint) {
        aim_point* ap = B->aimpoint.get();
        const bool altfire = pl && pl->altfire();
        // While this holds, the rider's steering and wheelie are dropped and the bike is drawn to
        // the road line taken 2.1 ahead, plus the aim offset. The unscaled time keeps that pull at
        // the same pace when game time is slowed. With s at 0, step 7 also brakes the side speed.
        if (!(ap->end_aim_timer == 1 && ap->start_aim_timer < 0.75f) && !altfire) {
            back_wheel_hold = 0;
            Vec3 p = transform()->position();
            const float aim_off = pl && pl->bikerS ? pl->bikerS->aim_ride_offset : 0.0f;
            p.z = lerp(p.z, g->line_pos(p.x + 2.1f).z + aim_off, eng::Time::unscaledDeltaTime());
            transform()->setPosition(p);
            s = 0;
        }
    }

    // 5. Hero wheelie count.
    if (hero)
        if (auto* pac = stunts()) {
            // old_land still holds the result of the last frame here, because ground_contact runs
            // later. In the air it is false, so a jump ends the count.
            if (old_land && back_wheel_hold != 0) pac->add_back_wheel();
            else pac->clear_back_wheel();
        }

    // 6. Nitro.
    const float nitro = nitro_count();
    const bool ene_rider = B && B->OBJ && B->OBJ->ene;
    // The hero burns nitro whenever he has some, and another rider with nitro must also hold a
    // wheelie. An enemy rider needs only the wheelie, whatever his count is.
    if ((nitro > 0 && hero) || (nitro > 0 && back_wheel_hold > 0.2f) || (ene_rider && back_wheel_hold > 0.2f)) {
        speed_mul = 1.5f;
        if (NITRO) NITRO->show();
        if (B && B->OBJ) B->OBJ->set_culldown(false, 0.25f);
        // Without a NITRO effect the phase stays 0, so the speed bonus still applies but the flame
        // hits nothing.
        const float phase = NITRO ? NITRO->show_phase : 0.0f;
        if (phase > 0.65f) {
            effects* ef = G::get(&G::EF);
            if (ef && ef->add_hit_force(transform()->position(), 1.1f, v, hero ? -1.0f : -0.5f, ene_rider, "nitro")) {
                if (hero) shake(0.3f, true);
                hit_sound("nitro_hit");
            }
        }
        if (hero && pl) {
            debug* dbg = G::get(&G::DBG);
            const Vec3 me = transform()->position();
            // An enemy combatant riding his bike, with his living object; null otherwise.
            auto riding_enemy = [](npc* n, obj*& living) -> biker* {
                // living is written before the later tests, so it may be set even when the result
                // is null. Callers use it only after a non-null result. The kinematic test leaves
                // out bikes that physics is already moving after a crash.
                if (!n) return nullptr;
                living = n->gameObject()->getComponent<obj>();
                biker* b = n->gameObject()->getComponent<biker>();
                if (!living || !living->ene || !b || !b->BIKE || !b->BIKE->is_kinematic()) return nullptr;
                return b;
            };
            for (auto& ref : pl->npcs) {
                obj* no = nullptr;
                biker* nb = riding_enemy(ref.get(), no);
                if (!nb) continue;
                const Vec3 d = nb->transform()->position() - me;
                if (!(d.x > 0 && d.x < 5)) continue;
                if (dbg && dbg->autoplay) {
                    no->change_life(-1, "DBG.autoplay nitro");
                    if (no->life_prop_ID && no->life_prop_ID->count <= 0)
                        if (arcade* a = G::get(&G::ARCADE)) a->challenge_event("ch_ene_killed_by_nitro");
                }
            }
            if (cam* c = G::get(&G::camS)) {
                // The shake grows with the phase, for example 0.2 at phase 0.5. From 0.9 on it is
                // only kept from falling below 0.1, so a stronger shake from elsewhere is not cut.
                if (phase < 0.9f) c->cam_shake = phase * 0.4f;
                else c->cam_shake = std::max(c->cam_shake, 0.1f);
            }
            for (auto& ref : pl->npcs) {
                obj* no = nullptr;
                biker* nb = riding_enemy(ref.get(), no);
                if (!nb) continue;
                const Vec3 d = nb->transform()->position() - me;
                // Draws the hero sideways towards an enemy just ahead. With the enemy 4 ahead and
                // 0.5 towards +z, c is 0.5 and k is -1, so v.z moves towards +10 at a rate of 5
                // per second. The pull is full from a distance of 3 down.
                if (d.x > 0 && d.x < 5 && std::fabs(d.z) < 3) {
                    const float c = clamp01(2.5f - 0.5f * d.x);
                    const float k = clamp(-50 * d.z * c, -1.0f, 1.0f);
                    v.z = lerp(v.z, -10 * k, 10 * c * dt);
                    // Replaces the player's steering for this frame. Unless k is 0, it also keeps
                    // step 7 from braking the side speed just given. With several enemies in range
                    // the last one in the list decides s.
                    s = k;
                }
            }
        }
        if (!ene_rider && PROPS) {
            // The cost grows with the nitro level: half a unit per second at level 1, one unit at
            // level 2. Enemy riders pay nothing.
            PROPS->CHANGE_COUNT(prop_nitro_ID, -0.5f * dt * prop_nitro_lvl);
            if (hero && pl) pl->update_pl_state_controller();
        }
    }

    // 7. Side speed.
    if (s != 0) {
        // The lean drives the side speed, not the button itself, and side_ang2 is the value step
        // 14 left in the last frame. At a lean of 45 and handling 1 this adds 33.75 per second on
        // the ground and a quarter of that in the air.
        v.z += side_ang2 * 0.75f * prop_handling * dt * (old_land ? 1.0f : 0.25f);
    } else {
        v.z = eng::math::moveTowards(v.z, 0, 15 * prop_handling * dt);
    }

    // 8. Forward speed.
    if (start_ride) {
        const float n = pl ? pl->normal_bike_speed : 17.0f;
        // A faster bike pulls away harder at low speed: with n at 17, a prop_speed of 19 gives 30
        // per second until v.x reaches 10, then the common 10. No top speed is applied here; step
        // 10 does that.
        if (v.x < 10 && prop_speed >= n) v.x += 10 * dt * (prop_speed - (n - 1));
        else v.x += 10 * dt;
    } else {
        const float before = v.x;
        v.x = lerp(v.x, 0, 1.5f * dt);
        // Comparing the speeds before and after the slowdown starts the clip once, in the frame
        // that crosses 5, not in each frame below it.
        if (before > 5 && v.x <= 5) play_clip("end_braking");
    }

    // 9. Gravity.
    v.y -= 10 * dt;

    // 10. Clamps.
    {
        // The soft bound forward is S * m and the hard one lies above it. With S at 20 they are 20
        // and 30, and under nitro 30 and 60. Sideways they are 8 and 15. The hard clamp comes
        // first, so vertical speed is already within 10 and the soft bound of 20 does not act on
        // it.
        const float S = prop_speed_limit > 0 ? prop_speed_limit : prop_speed;
        const float m = speed_mul;
        const float hx = m * (S * m + 10);
        v = g->clampV3(v, Vec3{-hx, -10, -15}, Vec3{hx, 10, 15});
        v = g->SoftClampV3(v, Vec3{-S * m, -20, -8}, Vec3{S * m, 20, 8}, 10);
    }

    // 11. Move.
    transform()->setPosition(transform()->position() + Vec3{v.x, v.y, v.z + side_ang * 0.1f} * dt);

    // 12. Ground contact.
    ground_contact(s, dt);

    // 13. Spin-out.
    if (uncontrol_timer > 0) {
        game_state* gs = G::get(&G::GSTATE);
        // Any stability perk ends a spin-out at once and clears all three values.
        if (gs && gs->get_player_perks_val("stability") > 0) {
            uncontrol_timer = uncontrol_angle = uncontrol_force = 0;
        } else {
            uncontrol_timer -= dt;
            uncontrol_angle += uncontrol_force * dt;
            uncontrol_force = lerp(uncontrol_force, sign(-side_ang) * 700, 3 * dt);
            // Keeps the angle within -180 to 180, so it returns to 0 the short way: 190 becomes
            // -170.
            if (uncontrol_angle > 180) uncontrol_angle -= 360;
            else if (uncontrol_angle <= -180) uncontrol_angle += 360;
            // u sets how far the bike is brought back under control. At 1 the angle is pulled
            // fully to 0 and the side push is gone.
            const float u = g->curves.uncontrol_timer.evaluate(uncontrol_timer);
            uncontrol_angle = lerp(uncontrol_angle, 0, u);
            v -= Vec3{0, 0, uncontrol_force * 0.1f * (1 - u)} * dt;
            // Clearing the angle as well matters, because step 15 adds it to the heading and a
            // remainder would leave the bike turned.
            if (uncontrol_timer <= 0) uncontrol_timer = uncontrol_angle = uncontrol_force = 0;
        }
    }

    // 14. Lean and drift.
    {
        const float h = clamp(prop_handling * 0.935f, 0.5f, 1.0f);
        // Two followers in a row: side_ang2 chases the steering and side_ang chases side_ang2, so
        // the lean comes in and goes out smoothly. With s at 30 and handling 1 the target is about
        // 42 degrees.
        side_ang2 = lerp(side_ang2, s * 1.5f * h, 5 * dt);
        side_ang = lerp(side_ang, side_ang2, 5 * dt);
        bike_ang = lerp(bike_ang, s * 1.5f * h, 7.5f * dt);
        // The drift starts when the hero steers against a side speed above 8, and it is renewed in
        // each frame this stays true.
        if (hero && s != 0 && sign(v.z) != sign(s) && std::fabs(v.z) > 8) {
            bike_ang1 = 1.5f;
            hit_sound("drift");
        }
        if (bike_ang1 > 0) {
            const float p = clamp01(bike_ang1);
            // p blends the drift pose into the normal one. At 1 the target is bike_ang shifted by
            // 6 against the side speed, and near 0 it is 0.85 of bike_ang.
            bike_ang2 = lerp(bike_ang2, lerp(0.85f * bike_ang, bike_ang - 6 * sign(v.z), p), dt * (p + 9));
            if (root) root->setLocalEulerAngles({0.5f * bike_ang2 - 0.5f * v.z * p, side_manual_ang, 0});
            // The drift fades in about a third of a second while steering goes on and five times
            // faster once it stops. The clamp also brings the larger starting values, 1.5 here and
            // 5 from a hard landing, down to 1 at most.
            bike_ang1 = clamp01(bike_ang1 - dt * (s != 0 ? 3.0f : 15.0f));
        } else {
            bike_ang2 = lerp(bike_ang2, 0.75f * bike_ang, 7 * dt);
            if (root) root->setLocalEulerAngles({0.5f * bike_ang2, side_manual_ang, 0});
        }
    }

    // 15. Orientation. A ground normal that cannot be looked along keeps the current rotation.
    {
        // The normal is the look direction and the quarter turn after it makes it the bike's up
        // axis. Lean and spin-out angle only turn the bike about that axis; with both at 0 the
        // angle is 180 and up is (0, 0, -1).
        const float a = (180 - bike_ang2 + uncontrol_angle) * eng::DEG2RAD;
        const Vec3 up{std::sin(a), 0, std::cos(a)};
        if (eng::Quat::canLookAlong(NORMAL, up))
            transform()->setRotation(eng::Quat::lookRotation(NORMAL, up) * eng::Quat::euler(90, 0, 0));
    }

    // 16. Rider and collider pose.
    if (B && B->ANIM)
        if (eng::AnimationState* st = B->ANIM->state("siting"))
            st->setNormalizedTime(clamp(bike_ang2 / 70 + 0.5f, 0.025f, 0.99f));
    // Moves the collision root sideways with the rider's head and tilts it with the ground. This
    // has to come before steps 17 and 18, since close_call casts from its position. The clamp
    // keeps asin within its range.
    if (coll_root) {
        const float head_z = B && B->head ? B->head->position().z : transform()->position().z;
        coll_root->setLocalPosition({0, 0, head_z - transform()->position().z});
        coll_root->setEulerAngles({0, 0, std::asin(clamp(-NORMAL.x, -1.0f, 1.0f)) * eng::RAD2DEG});
    }

    // 17. Close call.
    if (hero) close_call();
    // 18. Side lines, jumps and hits.
    side_lines(s);
    // 19. Road fit and road edge.
    if (!(pl && pl->place_ignore_lineposfit)) road_fit();
    // 20. The buttons act for one step.
    btn_left = 0;
    // Whoever steers must set the buttons again before each step, or the next one sees no
    // steering.
    btn_right = 0;
}

namespace {
// The bike's vertical rays on the ground layer: the first surface met from its front between
// `from` and `to` (kept in g's hit), going on by `step` past each triangle met from behind. Mesh
// casts see triangles from both sides, so the ground ray, coming down from over the bike, would
// take a roof's top for ground and set the bike on it, and the ceiling ray, going up from under
// the bike, would take the underside of the road a bike floating just above it has left for a
// ceiling.
bool front_face_hit(G* g, Vec3 from, Vec3 to, Vec3 step) {
    // The hit stays in g's shared fields, so a caller must read it before the next cast. Four back
    // faces in a row count as no hit.
    for (int tries = 0; tries < 4; ++tries) {
        if (!g->is_coll(from, to, G::CreateLayerMask(false, 8))) return false;
        if (!g->cur_hit.backFace) return true;
        from = g->cur_hit_point + step;
    }
    return false;
}

// A surface from 1.25 above the bike's position to 0.025 below it counts as ground, so the bike is
// lifted onto a rise but leaves the ground when the road drops away.
bool ground_hit(G* g, Vec3 pos) { return front_face_hit(g, pos + Vec3{0, 1.25f, 0}, pos - Vec3{0, 0.025f, 0}, {0, -1e-3f, 0}); }
bool ceiling_hit(G* g, Vec3 pos) { return front_face_hit(g, pos - Vec3{0, 0.25f, 0}, pos + Vec3{0, 1, 0}, {0, 1e-3f, 0}); }
}  // namespace

// Needs G::AME and OBJ, which control_bike has tested. The ground case finishes with a return, so
// the bounce, jump clips and ceiling test below run only in the air.
void bike::ground_contact(float s, float dt) {
    G* g = G::AME;
    obj* O = OBJ.get();
    Vec3& v = O->veloc;
    biker* B = BIKER.get();
    const bool hero = ishero();
    const Vec3 pos = transform()->position();
    static const std::string clip_landing = "landing";
    // The rider's landing clip, looked up once for the whole step.
    const eng::AnimationState* landing = B && B->ANIM ? B->ANIM->state(clip_landing) : nullptr;
    const bool rider_landing = landing && landing->enabled();
    if (ground_hit(g, pos)) {
        transform()->setPosition(g->cur_hit_point);
        if (hero)
            if (auto* pac = stunts()) pac->jump_land();
        // Only the first frame on the ground after a flight gets the landing clips, and the sound
        // and drift only if the bike came down faster than 3.
        if (!old_land) {
            biker_crossfade("landing", 0.1f);
            crossfade_clip("landing", 0.1f);
            if (v.y < -3) {
                hit_sound("bike_hit_ground");
                if (hero && s != 0 && std::fabs(v.z) > 2) {
                    bike_ang1 = 5;
                    hit_sound("drift");
                    bike_ang *= 2.5f;
                }
            }
        }
        NORMAL = Vec3::lerp(NORMAL, g->cur_hit_normal, dt * (rider_landing ? 25.0f : 10.0f));
        old_land = true;
        // Replaces the fall speed gravity has built up. On the flat it is -0.5, which presses the
        // bike down. On a climb with a normal x of -0.3 it is 0.4, so the bike leaves the crest
        // with a little upward speed.
        v.y = -3 * g->cur_hit_normal.x - 0.5f;
        // Wheelie clips.
        const bool landing_done = !rider_landing || landing->normalizedTime() > 0.2f;
        if (landing_done) {
            // back_wheel lets the wheelie clip start once per wheelie. Both cases wait until the
            // rider's landing clip is past 0.2, so that it isn't cut off.
            if (back_wheel_hold > 0.2f && !back_wheel) {
                back_wheel = true;
                crossfade_clip("back_wheel", 0.2f);
                biker_crossfade("back_wheel", 0.2f);
            } else if (back_wheel_hold <= 0.2f) {
                if (back_wheel) {
                    crossfade_clip("back_wheel_end", 0.2f);
                    biker_crossfade("landing", 0.1f);
                }
                back_wheel = false;
                // The riding clips wait for back_wheel_end to pass 0.75 or to stop playing;
                // otherwise they would replace it in the frame it starts.
                if (!clip_playing("back_wheel_end") || clip_time("back_wheel_end") > 0.75f) {
                    biker_crossfade("siting", 0.2f);
                    if (start_ride) crossfade_clip("ride", 0.2f);
                }
            }
        }
        // Wheel dirt.
        player* pl = G::get(&G::PL);
        for (auto& w : wheels) {
            const bool wanted = add_dirt > 0 || (B && B->ene_aiming) || uncontrol_timer > 0.1f ||
                                std::fabs(bike_ang2) > w.dirt_tresshold || has_aim(B) || back_wheel_hold > 0.3f || rider_landing ||
                                (!start_ride && v.x > 5);
            if (!wanted) continue;
            // The timer runs only while dirt is wanted and must fall below 0 first, so a wheel
            // gives at most one puff per frame, with a short pause between puffs.
            if (w.emit_timer < 0) {
                w.emit_timer = 0.01f;
                const Vec3 at = (w.T ? w.T->position() : pos) - Vec3{0, 0.1f, 0};
                const float hero_x = pl && pl->bikerS ? pl->bikerS->transform()->position().x : pos.x;
                g->add_effect(v.x > 50 && pos.x - hero_x < 40 ? "dirt_disappear" : "dirt", at, 1);
            } else {
                w.emit_timer -= dt;
            }
        }
        return;
    }
    // In the air.
    back_wheel = false;
    // In the air this counts as a wheelie hold for the rest of the frame. side_lines then finds
    // the bike ready to jump, and an airborne bike goes over an obstacle, unless it is on layer
    // 13, instead of crashing into it.
    back_wheel_hold = 0.5f;
    road_builder* bld = G::get(&G::BLD);
    if (bld && g->is_coll(pos + Vec3{0, 2, 0}, pos - Vec3{0, 0.025f, 0}, bld->collide_world_mask)) {
        v.y = 7.5f;
        if (hero)
            if (auto* pac = stunts()) pac->jump();
        // Set so that the test just below also starts the jump clips for this bounce; it is false
        // again before the end of the step.
        old_land = true;
        biker_crossfade("landing", 0.1f);
        play_clip("landing");
        NORMAL = Vec3::lerp(NORMAL, Vec3{0, 1, 0}, 0.5f);
        hit_sound("hit");
    }
    if (old_land) {
        biker_crossfade("jump", 0.1f);
        crossfade_clip("jump", 0.1f);
    }
    old_land = false;
    // The normal slowly tips back as on a climb, so a bike in flight gradually raises its nose.
    NORMAL = Vec3::lerp(NORMAL, Vec3{-0.75f, 1, 0}, dt);
    // Ceiling.
    if (ceiling_hit(g, pos)) {
        if (hero) {
            screen_hit();
            if (!autopilot) shake(1);
        }
        // ignor_crash spares the life and the wheelie count, but the rider is knocked off either
        // way.
        if (!ignor_crash) {
            if (B && B->OBJ) B->OBJ->change_life(-1, "hit_ceiling");
            if (hero)
                if (auto* pac = stunts()) pac->clear_back_wheel();
        }
        knock_off_rider();
    }
}

void bike::close_call() {
    G* g = G::AME;
    road_builder* bld = G::get(&G::BLD);
    if (!coll_root || !coll_left || !coll_back_left || !bld) return;
    const Vec3& v = OBJ->veloc;
    const Vec3 from = coll_root->position() + Vec3{0, 0.5f, 0};
    const Vec3 d = coll_left->position() - coll_back_left->position();
    // The sweep runs along the left side line and grows with speed: at a forward speed of 20 it is
    // 3 times the distance between the two points.
    const Vec3 to = from + Vec3{d.x, 1.25f * d.y, -0.02f * v.z} * (0.05f * v.x + 2);
    g->is_cc_coll(from, to, bld->collide_side_mask);
}

// Casts two crossing lines from the back corners to the opposite front ones. One hit is a glance
// at that side and two are a head-on hit, but a bike that is ready to jump goes over instead,
// unless layer 13 is involved.
void bike::side_lines(float s) {
    (void)s;
    G* g = G::AME;
    road_builder* bld = G::get(&G::BLD);
    if (!bld || !coll_back_left || !coll_right || !coll_back_right || !coll_left) return;
    obj* O = OBJ.get();
    Vec3& v = O->veloc;
    biker* B = BIKER.get();
    const bool hero = ishero();
    player* pl = G::get(&G::PL);
    const Vec3 L = g->line_pos(transform()->position().x);
    const float h = transform()->position().y - L.y;

    eng::BoxCollider* skip = ignore_col_timer > 0 ? ignore_col_box.get() : nullptr;
    const bool skip_was_on = skip && skip->enabled();
    // The box is off only for the two casts, and the sync makes physics see the change before
    // them. It must be on again before the first return.
    if (skip_was_on) {
        skip->setEnabled(false);
        eng::Physics::syncTransforms();
    }
    // An enemy jeep is no wall: its contact with a bike is its own (a hurt and a shove), so its
    // body does not knock a rider off.
    auto is_jeep = [](const eng::RaycastHit& hit) {
        const npc* n = hit.gameObject ? hit.gameObject->getComponent<npc>() : nullptr;
        return n && n->is_jeep();
    };
    const bool hitA = g->is_coll(coll_back_left->position(), coll_right->position(), bld->collide_side_mask) && !is_jeep(g->cur_hit);
    // The second cast overwrites the shared hit, so the first is copied now. Each copy is
    // meaningful only when its own flag, hitA or hitB, is true.
    const eng::RaycastHit A = g->cur_hit;
    const bool hitB = g->is_coll(coll_back_right->position(), coll_left->position(), bld->collide_side_mask) && !is_jeep(g->cur_hit);
    const eng::RaycastHit Bh = g->cur_hit;
    if (skip_was_on) skip->setEnabled(true);
    if (!hitA && !hitB) return;

    auto* pac = stunts();
    bool ready;
    if (hero) {
        // The hero can also jump with a landed jump counted in jump_lander or with nitro left;
        // other riders need the wheelie hold.
        ready = (pac && pac->jump_lander >= 1) || back_wheel_hold >= 0.1f || nitro_count() > 0;
        if (pac) {
            pac->close_call = 0;
            pac->close_call_culldown = 0.3f;
            pac->close_call_greater = 0;
            pac->close_call_greater_culldown = 0;
        }
    } else {
        ready = back_wheel_hold >= 0.1f;
    }
    auto layer_of = [](const eng::RaycastHit& hit) { return hit.gameObject ? hit.gameObject->layer() : -1; };
    auto car_of = [](const eng::RaycastHit& hit) { return hit.gameObject ? hit.gameObject->getComponent<car>() : nullptr; };
    const bool car_hit = (hitA && layer_of(A) == 13) || (hitB && layer_of(Bh) == 13);

    if (ready && !car_hit) {
        // Jump over.
        if (audio* au = G::get(&G::AUDIO)) au->play("jump", transform());
        v.y = 7.5f;
        if (hero && pac) pac->jump();
        if (hitA) car_jump(car_of(A));
        if (hitB) car_jump(car_of(Bh));
        check_ignore_col(hitA ? A.transform : Bh.transform);
        return;
    }
    const bool hero_free = hero && !autopilot && !has_aim(B);
    if (hitA && hitB) {
        if (back_wheel_hold > 0.1f && layer_of(A) == 0 && layer_of(Bh) == 0) {
            // Hop.
            v.y = 7.5f;
            if (hero && pac) pac->jump();
            car_jump(car_of(Bh));
            return;
        }
        // Head-on hit.
        if (hero) note_head_on(A, Bh);
        // Backs the bike off by 1 so that it does not start the next frame inside the obstacle's
        // reach as deeply as now.
        transform()->setPosition(transform()->position() - Vec3{1, 0, 0});
        hit_sound("hit");
        // Three outcomes: with both flags the bike is thrown further to its own side of the road
        // line and the rider stays on. With ignor_crash alone he is knocked off without losing
        // life, and with neither he also loses 1 life.
        if (ignor_crash && ignor_crash_falling) {
            if (transform()->position().z > L.z) {
                v.z = 7.5f;
                if (side_ang2 < 45) {
                    side_ang2 = 45;
                    side_ang = lerp(side_ang, 45, 0.25f);
                }
            } else {
                v.z = -7.5f;
                if (side_ang2 > -45) {
                    side_ang2 = -45;
                    side_ang = lerp(side_ang, -45, 0.25f);
                }
            }
            if (hero_free) shake(0.6f);
        } else if (ignor_crash) {
            knock_off_rider();
            if (hero_free) shake(0.6f);
        } else {
            if (hero && !has_aim(B)) {
                screen_hit();
                if (!autopilot) shake(1);
            }
            if (B && B->OBJ) B->OBJ->change_life(-1, cause_front_obstacle_hit);
            if (hero && pac) pac->clear_back_wheel();
            knock_off_rider();
        }
        return;
    }
    // Side glance.
    const bool cooled = B && B->OBJ && B->OBJ->culldown <= 0;
    if (hitA) {
        // Line A reaches to the front right, so the bike is set 0.3 to the left of the contact and
        // pushed left. A car only pushes; it does not shift the position.
        if (!car_of(A)) {
            Vec3 p = transform()->position();
            p.z = A.point.z + 0.3f;
            transform()->setPosition(p);
        }
        v.z = 7.5f;
        // Raises the lean to at least 45 and keeps a stronger one. side_ang goes a quarter of the
        // way, from 0 to 11.25, to avoid a sudden jump.
        if (side_ang2 < 45) {
            side_ang2 = 45;
            side_ang = lerp(side_ang, 45, 0.25f);
        }
    } else {
        if (!car_of(Bh)) {
            Vec3 p = transform()->position();
            p.z = Bh.point.z - 0.3f;
            transform()->setPosition(p);
        }
        v.z = -7.5f;
        if (side_ang2 > -45) {
            side_ang2 = -45;
            side_ang = lerp(side_ang, -45, 0.25f);
        }
    }
    if (h < 2 && hero_free && cooled) shake(0.6f);
    hit_sound("hit");
    // From 2 above the road line a glance still pushes and sounds, but costs nothing. Lower down
    // it takes half a life, against a whole one for a head-on hit.
    if (h < 2 && !ignor_crash) {
        if (B && B->OBJ) B->OBJ->change_life(-0.5f, cause_side_obstacle_hit);
        if (hero && pac) pac->clear_back_wheel();
    }
    (void)pl;
}

void bike::note_head_on(const eng::RaycastHit& A, const eng::RaycastHit& B) const {
    if (!eng::Log::infoWanted()) return;  // built only for a log that keeps it
    auto name = [](const eng::RaycastHit& h) { return h.gameObject ? h.gameObject->name.c_str() : "?"; };
    auto layer = [](const eng::RaycastHit& h) { return h.gameObject ? h.gameObject->layer() : -1; };
    // snprintf cuts a text that does not fit, so very long object names only shorten the line.
    char text[200];
    std::snprintf(text, sizeof text, "ride: at %.1f s the hero runs head-on into %s (layer %d) and %s (layer %d) at x %.1f z %.2f (centre %.2f)",
                  static_cast<double>(eng::Time::time()), name(A), layer(A), name(B), layer(B), static_cast<double>(transform()->position().x),
                  static_cast<double>(transform()->position().z),
                  static_cast<double>(G::AME ? G::AME->line_pos(transform()->position().x).z : 0.0f));
    eng::Log::info(text);
}

// Runs last, so it has the final word on height and side position. Beyond 3 from the road line the
// bike is eased back, and at 4.65 it hits the edge.
void bike::road_fit() {
    G* g = G::AME;
    obj* O = OBJ.get();
    Vec3& v = O->veloc;
    biker* B = BIKER.get();
    const float dt = eng::Time::deltaTime();
    Vec3 p = transform()->position();
    const Vec3 L = g->line_pos(p.x);
    if (L.y > p.y) p.y = L.y;
    const float h = p.y - L.y;
    // 0 up to a height of 1 and 1 from a height of 2. It makes the pull stronger in the air: 1
    // past the soft limit, the rate is 2 per second on the ground and 5 when high up.
    const float c = clamp01(h - 1);
    const float dz = p.z - L.z;
    if (std::fabs(dz) > 3) {
        const float sg = sign(dz);
        const float e = std::fabs(dz) - 3;
        p.z = lerp(p.z, L.z + 3 * sg, e * (3 * c + 2) * dt);
        // Only speed that leads further out is damped; a bike already coming back keeps its speed.
        if (sign(v.z) == sg) v.z = lerp(v.z, 0, e * (8 * c + 2) * dt);
        if (std::fabs(p.z - L.z) > 4.65f) {
            // The hard road edge.
            p.z = L.z + 4.65f * sg;
            transform()->setPosition(p);
            hit_sound("hit");
            if (!ignor_crash) {
                if (ishero() && !autopilot && !has_aim(B) && B && B->OBJ && B->OBJ->culldown <= 0) {
                    shake(0.6f);
                    screen_hit();
                }
                if (B && B->OBJ) B->OBJ->change_life(-0.5f, "side_fence_hit");
            }
            // Turns the bike inwards unless it already leans that way by 40 or more. At the +z
            // edge v.z becomes -5 and side_ang2 becomes -40.
            if ((sg < 0 && side_ang2 < 40) || (sg > 0 && side_ang2 > -40)) {
                v.z = -5 * sg;
                side_ang2 = -40 * sg;
                side_ang = lerp(side_ang, -40 * sg, 0.25f);
            }
            return;
        }
    }
    transform()->setPosition(p);
}
