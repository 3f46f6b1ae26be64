// The hub's shared particle effects (one system per effect name, fired where needed) and its
// template objects, both found by object name (first match wins, empty entries skipped).
#include "engine/particles/ParticleSystem.h"
#include "game/core/G.h"

void G::start_effects() {
    if (effects_root)
        for (eng::Transform* child : effects_root->children())
            if (auto* ps = child->gameObject()->getComponent<eng::ParticleSystem>()) effects.push_back(ps);
    // Effects emit only the particles asked for by add_effect.
    for (const auto& e : effects)
        if (e) e->emission.enabled = false;
}

eng::ParticleSystem* G::get_effect(std::string_view name) {
    for (const auto& e : effects)
        if (e && e->gameObject()->name == name) return e.get();
    return nullptr;
}

void G::add_effect(std::string_view name, int count) {
    if (eng::ParticleSystem* e = get_effect(name)) e->emit(count);
}

void G::add_effect(std::string_view name, eng::Vec3 pos, int count) {
    if (eng::ParticleSystem* e = get_effect(name)) {
        e->transform()->setPosition(pos);
        e->emit(count);
    }
}

void G::add_effect(std::string_view name, eng::Vec3 pos_from, eng::Vec3 pos_to, int count) {
    if (eng::ParticleSystem* e = get_effect(name)) {
        e->transform()->setPosition(pos_from);
        e->transform()->lookAt(pos_to);
        e->emit(count);
    }
}

void G::clear_effects() {
    for (const auto& e : effects)
        if (e) e->clear();
}

eng::GameObject* G::get_prefab(const std::string& name) {
    for (const auto& p : prefabs)
        if (p && p->name == name) return p.get();
    return nullptr;
}
