/*
 * Moves a stage actor to its place, turns it to its side and carries it off again. The cut-scene
 * steps set the sides and the target POS, and update() eases the transform towards them frame by
 * frame in unscaled time. hide_this only takes the actor off the side lists and makes hide_phase
 * positive; from then on update() pushes POS outwards and, past 1, takes the actor off obj_all and
 * destroys the object. An actor with neither side leaves without moving.
 */
#include "game/screens/cutscene/nui_cutscene_obj.h"

#include <algorithm>

#include "engine/content/Registration.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "game/core/G.h"
#include "game/screens/nui_special_place_cutscene.h"

namespace {

using actor_list = std::vector<eng::Ref<nui_cutscene_obj>>;

void take_off(actor_list& list, const nui_cutscene_obj* actor) {
    list.erase(std::remove_if(list.begin(), list.end(), [actor](const eng::Ref<nui_cutscene_obj>& r) { return r.get() == actor; }),
               list.end());
}

}  // namespace

void nui_cutscene_obj::hide_this() {
    if (nui_special_place_cutscene* player = G::get(&G::NUIplacecutscene)) {
        take_off(player->obj_horizontal, this);
        take_off(player->obj_vertical, this);
    }
    eng::GameObject* go = gameObject();
    if (go->activeSelf()) {
        // Any value above 0 makes update() run the exit, so a small one starts it from the
        // beginning.
        hide_phase = 0.01f;
        return;
    }
    // A switched-off actor would never run its leave: it reappears half-way out and goes within a
    // frame or two.
    hide_phase = 0.99f;
    POS += eng::Vec3(0, static_cast<float>(y_side) * 5, static_cast<float>(x_side) * 5);
    transform()->setLocalPosition(POS);
    go->setActive(true);
}

void nui_cutscene_obj::clone_from(const nui_cutscene_obj* NCO) {
    TR = transform();
    // With no actor to copy from, only the transform reference is set.
    if (!NCO) return;
    x_side = NCO->x_side;
    y_side = NCO->y_side;
    hide_phase = NCO->hide_phase;
    ang = NCO->ang;
    ang_go = NCO->ang_go;
    POS = NCO->POS;
    gameObject()->name = NCO->gameObject()->name;
    const eng::Transform* from = NCO->transform();
    eng::Transform* to = transform();
    // Position and angles are taken in world space, the scale relative to the parent.
    to->setPosition(from->position());
    to->setEulerAngles(from->eulerAngles());
    to->setLocalScale(from->localScale());
}

void nui_cutscene_obj::update() {
    const float dt = G::AME ? G::AME->unscaledDeltaTime() : 0.0f;
    eng::Transform* t = transform();
    if (x_side != 0) {
        // Two chained eases soften the start of the turn. On the right with dt = 0.02, ang goes
        // from 90 to 82 in the first frame, while the displayed yaw only reaches 88.4.
        ang = eng::math::lerp(ang, static_cast<float>(x_side) * 50, dt * 10);
        ang_go = eng::math::lerp(ang_go, ang, dt * 10);
        t->setLocalEulerAngles({0, ang_go, 0});
        t->setLocalPosition(eng::Vec3::lerp(t->localPosition(), POS, dt * 10));
    }
    if (y_side != 0) t->setLocalPosition(eng::Vec3::lerp(t->localPosition(), POS, dt * 10));
    if (hide_phase <= 0) return;

    // Leaving: sideways for a side actor, up or down for a top or bottom one, ever faster.
    hide_phase += dt * 3;
    POS += eng::Vec3(0, hide_phase * static_cast<float>(y_side), hide_phase * static_cast<float>(x_side)) * 0.5f;
    t->setLocalPosition(POS);
    if (hide_phase <= 1) return;
    // Taken off the list before the object is destroyed, so the player's list keeps no entry for
    // it.
    if (nui_special_place_cutscene* player = G::get(&G::NUIplacecutscene)) take_off(player->obj_all, this);
    if (eng::World* w = world()) w->destroy(gameObject());
}

ENG_KIND(nui_cutscene_obj)
