#include "game/tasks/actions/camera_sound_actions.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/content/Registration.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/cam_collider.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/shop/item_perk.h"  // complete for the registration of the perk list
#include "game/world/obj.h"

namespace {
using ACT_t = combat_actions::ACT_t;
using eng::Vec3;

task_combat* current() { return G::AME ? G::AME->COMBAT() : nullptr; }

// The hub's ease curve at t.
float blend_at(float t) { return G::AME ? G::AME->curves.blend.evaluate(t) : t; }

// The camera joint and the inner camera while the view looks ahead and once it looks back.
constexpr Vec3 joint_ahead{0, 0, 0};
constexpr Vec3 joint_back{0, 180, 5};
constexpr Vec3 inner_ahead{5, 90, 0};
constexpr Vec3 inner_back{-3, 90, 0};

// The field of view the ride camera sets at the hero's current speed.
float game_fov(const player& PL) { return PL.standart_game_fov + PL.speed_offset * PL.game_nitro_fov_add; }
}  // namespace

void CA_play_animation::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (ACT.STR1 != "hero" && ACT.CLIP) {
        for (auto& rec : C->NPCS) {
            if (rec.name != ACT.STR1 || !task_combat::alive(rec) || !rec.NPC->ANIM) continue;
            eng::Animation* anim = rec.NPC->ANIM.get();
            // Added under its own name the first time only: a clip already there is reused.
            if (!anim->hasClip(ACT.CLIP->name)) anim->addClip(ACT.CLIP, ACT.CLIP->name);
            anim->crossFade(ACT.CLIP->name, 0.2f);
            break;
        }
    }
    C->next_action();
}

void CA_play_sound::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    player* PL = G::get(&G::PL);
    audio* AU = G::get(&G::AUDIO);
    if (ACT.STR1.empty() && ACT.SOUNDUNIT && AU && PL && PL->bikerS)
        AU->play(ACT.SOUNDUNIT, PL->bikerS->transform()->position() + ACT.V1);
    C->next_action();
}

void CA_reverse_ride_mode::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    C->timer = swing_time;
    if (player* PL = G::get(&G::PL)) {
        // Looking back, the swing owns the field of view from its first frame on.
        if (ACT.BOOL1) PL->manual_fov = true;
        PL->reverse_ride_mode = ACT.BOOL1;
    }
    // The collider pulls the camera in front of walls behind the hero; looking back it would
    // pull it the wrong way.
    if (cam* cs = G::get(&G::camS))
        if (cs->CAMCOL) cs->CAMCOL->setEnabled(!ACT.BOOL1);
}

void CA_reverse_ride_mode::action_update(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    C->follow_step(true);
    player* PL = G::get(&G::PL);
    C->timer -= eng::Time::deltaTime();
    if (C->timer < 0) {
        C->timer = 0;
        // Looking back the rig keeps leaving the field of view alone; looking ahead it takes
        // it back.
        if (PL) PL->manual_fov = ACT.BOOL1;
    }
    const float t = C->timer / swing_time;  // 1 at the start, 0 at the end
    const float b = blend_at(t);
    cam* cs = G::get(&G::camS);
    eng::Camera* c = G::get(&G::cam);
    if (PL && c) {
        const float fov = game_fov(*PL);
        c->field_of_view = ACT.BOOL1 ? reverse_fov + (fov - reverse_fov) * t : fov + (reverse_fov - fov) * t;
    }
    if (cs) {
        if (cs->cam_joint)
            cs->cam_joint->setLocalEulerAngles(ACT.BOOL1 ? Vec3::lerp(joint_back, joint_ahead, b)
                                                         : Vec3::lerp(joint_ahead, joint_back, b));
        if (cs->camt)
            cs->camt->setLocalEulerAngles(ACT.BOOL1 ? Vec3::lerp(inner_back, inner_ahead, b)
                                                    : Vec3::lerp(inner_ahead, inner_back, b));
    }
    if (C->timer <= 0) C->next_action();
}

void CA_rotate_cam_lerp::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    C->timer = ACT.FLT1;
    if (ACT.FLT1 > 0) return;
    // No length to turn over: the end angles at once, rather than a division by nothing.
    if (cam* cs = G::get(&G::camS))
        if (cs->camt) cs->camt->setLocalEulerAngles(ACT.V2);
    C->next_action();
}

void CA_rotate_cam_lerp::action_update(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    C->follow_step(true);
    C->timer = std::max(C->timer - eng::Time::deltaTime(), 0.0f);
    const float k = ACT.FLT1 > 0 ? C->timer / ACT.FLT1 : 0.0f;
    if (cam* cs = G::get(&G::camS))
        if (cs->camt) cs->camt->setLocalEulerAngles(Vec3::lerp(ACT.V2, ACT.V1, blend_at(k)));
    if (C->timer <= 0) C->next_action();
}

void CA_set_camera_mode::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (player* PL = G::get(&G::PL)) PL->set_camera_mode(ACT.STR1);
    C->next_action();
}

void CA_shake_cam::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (cam* cs = G::get(&G::camS)) cs->cam_shake = ACT.FLT1;
    C->next_action();
}

void CA_show_screenfx::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (screen_effects* SE = G::get(&G::SCREENFX); SE && ACT.SCREENFX) SE->show_se(ACT.SCREENFX);
    C->next_action();
}

void CA_music_play::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (audio* AU = G::get(&G::AUDIO); AU && ACT.SOUNDUNIT) AU->play_music(ACT.SOUNDUNIT, false, false, true);
    C->next_action();
}

void CA_music_fade_off::action_start(ACT_t& ACT) {
    task_combat* C = current();
    if (!C) return;
    if (audio* AU = G::get(&G::AUDIO)) AU->set_fade_off(ACT.BOOL1);
    C->next_action();
}

ENG_KIND(CA_play_animation)
ENG_KIND(CA_play_sound)
ENG_KIND(CA_reverse_ride_mode)
ENG_KIND(CA_rotate_cam_lerp)
ENG_KIND(CA_set_camera_mode)
ENG_KIND(CA_shake_cam)
ENG_KIND(CA_show_screenfx)
ENG_KIND(CA_music_play)
ENG_KIND(CA_music_fade_off)
