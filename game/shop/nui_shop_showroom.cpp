// The showroom: a shop visit (start and end), opening a sub-shop, replacing the rider, bike and
// gun models, and the per-frame camera easing, model placement, drag turning, pop-in and the
// gun-arm tilt.
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_shop_selector.h"
#include "game/shop/shop_unavailable_shader.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/story/s_main.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/world/road_builder.h"

namespace {

constexpr float kEase = 12.5f;     // fraction of the way per second for every eased value
constexpr float kTiltEase = 10.0f; // the arm tilt eases a little slower
const eng::Vec3 kBikeRest{0, -50, 0};
const eng::Vec3 kRiderRest{0, -65, 0};

void set_interactable(eng::Transform* btn, bool on) {
    if (!btn) return;
    if (eng::Button* b = btn->gameObject()->getComponent<eng::Button>()) b->interactable = on;
}

// The tab marker goes where the tab is. Both are laid out by anchors (the layout would undo a
// plain move), so the marker takes the tab's anchors and anchored place.
void place_navi(eng::Transform* marker, eng::Transform* tab) {
    auto* m = marker->gameObject()->getComponent<eng::RectTransform>();
    auto* t = tab->gameObject()->getComponent<eng::RectTransform>();
    if (!m || !t) {
        marker->setPosition(tab->position());
        // Without anchors on both sides there is no layout to respect, so the plain position will
        // do.
        return;
    }
    m->anchorMin = t->anchorMin;
    m->anchorMax = t->anchorMax;
    m->anchoredPosition = t->anchoredPosition;
}

// Turns the model about its own up axis while it is the one the drag turns; otherwise eases it
// back to its rest pose.
void turn_or_rest(eng::GameObject* model, bool turning, float degrees, eng::Vec3 rest, float dt) {
    if (!model) return;
    eng::Transform* t = model->transform();
    if (turning) t->rotate({0, degrees, 0});
    else t->setRotation(eng::Quat::lerp(t->rotation(), eng::Quat::euler(rest), dt * kEase));
}

// The pop-in phase falls from 1 to 0 over a quarter second; the scale follows the two curves.
void pop_in(eng::GameObject* model, float& phase, float dt, const eng::AnimationCurve& xz,
            const eng::AnimationCurve& y, float y_factor, float factor) {
    if (phase <= 0) return;
    // The frame that reaches 0 still sets the scale, so the model ends at 1 plus the curves'
    // values at 0; later frames leave it alone.
    phase = eng::math::clamp01(phase - 4 * dt);
    if (!model) return;
    // For a curve value of 0.2, the gun's factor of 1.5 gives a scale of 1.3, while the rider's
    // y_factor of 0.5 gives 1.1 in height.
    const float a = xz.evaluate(phase) * factor;
    const float b = y.evaluate(phase) * y_factor * factor;
    model->transform()->setLocalScale({1 + a, 1 + b, 1 + a});
}

}  // namespace

void nui_shop::ManualStart() {
    add_shop_unavailable_shader();
    // The inspector is a screen of its own; the shop takes the scene's one when none is set.
    if (!SUBSHOP_ITEM_INSPECTOR) SUBSHOP_ITEM_INSPECTOR = gameObject()->world()->findComponent<nui_subshop_item_inspector>(true);
    for (_subshop& s : subshop)
        for (auto& t : s.paint_txt)
            if (t) t->color = s.COLOR;
}

// ---- A visit ---------------------------------------------------------------------------------------

