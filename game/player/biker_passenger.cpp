// The passenger seat: a rider behind the driver of a bike, blended into the seat over one second
// (or seated at once), then leaning and aiming with the driver through his own passenger clips.
#include <algorithm>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/enemies/aim_point.h"
#include "game/player/_faces.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/tasks/task_combat.h"
#include "game/ui/nui.h"
#include "game/world/obj.h"

using eng::Vec3;

namespace {

// Names used every frame, made once so the passenger step allocates nothing.
const std::string clip_siting = "siting";
const std::string clip_siting_passenger = "siting_passenger";
const std::string clip_glad_passenger = "glad_passenger";
const std::string clip_glad_passenger_invert = "glad_passenger_invert";
const std::string clip_aiming_passenger = "aiming_passenger";
const std::string clip_jump_passenger = "jump_passenger";
const std::string clip_landing = "landing";
const std::string sound_change_dress = "change_dress";
const std::string group_take_coin = "se_take_coin";
const std::string face_standart = "face_standart";

bool riding(const bike* B) { return B && B->bike_RB && B->bike_RB->isKinematic(); }

}  // namespace

Vec3 biker::passenger_seat(const biker* driver, float phase) {
    const float h = eng::math::clamp01(0.35f - phase) * 5 + 0.1f;
    return driver->transform()->localPosition() + Vec3{-0.25f, h, 0};
}

void biker::to_backbike(bool immediately, bike* a) {
    if (!a) return;
    G* g = G::AME;
    if (task_combat* combat = g ? g->COMBAT() : nullptr) {
        const std::string& name = gameObject()->name;
        if (std::find(combat->saved_hosts.begin(), combat->saved_hosts.end(), name) == combat->saved_hosts.end())
            combat->saved_hosts.push_back(name);
    }
    if (player* pl = G::get(&G::PL)) player::remove(pl->combat_wait_list, gameObject());
    BACKBIKE = a;
    a->BACKBIKER = this;
    hero_catching = 0;
    biker* driver = a->BIKER.get();
    eng::Transform* T = transform();
    // Seated where the driver is seated; a bike without a driver seats him at its rider node,
    // keeping the pose he has.
    eng::Transform* seat_parent = driver ? driver->transform()->parent() : a->biker_root.get();
    T->setParent(seat_parent, true);
    if (immediately) {
        BACKBIKE_phase = 1;
        if (ANIM) ANIM->play(clip_siting_passenger);
        if (driver) {
            T->setLocalPosition(passenger_seat(driver, 1));
            T->setRotation(driver->transform()->rotation());
        }
    } else {
        BACKBIKE_phase = 0;
        if (nui* ui = G::get(&G::NUI)) {
            ui->remove_group(group_take_coin);
            ui->add_group(group_take_coin);
        }
    }
    if (eng::AnimationState* st = ANIM ? ANIM->state(clip_siting_passenger) : nullptr) st->setNormalizedTime(0.5f);
    if (RBS && RBS->GO) RBS->GO->setActive(false);
    if (FACES) FACES->set_face(face_standart);
}

void biker::passenger_step() {
    if (OBJ) OBJ->set_culldown(false, 0.1f);
    bike* B = BACKBIKE.get();
    if (!riding(B)) return;
    biker* driver = B->BIKER.get();
    if (!driver) return;  // nobody to sit behind: he keeps his pose
    eng::Transform* T = transform();
    eng::Transform* D = driver->transform();
    if (BACKBIKE_phase < 1) {
        // Once per seating: the frame that reaches 0.2 (a frame that starts on 0.2 exactly has
        // already played it).
        const float before = BACKBIKE_phase;
        BACKBIKE_phase = std::min(BACKBIKE_phase + eng::Time::deltaTime(), 1.0f);
        if (before < 0.2f && BACKBIKE_phase >= 0.2f)
            if (audio* au = G::get(&G::AUDIO)) au->play(sound_change_dress, T->position());
        T->setLocalPosition(Vec3::lerp(T->localPosition(), passenger_seat(driver, BACKBIKE_phase), BACKBIKE_phase));
        T->setRotation(eng::Quat::lerp(T->rotation(), D->rotation(), BACKBIKE_phase));
    }
    if (!ANIM) return;
    if (BACKBIKE_phase > 0.25f && BACKBIKE_phase < 0.5f) ANIM->crossFade(clip_siting_passenger, 0.3f);
    if (BACKBIKE_phase <= 0.5f || ANIM->isPlaying(clip_glad_passenger) || ANIM->isPlaying(clip_glad_passenger_invert)) return;
    player* pl = G::get(&G::PL);
    eng::Animation* DA = driver->ANIM.get();
    if (pl && pl->bikerS && pl->bikerS->aimpoint) {
        ANIM->crossFade(clip_aiming_passenger, 0.3f);
    } else if (DA && (DA->isPlaying(bike::clip_on_bike_not_ride) || DA->isPlaying(clip_siting) || DA->isPlaying(clip_landing))) {
        ANIM->crossFade(clip_siting_passenger, 0.1f);
        const eng::AnimationState* lean = DA->state(clip_siting);
        eng::AnimationState* mine = ANIM->state(clip_siting_passenger);
        if (lean && mine) mine->setNormalizedTime(lean->normalizedTime());
    } else {
        ANIM->crossFade(clip_jump_passenger, 0.2f);
    }
}
