#include "game/core/pool_shake_controller.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"

namespace {
constexpr float kFadePerSecond = 0.5f;
constexpr float kMaxDegrees = 140.0f;
constexpr float kBlendPerSecond = 2.0f;
}  // namespace

void pool_shake_controller::road_decor(eng::Vec3 pos, float range) {
    pool_controller* P = G::get(&G::POOL);
    if (P && P->index_road_decor >= 0 && P->index_road_decor < static_cast<int>(P->pool.size())) {
        // Room for every copy of the ring at once, rather than growing entry by entry in the frame
        // of the first shake.
        const auto& copies = P->pool[P->index_road_decor].GOS;
        shake_list.reserve(shake_list.size() + copies.size());
        for (const auto& copy : copies) {
            if (!copy || !copy->activeSelf()) continue;
            eng::Transform* t = copy->transform();
            const float d = (pos - t->position()).length();
            if (d < range) shake_list.push_back({t, t->rotation(), 1 - d / range});
        }
    }
    if (!shake_list.empty()) setEnabled(true);
}

void pool_shake_controller::update() {
    if (shake_list.empty()) {
        setEnabled(false);
        return;
    }
    const float dt = eng::Time::deltaTime();
    const float t = eng::Time::time();
    const float blend = kBlendPerSecond * dt;  // a normalised blend, clamped to [0, 1]
    for (auto& e : shake_list) {
        e.phase -= kFadePerSecond * dt;
        eng::Transform* TR = e.TR.get();
        if (!TR) continue;  // the copy is gone; its entry fades out like the others
        const float angle = e.phase * kMaxDegrees * std::sin(8 * t + 25 * TR->position().x);
        const eng::Quat target = e.Q1 * eng::Quat::angleAxis(angle, eng::Vec3::up());
        TR->setRotation(eng::Quat::lerp(TR->rotation(), target, blend));
    }
    std::erase_if(shake_list, [](const _shake_list& e) { return e.phase < 0; });
}

ENG_KIND(pool_shake_controller)
