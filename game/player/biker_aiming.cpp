// The rider's aiming poses, laid over his clips in the late step: the bike turns its side toward
// the aim point, the head looks at it, the right arm points the gun and the forearm shows the
// recoil. The enemy's pose also runs his gun attack on the combat's attack timer.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/soundUnit.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/gun_props.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/tasks/task_combat.h"
#include "game/ui/nui_ene_gun_aiming.h"
#include "game/ui/nui_game.h"
#include "game/world/obj.h"

using eng::Quat;
using eng::Vec3;

namespace {
float clamp01(float f) { return std::clamp(f, 0.0f, 1.0f); }

// Clip names, made once so that a frame allocates nothing.
const std::string clip_take_gun = "take_gun";
const std::string clip_siting = "siting";
const std::string clip_gun_backaim_end = "gun_backaim_end";

nui_ene_gun_aiming* indicator() {
    player* pl = G::get(&G::PL);
    return pl && pl->nuiGAME ? pl->nuiGAME->ENE_GUN_AIMING.get() : nullptr;
}

// The pose shared by the hero and the enemies, toward the aim point A with weight w. `arm` is
// the direction the right arm points along (its look rotation), null for no arm pose.
void aiming_pose(biker& R, Vec3 A, float w, float bike_offset, const Vec3* arm) {
    G* g = G::AME;
    const Vec3 p = R.transform()->position();
    // 1. The bike turns its side toward the aim.
    if (bike* B = R.BIKE.get(); B && B->TR) {
        const float deg = std::atan2(p.x - A.x, p.z - A.z) * eng::RAD2DEG + bike_offset - 180;
        const float th = deg * eng::DEG2RAD;
        const Vec3 dir{std::sin(th), 0, std::cos(th)};
        if (Quat::canLookAlong(B->NORMAL, dir)) {
            const Quat target = Quat::lookRotation(B->NORMAL, dir) * Quat::euler(90, 0, 0);
            B->TR->setRotation(Quat::lerp(B->TR->rotation(), target, w));
        }
    }
    // 2. The head looks at the aim.
    if (R.head) {
        const Vec3 look = R.head->position() - A;
        if (Quat::canLookAlong(look)) {
            const Quat target = Quat::lookRotation(look) * Quat::euler(0, 90, 0) * Quat::euler(0, 0, -90);
            R.head->setRotation(Quat::lerp(R.head->rotation(), target, w));
        }
    }
    if (!arm) return;
    // 3. The right arm points along the arm direction.
    if (R.rh1 && Quat::canLookAlong(*arm)) {
        const Quat target = Quat::lookRotation(*arm) * Quat::euler(0, -90, 0);
        R.rh1->setRotation(Quat::lerp(R.rh1->rotation(), target, w));
    }
    // 4. The forearm's recoil.
    if (R.rh2 && g) {
        const Quat recoil = Quat::euler(0, 0, g->curves.gun_hend_shot.evaluate(R.shot_hend_phase));
        R.rh2->setLocalEulerAngles(Quat::lerp(R.rh2->localRotation(), recoil, w).eulerAngles());
    }
}
}  // namespace

void biker::control_hero_aiming() {
    G* g = G::AME;
    aim_point* ap = aimpoint.get();
    if (!g || !ap) return;
    const float udt = eng::Time::unscaledDeltaTime();
    const Vec3 p = transform()->position();
    // 1. The aim point from the targets.
    const int n = static_cast<int>(ap->target_objs.size());
    if (n == 0) {
        if (aim_T) aim_V3 = aim_T->position();
    } else {
        if (ap->change_aim_timer > 1 && ap->change_aim_timer != static_cast<float>(n)) ap->change_aim_timer = 0.01f;
        else if (ap->change_aim_timer == 0) ap->change_aim_timer = static_cast<float>(n);
        Vec3 C;
        int counted = 0;
        for (const auto& r : ap->target_objs) {
            const obj* o = r.get();
            if (!o) continue;
            C += o->aiming_point ? o->aiming_point->position() : o->transform()->position();
            ++counted;
        }
        if (counted > 0) C = C * (1.0f / static_cast<float>(counted));
        else C = aim_V3;
        if (ap->change_aim_timer > 0 && ap->change_aim_timer < 1) {
            ap->change_aim_timer = clamp01(ap->change_aim_timer + udt);
            aim_V3 = Vec3::lerp(aim_V3, C, g->curves.plane_ep1fin_poslerp.evaluate(ap->change_aim_timer));
            if (ap->change_aim_timer >= 1) ap->change_aim_timer = static_cast<float>(n);
        } else {
            aim_V3 = C;
        }
    }
    aim_V3.x = std::max(aim_V3.x, p.x + 4.5f);
    // 2.-3. Bike and head.
    const float w = g->curves.blend.evaluate(clamp01(2 * ap->start_aim_timer));
    const bool gun_pose = ap->group_name == "gun_aiming" && !(ANIM && ANIM->isPlaying(clip_take_gun));
    if (!gun_pose) {
        aiming_pose(*this, aim_V3, w, 45, nullptr);
        return;
    }
    // 4. The gun arm, in gun aiming only.
    set_gun_parent(rh_item.get());
    if (gun && !gun->activeSelf()) gun->setActive(true);
    if (shot_hend_phase <= 0 && rh1) hend_v3 = Vec3::lerp(hend_v3, (rh1->position() - aim_V3).normalized(), udt);
    aiming_pose(*this, aim_V3, w, 45, &hend_v3);
    shot_hend_phase = clamp01(shot_hend_phase - 1.5f * udt);
    if (!ANIM) return;
    if (ap->end_aim_timer > 0.5f && ap->start_aim_timer < 0.5f) {
        ANIM->crossFade(clip_take_gun, 0.1f);
        if (eng::AnimationState* st = ANIM->state(clip_take_gun); st && !gun_aimed && st->normalizedTime() < 0.5f)
            st->setNormalizedTime(0.5f);
    } else {
        ANIM->play(clip_siting);
    }
}