void nui_shop::start_shop() {
    player* pl = G::get(&G::PL);
    message* msg = G::get(&G::MESSAGE);
    road_builder* bld = G::get(&G::BLD);
    if (pl) pl->reload_hero();
    // Opening the first sub-shop hides the message window; a message that was up comes back.
    message_window* shown_preset = msg && msg->GO && msg->GO->activeSelf() ? msg->current : nullptr;
    if (bld) {
        bld->set_shadows("shop");
        bld->special_build_scheme = "shop";
    }
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    if (pl) {
        pl->reset_game("start_shop");
        // Read again, since the rider fetched before reset_game may no longer be the current one.
        hero = pl->bikerS.get();
        if (hero) {
            // The hero and his bike are hidden for the visit, as the showroom displays copies of
            // its own; the bike's position is still read further down.
            hero->gameObject()->setActive(false);
            if (hero->BIKE) hero->BIKE->gameObject()->setActive(false);
        }
    }
    // Both resting places must be set before the reloads below, which put the new models there.
    // From a line position of 0, 0, 0 the bike stands at z 0.75 and the rider at x -0.5, z 0.8.
    bikepos = (G::AME ? G::AME->line_pos(0) : eng::Vec3{}) + eng::Vec3{0, 0, 0.75f};
    bikerpos = bikepos + eng::Vec3{-0.5f, 0, 0.05f};

    game_state* gs = G::get(&G::GSTATE);
    if (gs) {
        reload_shop_biker(gs->cur_biker.get());
        reload_shop_bike(gs->cur_bike.get());
        // With no earlier gun to take a parent from, the first gun of a visit starts without one;
        // set_gun_parent attaches it to the rider.
        reload_shop_gun(gs->cur_gun.get());
    }
    if (pl) pl->set_camera_mode("shop");
    if (G::AME && G::AME->camT && shop_bike)
        G::AME->camT->setPosition(shop_bike->transform()->position() - eng::Vec3{0.085f, 0, 0.25f});

    const eng::Vec3 hero_bike = hero && hero->BIKE ? hero->BIKE->transform()->position() : bikepos;
    if (pool_controller* pool = G::get(&G::POOL)) {
        const s_main* story = G::get(&G::STORY);
        if (story && story->get_cur_shop_upgrade_enable())
            if (eng::GameObject* truck = pool->get("service_truck")) {
                // Switched off, moved, then switched on, so that whatever reacts to the activation
                // finds the new place already set.
                truck->setActive(false);
                truck->transform()->setPosition(hero_bike + eng::Vec3{2, 0, -2.15f});
                truck->setActive(true);
            }
        if (eng::GameObject* back = pool->get("shop_background")) {
            back->setActive(false);
            // Only height and depth follow the bike; x stays 0 whatever lane the bike stands in.
            back->transform()->setPosition({0, hero_bike.y, hero_bike.z});
            back->setActive(true);
        }
    }

    start_subshop(first_subshop);

    if (eng::Camera* c = G::get(&G::cam)) {
        // The easing starts from the camera's present pose, not from values left by the last
        // visit, so the view glides without a jump.
        slowpos = c->transform()->localPosition();
        sloweul = c->transform()->localEulerAngles();
        slowfov = c->field_of_view;
    }
    // Offsets and drag speed from an earlier visit would otherwise shift or turn the fresh models.
    bike_xoffset = biker_xoffset = rotator_old_pos = rotator_cof = 0;

    if (!request_on_start.empty()) {
        // Copied before the member is cleared, so the request counts for one visit and the name is
        // still there to pass on. It comes after the first sub-shop has opened, so the requested
        // item has the last word.
        const std::string requested = request_on_start;
        request_on_start.clear();
        show_item_by_name(requested);
    }
    if (shown_preset && msg) msg->show(shown_preset);
    if (nui* ui = G::get(&G::NUI)) ui->add_group("subshop_navigator");
}

void nui_shop::end_shop() {
    eng::Log::info("end_shop");
    if (road_builder* bld = G::get(&G::BLD)) bld->special_build_scheme.clear();
    preracing_mode = false;
    if (preracing_btn) preracing_btn->setActive(false);  // it shows only with the mode

    player* pl = G::get(&G::PL);
    game_state* gs = G::get(&G::GSTATE);
    if (pl && gs) {
        const biker* hero = pl->bikerS.get();
        // A missing object counts as an empty name, so a rider without a gun equals a state
        // without a gun, while a gun on one side alone is a difference.
        auto differs = [](const eng::Ref<eng::GameObject>& tpl, const eng::GameObject* obj) {
            return (tpl ? tpl->name : std::string()) != (obj ? obj->name : std::string());
        };
        // The hero is built anew only if the visit changed the rider, bike or gun, or if there is
        // no hero at all.
        const bool changed = !hero || differs(gs->cur_biker, hero->gameObject()) ||
                             differs(gs->cur_bike, hero->BIKE ? hero->BIKE->gameObject() : nullptr) ||
                             differs(gs->cur_gun, hero->gun.get());
        if (changed) pl->reload_hero();  // destroys bike, rider and gun, loads and starts the new hero
    }

    eng::World* w = gameObject()->world();
    for (eng::Ref<eng::GameObject>* model : {&shop_bike, &shop_biker, &shop_gun}) {
        // With all three models cleared, update and lateUpdate return at once until the next
        // visit.
        if (*model) w->destroy(model->get());
        *model = nullptr;
    }
    // Unloading unused assets and collecting garbage have nothing to do here: assets stay loaded.

    if (pl) {
        // Done whether or not the hero was reloaded, so a hero who kept his bike also gets his
        // maximum life and the bike's property levels refreshed. The rider is fetched anew below
        // because reload_hero may have replaced him.
        pl->recalculate_hero_max_life();
        if (biker* hero = pl->bikerS.get())
            if (hero->BIKE)
                if (properties* p = hero->BIKE->gameObject()->getComponent<properties>()) p->load_all_props();
    }
    if (message* msg = G::get(&G::MESSAGE))
        if (msg->GO) msg->GO->setActive(false);
}

