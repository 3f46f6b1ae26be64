#include "game/enemies/bomb.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/effects.h"
#include "game/player/player.h"

// A plain arc until the bombs' own flight lands: thrown ahead, it bursts where it meets the road.
void bomb::onEnable() {
    b_timer = 2;
    if (player* pl = G::get(&G::PL)) player::add_once(pl->bombs, this);
}

void bomb::onDisable() {
    ene = false;
    if (player* pl = G::get(&G::PL)) player::remove(pl->bombs, this);
}

void bomb::update() {
    if (transform()->parent()) return;
    const float dt = eng::Time::deltaTime();
    if (b_timer == 2 && VEL == eng::Vec3{}) VEL = {25, 3, 0};
    b_timer -= dt;
    VEL.y -= 9.81f * dt;
    eng::Vec3 p = transform()->position() + VEL * dt;
    transform()->setPosition(p);
    G* g = G::AME;
    const float ground = g ? g->line_pos(p.x).y : 0.0f;
    if (p.y > ground) return;
    bang();
}

void bomb::bang() {
    const eng::Vec3 p = transform()->position();
    if (effects* ef = G::get(&G::EF)) ef->bang(p.x, p.y, p.z, "bomb");
    gameObject()->setActive(false);
}

bool bomb::ene_collide() { return false; }

void bomb::offset_xpos() {}

ENG_KIND(bomb)
