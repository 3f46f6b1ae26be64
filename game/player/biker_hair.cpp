/*
 * Turns one bone per frame in stages: the rider's motion gives a trailing offset, offset and bike
 * speed give a sine-driven wind rotation, and that rotation is blended with the rest pose. start
 * has to run first, because update does nothing without TR and the rest pose is built from
 * start_euler. Offset, speed, wind and phase are kept in fields, so each frame continues from the
 * last.
 */
#include "game/player/biker_hair.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/world/obj.h"

namespace {
bool rides(const bike* b) { return b && b->bike_RB && b->bike_RB->isKinematic(); }
// Backward motion counts as 0; a forward speed of 20 gives 1.3, and the cap of 2 is reached near
// 31.
float speed_of(const bike& b) { return b.OBJ ? eng::math::clamp(0.065f * b.OBJ->veloc.x, 0.0f, 2.0f) : 0.0f; }
}  // namespace

void biker_hair::start() {
    TR = transform();
    start_euler = TR->localEulerAngles();
    hair_timer = static_cast<float>(eng::Random::range(0, 1000));
}

float biker_hair::ride_speed(const biker& B) const {
    float s = 0;
    if (const bike* own = B.BIKE.get(); rides(own) && !own->BACKBIKER) s = speed_of(*own);
    if (const bike* carrier = B.BACKBIKE.get(); rides(carrier)) s = speed_of(*carrier);
    return s;
}

const eng::Quat& biker_hair::rest_pose() {
    const bool same = rest_made_ && rest_from_.x == start_euler.x && rest_from_.y == start_euler.y && rest_from_.z == start_euler.z;
    if (!same) {
        rest_ = eng::Quat::euler(start_euler);
        rest_from_ = start_euler;
        rest_made_ = true;
    }
    return rest_;
}

void biker_hair::update() {
    const biker* B = BIKER.get();
    eng::Transform* bone = TR.get();
    if (!B || !bone) return;
    const float dt = eng::Time::deltaTime();
    const eng::Vec3 at = B->transform()->position();
    lerp_pos = eng::Vec3::lerp(lerp_pos, at, 10 * dt);
    eng::Vec3 o = lerp_pos - at;
    o.x = 0;
    if (o.length() > 1) {
        // This also drops the lag along x, so the offset is taken again from the corrected point.
        lerp_pos = at + o.normalized();
        o = lerp_pos - at;
        o.x = 0;
    }
    const float s = ride_speed(*B);
    speed_go = eng::math::lerp(speed_go, s, dt);
    const float gust = 3 * o.length();
    // An offset of 0.2 makes a gust of 0.6, so a wind of 0.4 rises towards 0.6; a wind already at
    // or above the gust drifts to 0.5.
    wind_force = eng::math::clamp01(eng::math::lerp(wind_force, wind_force < gust ? gust : 0.5f, 10 * dt));
    hair_timer += dt * 17.27f * speed_go * wind_force;
    if (hair_timer > 1000) hair_timer = 0;
    const float swing = 20 * speed_go * wind_force;
    const float m = std::sin(hair_timer) * swing;
    const float k = std::cos(hair_timer + 5.75f) * swing;
    const eng::Quat wind = eng::Quat::euler(-30 * o.z - 2 * m, 75 * o.z + m, k - 30 * o.y);
    bone->setRotation(eng::Quat::lerp(bone->rotation(), wind, 20 * dt));
    // Below full speed the rest pose holds part of it: at standstill all, from s = 0.5 none.
    const eng::Quat pose = eng::Quat::lerp(rest_pose(), bone->localRotation(), eng::math::clamp01(2 * s));
    // Replaces the rotation set just above, which served only to convert the world-space wind into
    // the bone's local space.
    bone->setLocalEulerAngles(pose.eulerAngles());
}

ENG_KIND(biker_hair)