void nui_shop::start_subshop(const std::string& name) {
    // Has to come before the switch: locked models left on show in the old sub-shop go back to the
    // current rider, bike and gun.
    check_cur_oppened();
    message* msg = G::get(&G::MESSAGE);
    if (msg && msg->GO) msg->GO->setActive(false);

    nui* ui = G::get(&G::NUI);
    // The first pass closes the other sub-shops and frees their tabs, so their screen groups are
    // gone before the second pass adds the new one.
    for (_subshop& s : subshop) {
        if (s.name != name) {
            if (ui) ui->remove_group(s.name);
            set_interactable(s.BTN_TR.get(), true);
        } else if (navi_selector && s.BTN_TR) {
            place_navi(navi_selector.get(), s.BTN_TR.get());
        }
    }
    for (_subshop& s : subshop) {
        if (s.name != name) continue;
        if (ui) ui->add_group(s.name);
        // The open sub-shop's tab cannot be pressed again; the first pass of a later switch frees
        // it.
        set_interactable(s.BTN_TR.get(), false);
        if (unavailable_mat) unavailable_mat->setColor("_TintColor", s.COLOR);
        // Fires before cur_subshop changes, so listeners that read it still see the previous
        // sub-shop.
        s.updateEV.invoke();
        // Points into the vector, so subshop must not grow or shrink while this pointer is in use.
        // A name that matches no sub-shop leaves the old pointer in place.
        cur_subshop = &s;
        break;
    }

    rotator_lerp_y = 0;
    // This call and the wheel's reload both work from cur_subshop, so they must follow the loop
    // that sets it.
    update_cur_subshop();
    if (SELECTOR) SELECTOR->Reload();
    if (player* pl = G::get(&G::PL)) pl->update_pl_state_controller();
    if (preracing_btn) preracing_btn->setActive(preracing_mode && cur_subshop_name() != "subshop_perks");
}

// ---- Models ----------------------------------------------------------------------------------------

eng::GameObject* nui_shop::make_model(eng::GameObject* prefab) {
    eng::GameObject* copy = gameObject()->world()->instantiate(prefab);
    // The name ties the model to its item: item_by_name finds the item by it, so a copy with any
    // other name could not be looked up for a reload.
    copy->name = prefab->name;
    if (player* pl = G::get(&G::PL)) pl->disable_components_new_obj(copy, true);
    return copy;
}

void nui_shop::reload_shop_biker(eng::GameObject* prefab) {
    // A null template keeps the model that is already standing there.
    if (!prefab) return;
    eng::World* w = gameObject()->world();
    if (shop_gun) shop_gun->transform()->setParent(nullptr, true);  // the gun outlives the rider
    if (shop_biker) w->destroy(shop_biker.get());
    eng::GameObject* copy = make_model(prefab);
    shop_biker = copy;
    copy->transform()->setEulerAngles(kRiderRest);
    copy->transform()->setPosition(bikerpos);
    biker* b = copy->getComponent<biker>();
    // The rider's template may lack the aiming pose; it is added once, under its own name, so that
    // it can be played by that name.
    if (b && b->ANIM && aim && !b->ANIM->hasClip(aim->name)) b->ANIM->addClip(aim, aim->name);
    // Puts the gun that was detached above into the new rider's gun slot.
    if (shop_gun && b) set_gun_parent(b->gun_root.get());
    // Starts the pop-in, which update then plays down to 0.
    biker_scale = 1;
}

void nui_shop::reload_shop_bike(eng::GameObject* prefab) {
    if (!prefab) return;
    eng::World* w = gameObject()->world();
    if (shop_bike) w->destroy(shop_bike.get());
    eng::GameObject* copy = make_model(prefab);
    shop_bike = copy;
    copy->transform()->setEulerAngles(kBikeRest);
    copy->transform()->setPosition(bikepos);
    copy->setActive(true);
    bike_scale = 1;
}

