#include "game/world/tonnel_spot_controller.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "game/core/G.h"
#include "engine/render/Camera.h"
#include "game/world/road_builder.h"
#include "game/world/theme_controller.h"

void tonnel_spot_controller::set_pos() {
    gameObject()->setActive(true);
    if (G::AME && G::AME->BLD) spot_pos = G::AME->BLD->road_pos + eng::Vec3{5, 2, 0};
}

void tonnel_spot_controller::update() {
    G* g = G::AME;
    eng::Camera* c = g ? g->cam.get() : nullptr;
    if (!c || c->transform()->position().x - spot_pos.x < 5) return;
    gameObject()->setActive(false);
    if (g->THEME) g->THEME->set_PS();
}

void tonnel_spot_controller::xpos_off() {
    if (G::AME && G::AME->BLD) spot_pos.x -= G::AME->BLD->xoffset_max;
}

ENG_KIND(tonnel_spot_controller)
