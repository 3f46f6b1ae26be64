#include "game/world/dev_fly_camera.h"

#include "engine/content/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/world/road_builder.h"
#include "game/world/theme_controller.h"

void dev_fly_camera::drive_road_trip() {
    theme_controller* TC = G::get(&G::THEME);
    event_controller* EVENT = G::get(&G::EVENT);
    if (!TC || (EVENT && EVENT->current)) return;
    // The ride starts as an event would start it: the current road set again (mirroring, water).
    if (!started_) {
        started_ = true;
        // The fly-through rides the camera alone: the road builder follows the hero while he
        // exists, so he leaves the road.
        if (player* pl = G::get(&G::PL)) pl->destroy_hero();
        TC->change_road(TC->cur_road);
        TC->set_water(true);
    }
    // Each section end moves on to the next road by itself (the event controller's free ride).
    // The tunnel top reacts to the hero passing it; with no hero the fly-through does what it
    // would: the water switched 3 past the top, the top hidden 5 past it (so the next tunnel
    // can come).
    road_builder* B = G::get(&G::BLD);
    eng::GameObject* top = B ? B->tonnel_top_holderGO.get() : nullptr;
    if (top && top->activeInHierarchy()) {
        const float top_x = top->transform()->position().x;
        if (top_x < x_ - 3 && !water_switched_) TC->set_water(true);
        water_switched_ = top_x < x_ - 3;
        if (top_x < x_ - 5) top->setActive(false);
    } else {
        water_switched_ = false;
    }
    if (atmosphere_every > 0 && TC->ATM_all) {
        if (!shuffled_) TC->ATM_all->Shuffle();
        shuffled_ = true;
        atm_clock_ += eng::Time::deltaTime();
        if (atm_clock_ >= atmosphere_every) {
            atm_clock_ = 0;
            if (theme_atmosphere* a = TC->ATM_all->get_atm()) TC->set_atmosphere(a, 0.2f);
        }
    }
}

void dev_fly_camera::lateUpdate() {
    G* g = G::AME;
    road_builder* B = G::get(&G::BLD);
    if (!B || B->spline_points.empty()) return;
    drive_road_trip();
    // It moves its own object when that carries the camera, else the hub's camera rig (or the
    // main camera), so it can also be dropped onto any object from code.
    eng::Transform* t = transform();
    const eng::Camera* cam = gameObject()->getComponentInChildren<eng::Camera>();
    if (!cam) {
        if (eng::Transform* rig = G::get(&G::camT)) t = rig;
        else if (eng::Camera* main = eng::Camera::main()) t = main->transform();
        cam = t->gameObject()->getComponentInChildren<eng::Camera>();
    }
    const eng::Transform* camTR = cam ? cam->transform() : t;
    const float dt = eng::Time::deltaTime();
    if (!placed_) x_ = camTR->position().x;
    float x = x_ + speed * dt;
    // Never fly past the road that exists (nor start behind its beginning).
    x = eng::math::clamp(x, B->spline_points.front().x, B->spline_points.back().x);
    const eng::Vec3 on_road = g->line_pos(x);
    const float target_y = on_road.y + height;
    y_ = placed_ ? eng::math::lerp(y_, target_y, smooth * dt) : target_y;
    placed_ = true;
    x_ = x;
    const eng::Vec3 eye{x, y_, on_road.z};
    const eng::Vec3 ahead = g->line_pos(x + look_ahead);
    const eng::Vec3 dir = eng::Vec3{ahead.x, ahead.y + height * 0.5f, ahead.z} - eye;
    if (!eng::Quat::canLookAlong(dir)) return;
    // The camera may sit on a child with its own turn and offset: the object is placed so that
    // the camera itself ends up at the eye, looking ahead.
    const eng::Quat rel = t->rotation().inverse() * camTR->rotation();
    const eng::Vec3 offset = t->rotation().inverse() * (camTR->position() - t->position());
    const eng::Quat rot = eng::Quat::lookRotation(dir) * rel.inverse();
    t->setRotation(rot);
    t->setPosition(eye - rot * offset);
}

ENG_KIND(dev_fly_camera)