void nui_shop::reload_shop_gun(eng::GameObject* prefab) {
    if (!prefab) return;
    eng::World* w = gameObject()->world();
    eng::Transform* parent = nullptr;
    if (shop_gun) {
        // Must be read before the old gun is destroyed; the new one takes over the same parent, be
        // it the gun slot or the aiming hand.
        parent = shop_gun->transform()->parent();
        w->destroy(shop_gun.get());
    }
    eng::GameObject* copy = make_model(prefab);  // hides the muzzle effect, its first child
    shop_gun = copy;
    // The muzzle effect would otherwise go on emitting in the showroom.
    if (eng::Transform* first = copy->transform()->child(0))
        if (auto* ps = first->gameObject()->getComponent<eng::ParticleSystem>()) ps->emission.enabled = false;
    copy->transform()->setParent(parent, true);
    gun_scale = 1;
}

// The model's name leads back to its item, whose template is then loaded afresh, pop-in included.
// No model, or no item of that name, leaves things as they are. The bike and gun versions work
// alike.
void nui_shop::reload_shop_biker() {
    if (!shop_biker) return;
    if (item* it = item_by_name(shop_biker->name)) reload_shop_biker(it->prefab.get());
}

void nui_shop::reload_shop_bike() {
    if (!shop_bike) return;
    if (item* it = item_by_name(shop_bike->name)) reload_shop_bike(it->prefab.get());
}

void nui_shop::reload_shop_gun() {
    if (!shop_gun) return;
    if (item* it = item_by_name(shop_gun->name)) reload_shop_gun(it->prefab.get());
}

// Rebuilds what the open sub-shop has on show: the model for rider, bike or gun, and for perks the
// inspected pack in its inspector. An item that is not a pack is passed over.
void nui_shop::reload_cur_subshop() {
    const std::string& name = cur_subshop_name();
    if (name == "subshop_char") reload_shop_biker();
    else if (name == "subshop_bike") reload_shop_bike();
    else if (name == "subshop_gun") reload_shop_gun();
    else if (name == "subshop_perks" && inspected_item && SUBSHOP_ITEM_INSPECTOR)
        if (item_perk_shop* ips = inspected_item->is_perk_shop()) SUBSHOP_ITEM_INSPECTOR->set_ITEM(ips);
}

void nui_shop::set_gun_parent(eng::Transform* parent) {
    if (!shop_gun) return;
    eng::Transform* t = shop_gun->transform();
    t->setParent(parent, false);
    // The local pose is cleared so that the gun sits exactly on its new parent, whatever offset or
    // scale it had before.
    t->setLocalPosition({0, 0, 0});
    t->setLocalEulerAngles({0, 0, 0});
    t->setLocalScale({1, 1, 1});
}

// ---- Each frame ------------------------------------------------------------------------------------

