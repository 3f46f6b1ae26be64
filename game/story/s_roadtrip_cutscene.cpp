/*
 * Plays a timed camera sequence over the running ride, driven by one clock that is compared with
 * the running sum of the part lengths. clear has to run before the first update, because the clock
 * and the last entered part keep their values from an earlier play. Each update looks for the part
 * whose interval holds the clock, enters it if it is not the one entered last, then poses the
 * camera from the phase within that part. When no part holds the clock, end hands the camera, the
 * shadows and the screens back to the ride.
 */
#include "game/story/s_roadtrip_cutscene.h"

#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/enemies/ene_jeep.h"
#include "game/enemies/npc.h"
#include "game/player/bike.h"
#include "game/player/bike_sound_controller.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/tasks/task_combat.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

namespace {

// The hero bike's engine sound, heard fully in space (1) during the cut-scene, flat (0) after.
void hero_engine_spatial(float blend) {
    player* PL = G::get(&G::PL);
    bike* B = PL ? PL->hero_bike() : nullptr;
    if (!B || !B->BSC) return;
    if (eng::AudioSource* AS = B->BSC->AS.get()) AS->spatialBlend = blend;
}

// Takes down the message on show, which also frees the way for the next one: update calls show
// only while the message object is inactive.
void hide_message() {
    if (message* M = G::get(&G::MESSAGE); M && M->GO) M->GO->setActive(false);
}

// The rider's TR goes first and the component's own transform is the fallback, so getTR and the
// tracking in update follow the same point of a rider.
eng::Transform* rider_transform(biker* b) { return b->TR ? b->TR.get() : b->transform(); }

bool pointer_held() { return eng::Input::getMouseButton(0) || eng::Input::touchCount() > 0; }

// With the developer switch log_combat: a line on the cut-scene's start, each part and its end.
void log_line(const s_roadtrip_cutscene& S, const std::string& what) {
    debug* DBG = G::get(&G::DBG);
    if (!DBG || !DBG->log_combat) return;
    char at[64];
    // After a skip the clock holds 100000000, which is no playing time, so the seconds are left
    // out of the line.
    if (S.timer < s_roadtrip_cutscene::skipped_timer)
        std::snprintf(at, sizeof at, " (frame %lld, %.2f s)", static_cast<long long>(eng::Time::frameCount()), S.timer);
    else
        std::snprintf(at, sizeof at, " (frame %lld)", static_cast<long long>(eng::Time::frameCount()));
    eng::Log::info(eng::LogTopic::Combat, "cut-scene " + S.name + ": " + what + at);
}

}  // namespace

void s_roadtrip_cutscene::clear() {
    se_intro_exit = false;
    if (start_music)
        if (audio* A = G::get(&G::AUDIO)) A->play_music(start_music, true, true);
    // No part has index -1, so the first current part is entered even when it is part 0.
    old_part = -1;
    finished = false;
    timer = 0;
    if (player* PL = G::get(&G::PL)) PL->set_camera_mode("combat_cutscene");
    if (nui* UI = G::get(&G::NUI)) UI->show_group("");
    hero_engine_spatial(1);
    log_line(*this, "starts");
}

void s_roadtrip_cutscene::update() {
    player* PL = G::get(&G::PL);
    if (G::AME && G::AME->camT && PL && PL->bikerS) G::AME->camT->setPosition(rider_transform(PL->bikerS.get())->position());
    if (!debug) timer += eng::Time::deltaTime();
    // A pointer that is merely down counts, not just a fresh press, so one already held when the
    // time runs out brings the button up at once.
    if (timer > can_skip_after && pointer_held())
        if (nui* UI = G::get(&G::NUI)) UI->add_group("skip_cutscene");

    const int count = static_cast<int>(parts.size());
    // With lengths 2, 3 and 4 and loop part 1, s is 2, and a clock below 2 or above 5 is set to 2.
    // The clock set by the skip button is pulled back the same way.
    if (debug_loop_part >= 0 && debug_loop_part < count) {
        float s = 0;
        for (int i = 0; i < debug_loop_part; ++i) s += parts[static_cast<size_t>(i)].length;
        if (timer < s || timer > s + parts[static_cast<size_t>(debug_loop_part)].length) timer = s;
    }

    float s = 0;
    for (int i = 0; i < count; ++i) {
        _part& P = parts[static_cast<size_t>(i)];
        const float e = s + P.length;
        // The intervals are half open: lengths 2 and 3 give 0 to 2 and 2 to 5, so a clock of
        // exactly 2 belongs to the second part and one of exactly 5 to none.
        if (s <= timer && timer < e) {
            if (P.skip) {
                // The next part starts exactly here, so it is entered in this same frame.
                timer = e;
                s = e;
                continue;
            }
            // The entry effects hang on the index and not on the clock, so they do not repeat
            // while the clock jumps back within the part entered last.
            if (i != old_part) enter_part(i, P);
            P.update_event.invoke();
            // The interval test has already ruled out a length of 0 or less, so this never divides
            // by zero, and q runs from 0 towards 1.
            const float q = (timer - s) / P.length;
            // MESSAGE_timer is compared with the phase, not with seconds: 0.5 in a part of 4
            // seconds shows the message after 2.
            if (P.MESSAGE && q > P.MESSAGE_timer)
                if (message* M = G::get(&G::MESSAGE); M && !(M->GO && M->GO->activeSelf())) M->show(P.MESSAGE);
            place_camera(P, q);
            // A last part shorter than half a second passes this test from its first frame. The
            // flag holds the flash to one per play.
            if (!se_intro_exit && i == count - 1 && timer > e - 0.5f) {
                se_intro_exit = true;
                if (screen_effects* SE = G::get(&G::SCREENFX)) SE->show_se("se_intro_exit");
            }
            return;
        }
        s = e;
    }
    // Reached when the clock is at or past the sum of the lengths, and at once when the list is
    // empty.
    end();
}

