/*
 * Keeps two kinds of marker in the road builder's lists while they are enabled, and moves live
 * particles back along x. Enabling lists a marker at once if the builder can be reached;
 * otherwise, while G::AME is unset, a routine waits for it and then tries again. Disabling and
 * destroying both take the marker out.
 */
#include "game/world/xpos_reset.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/G.h"
#include "game/world/road_builder.h"

namespace {

// Compares by object, so a marker that reaches this twice, from an enable and from the waiting
// routine, still has one entry.
template <class T> void add_once(std::vector<eng::Ref<T>>& list, T* item) {
    for (auto& r : list)
        if (r.get() == item) return;
    list.emplace_back(item);
}

template <class T> void remove_all(std::vector<eng::Ref<T>>& list, T* item) {
    // Empty references go out together with the item.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const eng::Ref<T>& r) { return !r || r.get() == item; }), list.end());
}

}  // namespace

void xpos_reset::start() { TR = transform(); }

// A marker enabled before the hub exists (the scene is still being built) waits for it.
void xpos_reset::onEnable() {
    if (!TR) TR = transform();
    if (road_builder* b = G::get(&G::BLD)) add_once(b->xpos_reset_transforms, this);
    else if (!G::AME) startRoutine(register_when_ready());
}

eng::Routine xpos_reset::register_when_ready() {
    while (!G::AME) co_await eng::wait::fixedStep();
    if (road_builder* b = G::get(&G::BLD)) add_once(b->xpos_reset_transforms, this);
}

void xpos_reset::onDisable() {
    if (road_builder* b = G::get(&G::BLD)) remove_all(b->xpos_reset_transforms, this);
}

// Safe to repeat: after an earlier onDisable there is no entry left to erase.
void xpos_reset::onDestroy() { onDisable(); }

void xpos_prts::onEnable() {
    if (road_builder* b = G::get(&G::BLD)) add_once(b->xpos_reset_prts, this);
    else if (!G::AME) startRoutine(register_when_ready());
}

eng::Routine xpos_prts::register_when_ready() {
    while (!G::AME) co_await eng::wait::fixedStep();
    if (road_builder* b = G::get(&G::BLD)) add_once(b->xpos_reset_prts, this);
}

void xpos_prts::onDisable() {
    if (road_builder* b = G::get(&G::BLD)) remove_all(b->xpos_reset_prts, this);
}

void xpos_prts::onDestroy() { onDisable(); }

void xpos_prts::Xoffset() {
    if (road_builder* b = G::get(&G::BLD)) shift_particles(particleLauncher.get(), b->xoffset_max);
}

void xpos_prts::shift_particles(eng::ParticleSystem* ps, float dx) {
    if (!ps || ps->particleCount() == 0 || ps->simulationSpace != eng::SimulationSpace::World) return;
    // The sign turns a positive dx into a move towards lower x: with dx 1000, a particle at 1012
    // ends at 12.
    ps->moveParticlesAlongX(-dx);
}

ENG_KIND(xpos_reset)
ENG_KIND(xpos_prts)
