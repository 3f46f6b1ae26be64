#include "game/enemies/bomb.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/effects.h"
#include "game/player/player.h"

void bomb::onEnable() {
    flying = false;
    veloc = {};
    if (player* pl = G::get(&G::PL)) player::add_once(pl->bombs, this);
}

void bomb::onDisable() {
    if (player* pl = G::get(&G::PL)) player::remove(pl->bombs, this);
}

void bomb::update() {
    // In the hand until the throw takes it out of the rider's hierarchy.
    if (transform()->parent() && !flying) return;
    const float dt = eng::Time::deltaTime();
    if (!flying) {
        flying = true;
        veloc = throw_veloc;
    }
    veloc.y -= 9.81f * dt;
    eng::Vec3 p = transform()->position() + veloc * dt;
    transform()->setPosition(p);
    G* g = G::AME;
    const float ground = g ? g->line_pos(p.x).y : 0.0f;
    if (p.y > ground) return;
    eng::Log::info("bomb: bursts on the road");
    if (effects* ef = G::get(&G::EF)) ef->bang(p.x, ground, p.z, range, 0, "hero_bomb");
    if (g) g->add_effect("bang", p, 1);
    gameObject()->setActive(false);
}

ENG_KIND(bomb)