void s_roadtrip_cutscene::enter_part(int index, _part& P) {
    old_part = index;
    log_line(*this, "part " + std::to_string(index) + " \"" + P.name + "\"");
    P.start_event.invoke();
    // This runs after start_event, so a message which that event puts on the same message object
    // is hidden again.
    hide_message();
    if (!P.set_shadows.empty())
        if (road_builder* BLD = G::get(&G::BLD)) BLD->set_shadows(P.set_shadows);
    if (P.SOUND)
        if (audio* A = G::get(&G::AUDIO)) A->play(P.SOUND);
}

void s_roadtrip_cutscene::place_camera(const _part& P, float q) {
    eng::Transform* T = cam();
    if (!T) return;
    eng::Vec3 pos = T->position();
    // The start offset counts only when the target is found; otherwise the camera's present
    // position is the base.
    if (!P.followTARGET.empty())
        if (eng::Transform* target = getTR(P.followTARGET)) pos = target->position() + P.cam_start_pos_offset;
    pos += eng::Vec3{P.cam_pos_x_anim.evaluate(q), P.cam_pos_y_anim.evaluate(q), P.cam_pos_z_anim.evaluate(q)};
    if (eng::Camera* C = G::get(&G::cam)) C->field_of_view = P.cam_start_fov + P.cam_fov_anim.evaluate(q);
    // The angles are built from the authored start and the curves alone; neither the target's
    // rotation nor last frame's angles enter.
    const eng::Vec3 euler = P.cam_start_euler +
                            eng::Vec3{P.cam_ang_x_anim.evaluate(q), P.cam_ang_y_anim.evaluate(q), P.cam_ang_z_anim.evaluate(q)};
    pos += eng::Vec3{-1, 0, 0} * P.cam_zoom_anim.evaluate(q);
    // Three draws every frame, x then y then z, from the game's one generator (also without a
    // shake, so that the draws after the cut-scene do not depend on its amplitudes).
    const float rx = eng::Random::range(-1.0f, 1.0f);
    const float ry = eng::Random::range(-1.0f, 1.0f);
    const float rz = eng::Random::range(-1.0f, 1.0f);
    pos += eng::Vec3{rx, ry, rz} * P.cam_shake;
    T->setPosition(pos);
    T->setEulerAngles(euler);
}

void s_roadtrip_cutscene::end() {
    // Logged before the clock can go back to 0, since the clock is what tells a skip from a full
    // play.
    log_line(*this, timer >= skipped_timer ? "skipped, ends" : "ends");
    if (debug_loop) timer = 0;
    finished = true;
    hero_engine_spatial(0);
    player* PL = G::get(&G::PL);
    if (PL) PL->set_camera_mode("game");
    if (bike* B = PL ? PL->hero_bike() : nullptr) B->autopilot = false;
    if (nui* UI = G::get(&G::NUI)) UI->show_group("game");
    if (road_builder* BLD = G::get(&G::BLD)) BLD->set_shadows("game");
}

eng::Transform* s_roadtrip_cutscene::getTR(const std::string& name) {
    if (name == "hero") {
        player* PL = G::get(&G::PL);
        biker* H = PL ? PL->bikerS.get() : nullptr;
        return H ? rider_transform(H) : nullptr;
    }
    // Outside a running combat only "hero" can be found.
    task_combat* C = G::AME ? G::AME->COMBAT() : nullptr;
    if (!C) return nullptr;
    for (auto& rec : C->NPCS) {
        if (rec.name != name) continue;
        npc* n = rec.NPC.get();
        if (!n) continue;
        if (biker* b = n->BIKER.get()) return rider_transform(b);
        if (obj* o = n->OBJ.get()) return o->transform();
    }
    return nullptr;
}

// Inside the class the plain name cam means this method, so the type needs the leading colons.
eng::Transform* s_roadtrip_cutscene::cam() {
    ::cam* cs = G::get(&G::camS);
    return cs ? cs->camt.get() : nullptr;
}

void s_roadtrip_cutscene::intro_jeep_zeropos() {
    player* PL = G::get(&G::PL);
    if (!PL) return;
    for (const auto& ref : PL->ene_objs) {
        obj* o = ref.get();
        if (!o || o->gameObject()->name != "ene_jeep") continue;
        ene_jeep* J = o->gameObject()->getComponent<ene_jeep>();
        if (!J) continue;
        // Below 1 the timer is raised to 2 along with the draw, so a repeated call leaves the line
        // alone until the timer has dropped below 1 again. The search stops at this jeep whether
        // or not it was changed.
        if (J->line_timer < 1) {
            J->line_timer = 2;
            J->line = eng::Random::range(-0.35f, 0.35f);
        }
        return;
    }
}

ENG_KIND(s_roadtrip_cutscene)