void biker::control_ene_aiming() {
    G* g = G::AME;
    task_combat* C = g ? g->COMBAT() : nullptr;
    player* pl = G::get(&G::PL);
    biker* H = pl ? pl->bikerS.get() : nullptr;
    nui_ene_gun_aiming* ind = indicator();
    // Without a running combat or a hero the attack ends here, with no next action.
    if (!C || !H) {
        ene_aiming = false;
        if (ANIM) ANIM->crossFade(clip_gun_backaim_end, 0.1f);
        if (ind && ind->BIKER.get() == this) ind->gameObject()->setActive(false);
        return;
    }
    // 1.-3. The pose builds up with the attack timer.
    C->attak_culldown += eng::Time::deltaTime();
    const float w = clamp01(0.7f * C->attak_culldown);
    const Vec3 hero_aim = H->OBJ && H->OBJ->aiming_point ? H->OBJ->aiming_point->position() : H->transform()->position();
    aim_V3 = hero_aim;
    const Vec3 arm = rh1 ? rh1->position() - aim_V3 : Vec3{};
    aiming_pose(*this, aim_V3, w, 300, &arm);
    // 4. The shot, its recoil, and the next shot or the end.
    if (C->attak_culldown <= C->attak_culldown_max) return;
    if (shot_hend_phase == 0) {
        const Vec3 from = gunPS ? gunPS->transform()->position() : (gunT ? gunT->position() : transform()->position());
        const float s = ind && ind->aim_point ? 0.01f * ind->aim_point->localPosition().x : 0.0f;
        const Vec3 to = hero_aim - Vec3{0, 0, s};
        g->add_effect("shot_trail", from + (from - to).normalized(), to, 1);
        if (gunS && gunS->sound_shot) gunS->sound_shot->play(gunT ? gunT->position() : from);
        if (gunPS) gunPS->emit(2);
        shot_hend_phase = 1;
        bike* HB = H->BIKE.get();
        const bool hit = ind && ind->aimed() && !(HB && HB->ignor_crash) && H->OBJ &&
                         H->OBJ->change_life(-1, "enemy_shooting");
        audio* au = G::get(&G::AUDIO);
        if (eng::Log::infoWanted())
            eng::Log::info(std::string("enemy shot: ") + gameObject()->name + (hit ? " hits the hero" : " misses the hero") +
                           " (gauge at " + std::to_string(ind ? static_cast<int>(ind->X) : 0) + ")");
        if (hit) {
            g->add_effect("screen_hit", hero_aim, 2);
            if (cam* cs = G::get(&G::camS)) cs->cam_shake = 1;
            if (au) au->play("hero_crash_fast", H->transform()->position());
        } else if (au) {
            au->play("bullet_flyby", H->transform()->position() - Vec3{0, 0, s});
        }
        if (ind) ind->gameObject()->setActive(false);
        return;
    }
    shot_hend_phase = clamp01(shot_hend_phase - 1.5f * eng::Time::unscaledDeltaTime());
    if (shot_hend_phase > 0) return;
    ++C->attak_count;
    if (C->attak_count < C->attak_count_max) {
        C->attak_culldown = 0;
        if (ind) {
            ind->BIKER = this;
            ind->gameObject()->setActive(true);
        }
        return;
    }
    ene_aiming = false;
    if (ANIM) ANIM->crossFade(clip_gun_backaim_end, 0.1f);
    C->reset_attack();
    C->next_action(true);
}
