#include "game/world/tonnel_spot_controller.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "game/core/G.h"
#include "engine/render/Camera.h"
#include "game/world/road_builder.h"
#include "game/world/theme_controller.h"

void tonnel_spot_controller::set_pos() {
    gameObject()->setActive(true);
    if (road_builder* B = G::get(&G::BLD)) spot_pos = B->road_pos + eng::Vec3{5, 2, 0};
}

void tonnel_spot_controller::update() {
    eng::Camera* c = G::get(&G::cam);
    if (!c || c->transform()->position().x - spot_pos.x < 5) return;
    gameObject()->setActive(false);
    if (theme_controller* TC = G::get(&G::THEME)) TC->set_PS();
}

void tonnel_spot_controller::xpos_off() {
    if (road_builder* B = G::get(&G::BLD)) spot_pos.x -= B->xoffset_max;
}

ENG_KIND(tonnel_spot_controller)
