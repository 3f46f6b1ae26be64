#include "game/world/meteor.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/player/effects.h"
#include "game/tasks/road_tally.h"

namespace {
// A meteor particle rarely strikes more than one thing in a frame; the list keeps this many
// without growing.
constexpr size_t kRecordsKept = 8;
}  // namespace

void meteor::awake() {
    if (!particleLauncher) particleLauncher = gameObject()->getComponent<eng::ParticleSystem>();
    collisionEvents.clear();
    collisionEvents.reserve(kRecordsKept);
}

void meteor::onEnable() {
    if (eng::ParticleSystem* ps = particleLauncher.get())
        ps->onParticleCollision = [this](eng::ParticleSystem&, const eng::ParticleCollisionEvent& e) { on_particle_collision(e); };
}

void meteor::onDisable() {
    if (eng::ParticleSystem* ps = particleLauncher.get()) ps->onParticleCollision = nullptr;
}

void meteor::on_particle_collision(const eng::ParticleCollisionEvent& e) {
    // The particle system reports each collision record of its step on its own, so the list
    // holds the one record of this collision.
    collisionEvents.clear();
    collisionEvents.push_back(e);
    effects* EF = G::get(&G::EF);
    for (const eng::ParticleCollisionEvent& rec : collisionEvents) {
        // Counted without a place: a blast is no item laid on the road ahead.
        road_tally::count(road_tally::meteor_blast);
        if (EF) EF->bang(rec.intersection.x, rec.intersection.y, rec.intersection.z, kBlastRange, kBlastXoffset, true, "meteor");
    }
}

ENG_KIND(meteor)
