#include "game/world/coin.h"

#include "engine/content/Registration.h"
#include "game/core/G.h"
#include "game/world/road_builder.h"

void coin::awake() {
    if (!GO) GO = gameObject();
    if (!TR) TR = transform();
}

eng::GameObject* coin::show(eng::Vec3 V3, eng::Transform* TR_) {
    pos = V3;
    parentTR = TR_;
    road_builder* B = G::get(&G::BLD);
    if (B) ++B->coin_order;
    posx = 20.0f * static_cast<float>(B ? B->coin_order : 0);
    eng::Transform* t = TR ? TR.get() : transform();
    t->setPosition(TR_ ? TR_->transformPoint(V3) : V3);
    gameObject()->setActive(true);
    return gameObject();
}

void coin::Xoffset() {
    if (road_builder* B = G::get(&G::BLD); B && !parentTR) pos.x -= B->xoffset_max;
}

ENG_KIND(coin)