void nui_shop::update() {
    // The models exist only during a visit; outside one the showroom has nothing to do.
    if (!shop_bike && !shop_biker && !shop_gun) return;
    const float dt = eng::Time::deltaTime();
    const float t = -0.15f * eng::Time::time();
    // Taking off the floor keeps the offset from 0 up to 1 although t is negative: after 10
    // seconds t is -1.5, its floor -2 and the offset 0.5. One round takes about 6.7 seconds.
    eng::Shader::setGlobalFloat("_unavailable_offset", t - std::floor(t));
    if (!cur_subshop) return;
    // At 60 frames a second this is about 0.21, so each eased value covers roughly a fifth of its
    // remaining way per frame.
    const float k = dt * kEase;

    // The camera follows an eased target with an easing of its own.
    sloweul = eng::Quat::lerp(eng::Quat::euler(sloweul), eng::Quat::euler(cur_subshop->camcontrol_ang), k).eulerAngles();
    slowpos = eng::Vec3::lerp(slowpos, cur_subshop->camcontrol_pos, k);
    slowfov = eng::math::lerp(slowfov, cur_subshop->camcontrol_fov, k);
    if (eng::Camera* c = G::get(&G::cam)) {
        eng::Transform* ct = c->transform();
        ct->setLocalEulerAngles(eng::Quat::lerp(ct->localRotation(), eng::Quat::euler(sloweul), k).eulerAngles());
        // Easing twice gives a soft start: with k at 0.2 and a goal 1 unit away, slowpos moves 0.2
        // in the first frame and the camera just 0.04.
        ct->setLocalPosition(eng::Vec3::lerp(ct->localPosition(), slowpos, k));
        c->field_of_view = eng::math::lerp(c->field_of_view, slowfov, k);
    }

    bike_xoffset = eng::math::lerp(bike_xoffset, cur_subshop->bike_xoffset, k);
    biker_xoffset = eng::math::lerp(biker_xoffset, cur_subshop->biker_xoffset, k);
    if (shop_biker) {
        eng::Transform* bt = shop_biker->transform();
        // The offset is added to the resting place and not to the current position, so it cannot
        // pile up from frame to frame.
        bt->setPosition(eng::Vec3::lerp(bt->position(), bikerpos + eng::Vec3{biker_xoffset, 0, 0}, k));
    }
    if (shop_bike) {
        eng::Transform* bt = shop_bike->transform();
        bt->setPosition(eng::Vec3::lerp(bt->position(), bikepos + eng::Vec3{bike_xoffset, 0, 0}, k));
    }

    // Drag: the handle's travel since the last frame sets the turning speed; letting go snaps
    // the handle back and the speed decays.
    const float rx = rotator ? rotator->localPosition().x : 0.0f;
    // A handle moved from 0 to 4 in one frame asks for -200 degrees a second; from standstill with
    // k at 0.2 the speed becomes -40, about -0.67 degrees in a frame of 1/60 second.
    rotator_cof = eng::math::lerp(rotator_cof, (rotator_old_pos - rx) * 50, k);
    if (eng::Input::getMouseButton(0)) {
        rotator_old_pos = rx;
    } else {
        if (rotator) {
            // The handle is laid out by its anchors: put it back through them.
            if (auto* rt = rotator->gameObject()->getComponent<eng::RectTransform>()) rt->placeAt({0, 0, 0});
            else rotator->setLocalPosition({0, 0, 0});
        }
        // Matches the handle's return to 0; otherwise the jump back would count as a drag in the
        // next frame.
        rotator_old_pos = 0;
    }
    // While this time runs, both models ease to their rest poses and a drag does not turn them; a
    // new press ends the wait at once.
    if (rotator_reset > 0) {
        rotator_reset -= dt;
        if (eng::Input::getMouseButtonDown(0)) rotator_reset = 0;
    }
    const bool may_turn = rotator_reset <= 0;
    // Both models get the same speed, but rotate_obj names at most one of them; the other eases
    // back to rest.
    turn_or_rest(shop_bike.get(), may_turn && cur_subshop->rotate_obj == "bike", rotator_cof * dt, kBikeRest, dt);
    turn_or_rest(shop_biker.get(), may_turn && cur_subshop->rotate_obj == "biker", rotator_cof * dt, kRiderRest, dt);

    // The rider stretches half as much in height as the curve says, and the gun pops half as
    // strongly again as the bike.
    pop_in(shop_biker.get(), biker_scale, dt, xz_scale, y_scale, 0.5f, 1.0f);
    pop_in(shop_bike.get(), bike_scale, dt, xz_scale, y_scale, 1.0f, 1.0f);
    pop_in(shop_gun.get(), gun_scale, dt, xz_scale, y_scale, 1.0f, 1.5f);
}

void nui_shop::lateUpdate() {
    if (!shop_bike && !shop_biker && !shop_gun) return;
    const float dt = eng::Time::deltaTime();
    // Half a degree per unit of handle height, held within 30 either way: a height of 40 gives 20
    // degrees, and 80 gives 30 instead of 40.
    const float target = eng::math::clamp((rotator ? rotator->localPosition().y : 0.0f) * 0.5f, -30.0f, 30.0f);
    // Eased in every sub-shop, ahead of the test below, so the value keeps following the handle
    // even while no gun is shown.
    rotator_lerp_y = eng::math::lerp(rotator_lerp_y, target, dt * kTiltEase);
    if (cur_subshop_name() != "subshop_gun" || !shop_biker) return;
    // Runs after the animation has posed the rider, so the tilt stays for this frame.
    if (biker* b = shop_biker->getComponent<biker>()) {
        if (b->rh1) {
            eng::Vec3 e = b->rh1->localEulerAngles();
            // The same angle is taken off here and added to rh2 below: a tilt of 20 lowers this x
            // by 20 and raises the other by 20.
            e.x -= rotator_lerp_y;
            b->rh1->setLocalEulerAngles(e);
        }
        if (b->rh2) {
            eng::Vec3 e = b->rh2->localEulerAngles();
            e.x += rotator_lerp_y;
            b->rh2->setLocalEulerAngles(e);
        }
    }
}
