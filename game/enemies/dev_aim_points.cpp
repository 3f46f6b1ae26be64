#include "game/enemies/dev_aim_points.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/enemies/aim_point.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/obj.h"

void dev_aim_points::update() {
    player* pl = G::get(&G::PL);
    biker* H = pl ? pl->bikerS.get() : nullptr;
    bike* B = H ? H->BIKE.get() : nullptr;
    const bool riding = B && B->bike_RB && B->bike_RB->isKinematic() && B->OBJ && B->OBJ->veloc.x > 5;
    if (!riding || H->aimpoint || H->try2capture) {
        timer = 0;
        return;
    }
    timer += eng::Time::deltaTime();
    if (timer < interval) return;
    timer = 0;
    aim_point* ap = kind == "bomb_aiming" ? pl->bomb_aim_point.get()
                    : kind == "jump_aiming" ? pl->jump_aim_point.get()
                                            : pl->gun_aim_point.get();
    if (!ap) return;
    eng::Log::info("dev_aim_points: " + kind + " ahead of the hero");
    ap->gameObject()->setActive(true);
}

ENG_KIND(dev_aim_points)
