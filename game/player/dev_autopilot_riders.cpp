#include "game/player/dev_autopilot_riders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content/Content.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/ui/nui.h"

void dev_autopilot_riders::update() {
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    bike* hero_bike = hero ? hero->BIKE.get() : nullptr;
    if (!hero_bike) return;
    const float dt = eng::Time::deltaTime();
    if (hero_too) {
        // Switched on again after a back-to-bike (the ride reset clears it); only while seated.
        const bool seated = hero_bike->bike_RB && hero_bike->bike_RB->isKinematic();
        if (seated && !hero_bike->autopilot) hero_bike->start_autopilot();
        // A held steering key moves the lane he follows (Left/A to the left, Right/D to the
        // right), so a developer can still take him where he is wanted; the road's z grows to
        // the hero's left.
        const int steer = (eng::Input::getKey(eng::Key::Left) || eng::Input::getKey(eng::Key::A) ? 1 : 0) -
                          (eng::Input::getKey(eng::Key::Right) || eng::Input::getKey(eng::Key::D) ? 1 : 0);
        if (steer != 0 && hero_bike->autopilot) {
            hero_bike->autopilot_z_offset = std::clamp(hero_bike->autopilot_z_offset + steer * 3 * dt, -3.5f, 3.5f);
            hero_bike->autopilot_reqest_z_offset = 1;  // no drawn lane change while steered
        }
        // A knocked-off hero takes the back-to-bike offer by himself once it has been shown a while.
        nui* ui = G::get(&G::NUI);
        const bool offered = ui && (ui->cur_group == "back_to_bike" || ui->cur_group == "back_to_bike_ads");
        // The offer's wait runs in real time: the world stands still while the hero lies.
        hero_offer_for_ = offered && !seated ? hero_offer_for_ + eng::Time::unscaledDeltaTime() : 0;
        if (hero_offer_for_ > crashed_wait) {
            hero_offer_for_ = 0;
            pl->btn_back_to_bike();
            return;
        }
    }
    if (!hero_bike->start_ride) return;  // the company sets off with the hero
    const float hero_x = hero_bike->transform()->position().x;
    if (!brought_) {
        bring_riders(hero_x);
        return;
    }
    for (size_t i = 0; i < company_.size(); ++i) {
        company& c = company_[i];
        biker* r = c.rider.get();
        bike* b = r ? r->BIKE.get() : nullptr;
        if (!b) continue;  // seated on the frame after the rider starts
        if (!c.started) {
            put_beside_hero(c, static_cast<int>(i), hero_x);
            continue;
        }
        const bool crashed = b->bike_RB && !b->bike_RB->isKinematic();
        c.crashed_for = crashed ? c.crashed_for + dt : 0;
        const float x = b->transform()->position().x;
        if (c.crashed_for > crashed_wait || std::fabs(x - hero_x) > far_from_hero) {
            put_beside_hero(c, static_cast<int>(i), hero_x);
            continue;
        }
        if (b->autopilot_z_offset != c.lane) {
            if (log_lanes) {
                char line[160];
                std::snprintf(line, sizeof line, "autopilot: %s changes lane %.2f -> %.2f at x %.1f, z %.2f (hero x %.1f, z %.2f)",
                              r->gameObject()->name.c_str(), c.lane, b->autopilot_z_offset, x, b->transform()->position().z,
                              hero_x, hero_bike->transform()->position().z);
                eng::Log::info(line);
            }
            c.lane = b->autopilot_z_offset;
        }
    }
}

void dev_autopilot_riders::bring_riders(float hero_x) {
    brought_ = true;
    eng::World* w = world();
    if (!w || !w->content() || riders.empty() || models.empty()) return;
    company_.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        eng::GameObject* rider_t = w->content()->findTemplate(riders[static_cast<size_t>(i) % riders.size()]);
        eng::GameObject* model_t = w->content()->findTemplate(models[static_cast<size_t>(i) % models.size()]);
        if (!rider_t || !model_t) {
            eng::Log::warning("autopilot riders: no template \"" + riders[static_cast<size_t>(i) % riders.size()] + "\" or \"" +
                              models[static_cast<size_t>(i) % models.size()] + "\"");
            return;
        }
        eng::GameObject* copy = w->instantiate(rider_t);
        copy->name += "_" + std::to_string(i + 1);
        G* g = G::AME;
        const float x = hero_x + spacing * static_cast<float>(i + 1);
        copy->transform()->setPosition(g ? g->line_pos(x) : eng::Vec3{x, 0, 0});
        biker* r = copy->getComponent<biker>();
        if (!r) continue;
        r->BIKE_prefab = model_t;
        company_.push_back(company{eng::Ref<biker>(r)});
    }
}

void dev_autopilot_riders::put_beside_hero(company& c, int i, float hero_x) {
    biker* r = c.rider.get();
    bike* b = r->BIKE.get();
    const float x = hero_x + spacing * static_cast<float>(i + 1);
    r->transform()->setPosition(eng::Vec3{x, r->transform()->position().y, r->transform()->position().z});
    b->restart();  // back on the centre line at x, seated, kinematic
    b->start_autopilot(false, true);
    c.lane = b->autopilot_z_offset;
    c.crashed_for = 0;
    if (!c.started && log_lanes) {
        char line[120];
        std::snprintf(line, sizeof line, "autopilot: %s rides beside the hero in lane %.2f at x %.1f", r->gameObject()->name.c_str(),
                      c.lane, x);
        eng::Log::info(line);
    }
    c.started = true;
}

ENG_KIND(dev_autopilot_riders)
