#include "game/world/coin.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/arcade.h"
#include "game/story/fin_roadtrip.h"
#include "game/tasks/g_event.h"
#include "game/world/road_builder.h"
#include "game/world/traffic_truck.h"

namespace {
constexpr float kPickUpDistance = 1.0f;
constexpr float kSpinDegreesPerSecond = 150.0f;
constexpr float kBobHeight = 0.1f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// A free coin this far behind the hero is out of his reach and out of the ride camera's sight.
constexpr float kLeftBehind = 60.0f;
}  // namespace

void coin::awake() {
    if (!GO) GO = gameObject();
    if (!TR) TR = transform();
}

eng::Vec3 coin::rest_position() const {
    const eng::Transform* carrier = parentTR.get();
    return carrier ? carrier->transformPoint(pos) : pos;
}

eng::Transform* coin::placed() const {
    eng::Transform* t = TR.get();
    return t ? t : transform();
}

eng::GameObject* coin::show(eng::Vec3 V3, eng::Transform* use_parentTR) {
    settle();  // a coin taken again keeps the turn it had
    pos = V3;
    parentTR = use_parentTR;
    road_builder* B = G::get(&G::BLD);
    if (B) ++B->coin_order;
    posx = 20.0f * static_cast<float>(B ? B->coin_order : 0);
    eng::Transform* t = placed();
    t->setPosition(rest_position());
    gameObject()->setActive(true);
    return gameObject();
}

void coin::Xoffset() {
    road_builder* B = G::get(&G::BLD);
    if (!parentTR && B) {
        settle();  // placed from the rest position it had
        pos.x -= B->xoffset_max;
    }
}

void coin::sent_dont_collect_event() {
    arcade* A = G::get(&G::ARCADE);
    if (A && dont_collect_event) A->challenge_event(dont_collect_event);
}

void coin::lateUpdate() {
    G* g = G::AME;
    player* PL = G::get(&G::PL);
    biker* hero = PL ? PL->bikerS.get() : nullptr;
    if (!g || !hero) return;
    eng::Transform* t = placed();

    const eng::Vec3 h = hero->transform()->position();
    // Far behind the hero nobody sees the coin turn: only its angle goes on (so that it is placed
    // as if it had turned all along when it is wanted again) and the pick-up test cannot hold.
    const bool left_behind = !parentTR && pos.x < h.x - kLeftBehind;
    if (!left_behind) settle();  // the pick-up reads the placement of the last turn
    const eng::Vec3 c = left_behind ? eng::Vec3{} : t->position();
    const bool collected = !left_behind && (h - c).length() < kPickUpDistance;
    if (collected) {
        g->add_effect("take_coin", {h.x + 0.5f, (h.y + c.y) / 2 + 0.5f, (h.z + c.z) / 2}, 1);
        if (audio* A = G::get(&G::AUDIO)) A->play("coin_collect", c);
        if (fin_roadtrip* F = G::get(&G::FINRT)) F->add_statline_collected_gold(1);
        if (arcade* AR = G::get(&G::ARCADE)) AR->challenge_event("ch_collect_coins");
        road_builder* B = G::get(&G::BLD);
        traffic_truck* truck = B ? B->truck.get() : nullptr;
        if (truck && truck->gameObject()->activeInHierarchy()) {
            auto& list = truck->coins;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == gameObject(); });
            if (it != list.end()) list.erase(it);
        }
    }

    // The coin turns also in the frame it is collected; it hides after its pick-up step.
    // fmod gives back a value already in [0, 360) unchanged; only a turn past it needs the call.
    const float turned = posx + eng::Time::deltaTime() * kSpinDegreesPerSecond;
    posx = turned >= 0.0f && turned < 360.0f ? turned : std::fmod(turned, 360.0f);
    if (posx < 0) posx += 360.0f;
    if (left_behind) unplaced_ = true;
    else place_turned();

    if (collected) gameObject()->setActive(false);
}

void coin::place_turned() {
    eng::Transform* t = placed();
    t->setEulerAngles({-90, posx, 0});
    t->setPosition(rest_position() + eng::Vec3{0, kBobHeight * std::sin(2 * posx * kDegToRad), 0});
    unplaced_ = false;
}

void coin::settle() {
    if (unplaced_) place_turned();
}

// A hidden coin keeps the placement of its last turn.
void coin::onDisable() { settle(); }

ENG_KIND(coin)
