#include "game/world/xpos_reset.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/G.h"
#include "game/world/road_builder.h"

namespace {

template <class T> void add_once(std::vector<eng::Ref<T>>& list, T* item) {
    for (auto& r : list)
        if (r.get() == item) return;
    list.emplace_back(item);
}

template <class T> void remove_all(std::vector<eng::Ref<T>>& list, T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const eng::Ref<T>& r) { return !r || r.get() == item; }), list.end());
}

}  // namespace

void xpos_reset::start() { TR = transform(); }

void xpos_reset::onEnable() {
    if (!TR) TR = transform();
    if (road_builder* b = G::get(&G::BLD)) add_once(b->xpos_reset_transforms, this);
}

void xpos_reset::onDisable() {
    if (road_builder* b = G::get(&G::BLD)) remove_all(b->xpos_reset_transforms, this);
}

void xpos_prts::onEnable() {
    if (road_builder* b = G::get(&G::BLD)) add_once(b->xpos_reset_prts, this);
}

void xpos_prts::onDisable() {
    if (road_builder* b = G::get(&G::BLD)) remove_all(b->xpos_reset_prts, this);
}

void xpos_prts::Xoffset() {
    eng::ParticleSystem* ps = particleLauncher.get();
    road_builder* b = G::get(&G::BLD);
    if (!ps || !b) return;
    std::vector<eng::Particle> live;
    ps->getParticles(live);
    for (auto& p : live) p.position.x -= b->xoffset_max;
    ps->setParticles(live);
}

ENG_KIND(xpos_reset)
ENG_KIND(xpos_prts)
