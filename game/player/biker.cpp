/*
 * Takes a rider through his cycle: start_biker gets his ragdoll body, gun and bike, to_bike seats
 * him, KILL hangs him on the ragdoll body, and update lets that body fall, roll and settle until
 * it is switched off. prepare_parts can make the parts early for a pooled rider, and the loaders
 * then take those copies. The assign_bike family links rider and bike to one another and carries
 * the riding flags over. The hero, the rider the player object points to, runs the same code and
 * differs at the ishero() tests.
 */
#include "game/player/biker.h"

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/content/Registration.h"
#include "engine/core/World.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb.h"
#include "game/enemies/gun_props.h"
#include "game/enemies/npc.h"
#include "game/player/_face_group.h"
#include "game/player/_faces.h"
#include "game/player/bike.h"
#include "game/player/bike_list_view.h"
#include "game/player/bike_nitro_fx.h"
#include "game/player/bike_sound_controller.h"
#include "game/player/bike_sound_scheme.h"
#include "game/core/soundUnit.h"
#include "game/player/bikerRB.h"
#include "game/player/effects.h"
#include "game/story/arcade.h"
#include "game/player/player.h"
#include "game/world/item_box.h"
#include "game/world/obj.h"

using eng::Vec3;

void biker::start() { start_biker(); }

bool biker::ishero() const {
    player* pl = G::get(&G::PL);
    return pl && pl->bikerS.get() == this;
}

void biker::start_biker() {
    // RBS doubles as the mark of a started rider: once it is set, a second call returns before it
    // takes another gun and bike.
    if (RBS) return;
    G* g = G::AME;
    NPC = gameObject()->getComponent<npc>();
    if (PROPS) {
        PROPS->load();
        PROPS->BIKER = this;
    }
    if (OBJ) {
        OBJ->life_prop_ID = PROPS ? PROPS->GET_ID("life") : nullptr;
        // The head is the aiming point until a bike is assigned; load_bike further down then
        // replaces it with the bike's own.
        OBJ->aiming_point = head;
    }
    if (eng::GameObject* tpl = g ? g->get_prefab("biker_RB") : nullptr) {
        eng::GameObject* rb = ready_rb_.take(*gameObject()->world(), tpl);
        rb->name = tpl->name;
        RBS = rb->getComponent<bikerRB>();
        if (RBS) RBS->BIKER = gameObject();
        // Kept inactive while he rides, because KILL and update read an active ragdoll body as a
        // rider already knocked off.
        rb->setActive(false);
    }
    load_gun();
    // load_gun finds gunPS, so the muzzle particles can move to the hand only after it.
    if (gunPS && rh1) {
        gunPS->transform()->setParent(rh1.get(), false);
        gunPS->transform()->setLocalPosition({-0.723f, 0.103f, -0.022f});
    }
    if (ANIM) {
        // Speed 0 makes the clip hold a still pose while it plays.
        if (auto* st = ANIM->state("siting")) st->setSpeed(0);
        // A name past the short-string size, kept so that an enemy's entry builds no text for it.
        static const std::string siting_passenger = "siting_passenger";
        if (auto* st = ANIM->state(siting_passenger)) st->setSpeed(0);
        if (auto* st = ANIM->state("jump_prepare")) st->setSpeed(0.75f);
        if (auto* st = ANIM->state("stand")) st->setSpeed(0.5f);
    }
    load_bike();
    // His gun moves from holster to hand and a crash hangs him from his ragdoll: room for one
    // more child of each now, not at the first of each in the middle of the ride (a pooled
    // rider's parts have it from prepare_parts already, so this takes nothing for him). The
    // hero's bike may seat a freed hostage behind him.
    if (rh_item) rh_item->reserveChildren(1);
    if (RBS) (RBS->TR ? RBS->TR.get() : RBS->transform())->reserveChildren(1);
    if (ishero() && BIKE && BIKE->biker_root) BIKE->biker_root->reserveChildren(2);
}

void biker::prepare_parts() {
    eng::World* w = gameObject()->world();
    G* g = G::AME;
    // Nothing is made for a rider already started, nor for the hero, whose gun comes from the game
    // state and not from the gun field.
    if (RBS || !w || !g || ishero()) return;
    // What start_biker takes: the ragdoll body, the gun and the bike with its nitro flame.
    ready_rb_.make(*w, g->get_prefab("biker_RB"));
    // The same choice load_gun makes for a rider who is not the hero; the two must stay alike for
    // the prepared gun to be the one he takes.
    ready_gun_.make(*w, gun ? gun.get() : g->get_prefab("gun_revolver"));
    if (eng::GameObject* b = BIKE_prefab ? ready_bike_.make(*w, BIKE_prefab.get()) : nullptr)
        if (bike* B = b->getComponent<bike>()) {
            B->prepare_nitro(*w);
            if (B->PROPS) B->PROPS->prepare_copies();
            // At his entry the flame hangs from the bike and he sits on its seat; the bike's
            // reset routine starts with it.
            B->transform()->reserveChildren(1);
            if (B->biker_root) B->biker_root->reserveChildren(2);
            if (B->OBJ) B->OBJ->reserveRoutines(1);
        }
    if (PROPS) PROPS->prepare_copies();
    // The gun moves between his holster and his hand, the muzzle flash sits in his hand, a crash
    // hangs him from the ragdoll; his own reset routine starts with his entry.
    for (eng::Transform* t : {gun_root.get(), rh_item.get(), rh1.get()})
        if (t) t->reserveChildren(1);
    if (eng::GameObject* rb = ready_rb_.copy.get())
        if (bikerRB* R = rb->getComponent<bikerRB>()) (R->TR ? R->TR.get() : R->transform())->reserveChildren(1);
    if (OBJ) OBJ->reserveRoutines(1);
    // His faces' meshes, shared by every rider of the group, are built once and kept.
    if (_faces* F = gameObject()->getComponent<_faces>(); F && F->face_group) F->face_group->build_all();
}

void biker::load_gun() {
    G* g = G::AME;
    eng::GameObject* tpl = nullptr;
    if (ishero()) {
        game_state* gs = G::get(&G::GSTATE);
        tpl = gs ? gs->cur_gun.get() : nullptr;
    } else {
        tpl = gun ? gun.get() : (g ? g->get_prefab("gun_revolver") : nullptr);
    }
    if (!tpl) return;
    eng::GameObject* copy = ready_gun_.take(*gameObject()->world(), tpl);
    copy->name = tpl->name;
    // From here on gun names this rider's own copy, no longer the template it was made from.
    gun = copy;
    gunT = copy->transform();
    gunS = copy->getComponent<gun_props>();
    set_gun_parent(gun_root.get());
    copy->setActive(ishero());
    // The muzzle particles are looked for on the gun's first child; if there are none gunPS is
    // null and start_biker skips moving them.
    eng::Transform* first = gunT->child(0);
    gunPS = first ? first->gameObject()->getComponent<eng::ParticleSystem>() : nullptr;
    if (gunPS) gunPS->emission.enabled = false;
}

void biker::set_gun_parent(eng::Transform* parent) {
    // With the gun already under that parent nothing is done, so update can ask for the holster on
    // every frame of a clip without posing the gun again.
    if (!gunT || !parent || gunT->parent() == parent) return;
    gunT->setParent(parent, true);
    if (parent == gun_root.get()) {
        gunT->setLocalPosition({0.035f, -0.106f, -0.136f});
        gunT->setLocalEulerAngles({-50, -7, 12});
    } else {
        gunT->setLocalPosition({});
        gunT->setLocalRotation(eng::Quat::identity());
    }
}

void biker::take_gun_action() {
    if (gun) gun->setActive(true);
    if (BIKE && ANIM) ANIM->crossFade("take_gun", 0.1f);
    // The gun is in the hand at once; update returns it to the holster when the take_gun clip is
    // past 0.8.
    set_gun_parent(rh_item.get());
}

void biker::load_bike() {
    if (!BIKE_prefab) return;
    eng::GameObject* tpl = BIKE_prefab.get();
    eng::GameObject* copy = ready_bike_.take(*gameObject()->world(), tpl);
    copy->name = tpl->name;
    // As with gun, the field changes from the template to this rider's own copy.
    BIKE_prefab = copy;
    bike* B = copy->getComponent<bike>();
    if (!B) return;
    // The links come first, so that start_bike and restart run with BIKER and OWNER already in
    // place.
    assign_bike(B);
    B->OWNER = this;
    B->start_bike();
    B->restart();
}

void biker::assign_bike(bike* B, bool ignore_crash, bool autopilot) {
    if (!B) {
        BIKE = nullptr;
        if (OBJ) OBJ->aiming_point = head;
        return;
    }
    B->transform()->setParent(nullptr, true);
    BIKE = B;
    B->BIKER = this;
    if (OBJ && B->OBJ) OBJ->aiming_point = B->OBJ->aiming_point;
    B->autopilot = autopilot;
    B->ignor_crash = ignore_crash;
    if (B->prop_speed_ID) B->update_prop_speed();
    // A bike given to a hidden rider is hidden with him.
    if (!gameObject()->activeInHierarchy()) B->gameObject()->setActive(false);
    // The sound controller tells the hero's bike by comparing it with his rider's BIKE, so this
    // has to follow the assignment above.
    if (B->BSC) B->BSC->check_spatialBlend();
}

// The shorter forms keep the flags the bike already has; a null bike gives false for both.
void biker::assign_bike(bike* B, bool ignore_crash) { assign_bike(B, ignore_crash, B ? B->autopilot : false); }
void biker::assign_bike(bike* B) { assign_bike(B, B ? B->ignor_crash : false); }

void biker::assign_bike_clone_props(bike* B) {
    if (!B) {
        assign_bike(nullptr);
        return;
    }
    // The new bike takes over the old one's crash and autopilot settings, or keeps its own when
    // there was no old bike. They are read before assign_bike, which replaces BIKE and writes two
    // of them.
    bike* old = BIKE.get();
    const bool ic = old ? old->ignor_crash : B->ignor_crash;
    const bool ap = old ? old->autopilot : B->autopilot;
    const bool sa = old ? old->simple_autopilot : B->simple_autopilot;
    const float zo = old ? old->autopilot_z_offset : B->autopilot_z_offset;
    const float rz = old ? old->autopilot_reqest_z_offset : B->autopilot_reqest_z_offset;
    assign_bike(B, ic, ap);
    B->simple_autopilot = sa;
    B->autopilot_z_offset = zo;
    B->autopilot_reqest_z_offset = rz;
}

void biker::assign_bike_exept_old_clone_props(bike* new_bike) {
    if (!new_bike) return;
    new_bike->start_bike();
    // Remembered before the assignment replaces BIKE. The comparison at the end keeps a rider who
    // is given his present bike from having it switched off.
    eng::GameObject* old = BIKE ? BIKE->gameObject() : nullptr;
    new_bike->transform()->setPosition(transform()->position());
    new_bike->gameObject()->setActive(true);
    assign_bike_clone_props(new_bike);
    if (BIKE) BIKE->restart();
    if (old && old != new_bike->gameObject()) old->setActive(false);
}

void biker::culldown_action() {
    G* g = G::AME;
    if (!SMR || !OBJ || !g) return;
    const auto& m = g->materials;
    eng::Material* mat = m.mat_standart;
    const float nitro = BIKE && BIKE->NITRO ? BIKE->NITRO->show_phase : 0.0f;
    // The first case that fits wins. With less_life_culldown and a maximum of 2, the glow is
    // steady above 1.8 and then alternates with the standard material about every 0.1 of culldown
    // (pi / 30). The nitro looks are reached only while culldown is above 0 and less_life_culldown
    // is off.
    if (OBJ->culldown <= 0) mat = m.mat_standart;
    else if (OBJ->less_life_culldown && OBJ->culldown > OBJ->max_culldown_actual() - 0.2f) mat = m.mat_culldown_glow;
    else if (OBJ->less_life_culldown) mat = std::sin(30 * OBJ->culldown) > 0 ? m.mat_culldown_glow : m.mat_standart;
    else if (BIKE && nitro > 0.5f && nitro < 0.85f) mat = m.mat_culldown_glow;
    else if (BIKE && nitro >= 0.85f) mat = m.mat_nitro_biker;
    if (mat && !SMR->materials.empty()) SMR->materials[0] = mat;
}

// Ends a half-done attack: a bomb still in the hand is switched off and unparented, and an aimed
// gun is lowered with gun_backaim_end, halfway through which update holsters it.
void biker::break_attak() {
    if (BOMB) {
        BOMB->gameObject()->setActive(false);
        BOMB->transform()->setParent(nullptr, true);
        BOMB = nullptr;
    }
    if (ene_aiming) {
        ene_aiming = false;
        crossfade("gun_backaim_end", 0.1f);
    }
}

bool biker::playing(const char* clip, float after) const {
    if (!ANIM) return false;
    // One look-up by name: a state is playing while it is enabled.
    const eng::AnimationState* st = ANIM->state(clip);
    if (!st || !st->enabled()) return false;
    // A negative after asks just whether the clip plays; 0.1 asks whether it is more than a tenth
    // through.
    return after < 0 || st->normalizedTime() > after;
}

void biker::crossfade(const std::string& clip, float seconds) {
    if (ANIM) ANIM->crossFade(clip, seconds);
}

// ---- knock-off and re-seat ------------------------------------------------------------------

void biker::KILL() { KILL(false); }

void biker::KILL(bool ignor_bike) {
    // An active ragdoll body means he is already off the bike, so further calls do nothing until
    // to_bike or the end of ragdoll_step switches it off.
    if (!RBS || !RBS->GO || RBS->GO->activeSelf()) return;
    break_attak();
    player* pl = G::get(&G::PL);
    if (ishero() && pl) pl->start_checking_hero_dead();
    if (BIKE && !ignor_bike) BIKE->KILL(true);
    // An empty life count turns the knock-off into a death, with its message and the dropped item;
    // with life left he keeps what he carries.
    if (OBJ && OBJ->life_prop_ID && OBJ->life_prop_ID->count < 1) {
        if (NPC) NPC->SentDeathMsg();
        // A dead rider drops what he carries; an explosive box goes off just ahead of him.
        if (item) {
            item->set_falling();
            if (item->item_name == "explosion") {
                const Vec3 p = item->transform()->position() + Vec3{1, 0, 0};
                if (effects* ef = G::get(&G::EF)) ef->bang(p.x, p.y, p.z, 3, 0.2f, "item_explosion");
                item->gameObject()->setActive(false);
            }
            item = nullptr;
        }
    }
    set_gun_parent(gun_root.get());
    if (FACES) FACES->set_face("face_out");
    crossfade("falling", 0.1f);
    eng::Transform* R = RBS->TR ? RBS->TR.get() : RBS->transform();
    // The body takes over his position and rotation before it is switched on and he is hung on it,
    // so the fall begins where he sat.
    R->setPosition(transform()->position());
    R->setRotation(transform()->rotation());
    RBS->GO->setActive(true);
    transform()->setParent(R, true);
    if (RBS->RB) {
        // He flies on at the bike's velocity; without a bike his own, times 30, is used.
        RBS->RB->setVelocity(BIKE && BIKE->OBJ ? BIKE->OBJ->veloc : (OBJ ? OBJ->veloc * 30 : Vec3{}));
        RBS->RB->setAngularVelocity({eng::Random::range(-35.0f, 35.0f), eng::Random::range(-35.0f, 35.0f), eng::Random::range(-35.0f, 35.0f)});
    }
    transform()->setLocalPosition({});
}

void biker::to_bike(bool set_root_pos) {
    if (FACES) FACES->set_face("face_standart");
    // Cleared before culldown_action, which then puts the standard material back.
    if (OBJ) OBJ->culldown = 0;
    culldown_action();
    if (gun) {
        set_gun_parent(gun_root.get());
        // The hero's holstered gun stays in sight; another rider's is hidden until take_gun_action
        // shows it.
        gun->setActive(ishero());
    }
    if (BIKE && BIKE->biker_root) {
        transform()->setParent(BIKE->biker_root.get(), true);
        if (set_root_pos) {
            transform()->setLocalPosition({});
            transform()->setLocalEulerAngles({});
        }
        if (ANIM) ANIM->play("siting");
    }
    if (BACKBIKE) to_backbike(true, BACKBIKE.get());
    // Done last, when he hangs from the bike: switching the body off while he was still its child
    // would take him out of the scene too.
    if (RBS && RBS->GO) RBS->GO->setActive(false);
}

void biker::add_item(eng::GameObject* GO) {
    // He carries one item at a time, and the old one is let go even if no new one is obtained
    // below.
    if (item) {
        item->transform()->setParent(nullptr, true);
        item->gameObject()->setActive(false);
        item = nullptr;
    }
    pool_controller* pool = G::get(&G::POOL);
    eng::GameObject* copy = pool ? pool->get_hiden(GO, false) : nullptr;
    item_box* box = copy ? copy->getComponent<item_box>() : nullptr;
    if (!box) return;
    item = box;
    // Off and then on, so that a copy which is already active still goes through its enabling
    // again.
    copy->setActive(false);
    copy->setActive(true);
    eng::Transform* holder = gun_root ? gun_root->parent() : transform();
    copy->transform()->setParent(holder, true);
    copy->transform()->setLocalPosition({-0.1f, -0.37f, 0});
    copy->transform()->setLocalScale({0.4f, 0.4f, 0.4f});
    copy->transform()->setLocalEulerAngles({0, 0, 90});
    box->condition = item_box::_condition::not_taken;
}

// The ragdoll's clips follow its body; lying slowly enough it is turned flat and comes to rest.
void biker::ragdoll_step() {
    G* g = G::AME;
    if (!g || !RBS) return;
    eng::Transform* R = RBS->TR ? RBS->TR.get() : RBS->transform();
    const Vec3 p = R->position();
    // With nothing hit within 0.6 below the body he is still in the air. On the ground a speed of
    // 2 or more rolls him, and below that he starts to settle.
    if (!g->is_coll(p, p - Vec3{0, 0.6f, 0}, eng::Physics::AllLayers)) {
        crossfade("falling", 0.2f);
        return;
    }
    eng::Rigidbody* rb = RBS->RB.get();
    const float speed = rb ? rb->velocity().length() : 0.0f;
    if (speed >= 2) {
        crossfade("rolling", 0.2f);
        return;
    }
    crossfade("lies", 0.2f);
    // The ground normal from the test above, copied now because the is_coll call below may replace
    // it.
    Vec3 n = g->cur_hit_normal;
    Vec3 d = p - (RBS->arrow ? RBS->arrow->position() : p);
    d.y = 0;
    // A hit on the way from body to head flips the normal, and with it the side he settles on.
    if (RBS->head && g->is_coll(p, RBS->head->position(), G::CreateLayerMask(false, 8))) n = n * -1;
    // A degenerate look (zero or parallel directions) keeps the current rotation.
    if (!eng::Quat::canLookAlong(n, d)) return;
    const eng::Quat target = eng::Quat::lookRotation(n, d) * eng::Quat::euler(90, 0, 0);
    const float dt = eng::Time::deltaTime();
    const eng::Quat turned = eng::Quat::lerp(R->rotation(), target, 10 * dt);
    // Through the body when the root carries it, so that the physics world takes the new pose.
    if (rb && rb->transform() == R) rb->setRotation(turned);
    else R->setRotation(turned);
    if (rb) {
        rb->setVelocity(Vec3::lerp(rb->velocity(), {}, dt));
        rb->setAngularVelocity(Vec3::lerp(rb->angularVelocity(), {}, dt));
    }
    // A quaternion and its negative are the same rotation, so a dot near -1 counts as arrived just
    // as one near 1 does.
    const float dot = eng::Quat::dot(R->rotation(), target);
    if (dot > 0.999f || dot < -0.999f) {
        // Unparented before the body is switched off, so that he stays lying in the scene. With
        // the body inactive, update stops calling this step.
        transform()->setParent(nullptr, true);
        if (rb) rb->setVelocity({});
        RBS->GO->setActive(false);
    }
}

void biker::update() {
    // The bomb leaves the hand a tenth into the throw.
    if (BOMB && playing("drop_bomb", 0.1f)) {
        BOMB->transform()->setParent(nullptr, true);
        if (PROPS) PROPS->CHANGE_COUNT("bombs", -1);
        player* pl = G::get(&G::PL);
        if (audio* au = G::get(&G::AUDIO)) au->play("throw", pl && pl->bikerS ? pl->bikerS->transform() : transform());
        // Clearing BOMB makes the throw count once: the next frame skips this block, and
        // break_attak can no longer switch off the bomb in flight.
        BOMB = nullptr;
    }
    static const std::string capture_bike = "capture_bike";
    if (ANIM && ANIM->isPlaying(capture_bike)) capture_settle();
    // Holster the gun after a shot or a draw.
    if (playing("gun_backaim_end", 0.5f)) set_gun_parent(gun_root.get());
    else if (playing("take_gun", 0.8f)) set_gun_parent(gun_root.get());
    if (!try2capture) {
        if (try2capture_speed > 0) capture_speed_decay();
    } else {
        control_try2capture();
    }
    if (RBS && RBS->GO && RBS->GO->activeSelf()) ragdoll_step();
    // Looked at only while his own bike's body is not kinematic, the state in which a bike does
    // not count as ridden.
    if (BIKE && BIKE->bike_RB && !BIKE->bike_RB->isKinematic()) check_death_crashing();
    if (BACKBIKE) passenger_step();
}

// A riding bike that runs over this knocked-off rider bounces off him.
void biker::check_death_crashing() {
    // Nothing bounces off him in the first 0.25 or while the falling clip plays. Without a ragdoll
    // body the 5 passes the delay test.
    const float since_knock_off = RBS ? RBS->death_timer : 5.0f;
    if (since_knock_off <= 0.25f || (ANIM && ANIM->isPlaying("falling"))) return;
    player* pl = G::get(&G::PL);
    if (!pl) return;
    const Vec3 p = transform()->position();
    for (const bike_in_list& e : bike_list_view::of(pl)) {
        bike* B = e.B;
        const Vec3 d = e.T->position() - p;
        // A bike this far away along the road is out of reach (the test below is the exact one).
        if (std::fabs(d.x) > 1.1f) continue;
        // A bike already rising at 3 or more is passed over, so one just thrown up at 7 is not
        // bounced again while it is still close.
        if (!B->bike_RB || !B->bike_RB->isKinematic() || !B->OBJ || B->OBJ->veloc.y >= 3) continue;
        if (d.length() > 1) continue;
        B->OBJ->veloc.y = 7;
        if (audio* au = G::get(&G::AUDIO)) au->play("rubber_toy", p);
        if (B->BSC && B->BSC->BSC && B->BSC->BSC->jump) B->BSC->BSC->jump->play(p);
        if (B->BIKER && B->BIKER->ishero())
            if (arcade* a = G::get(&G::ARCADE)) a->challenge_event("ch_jump_on_skull");
    }
}

void biker::lateUpdate() {
    // A rider without a bike or with no life left neither aims nor turns his head.
    if (!BIKE || !OBJ || !OBJ->life_prop_ID || OBJ->life_prop_ID->count <= 0) return;
    // The head turns against the bike's smoothed steering angle.
    if (ishero()) {
        if (aimpoint) control_hero_aiming();
        else if (head) head->setLocalEulerAngles({-0.5f * BIKE->bike_ang2, -0.5f * BIKE->bike_ang2, 10});
    } else if (ene_aiming) {
        control_ene_aiming();
    }
}

// A pooled rider is used again, so what ties him to this ride is undone here: the glow, a carried
// item, his place as a passenger, a half-done attack and his entry in the combat wait list.
void biker::onDisable() {
    if (OBJ) OBJ->culldown = 0;
    culldown_action();
    player* pl = G::get(&G::PL);
    if (pl && pl->falling_biker.get() == this) pl->falling_biker = nullptr;
    catch_event = {};
    if (item) {
        item->transform()->setParent(nullptr, true);
        item->gameObject()->setActive(false);
        item = nullptr;
    }
    if (BACKBIKE) {
        // Both ends of the link are cleared, or the bike would go on pointing at a passenger who
        // has left.
        BACKBIKE->BACKBIKER = nullptr;
        BACKBIKE = nullptr;
        if (pool_controller* pool = G::get(&G::POOL)) pool->parent_back(transform());
    }
    hero_catching = hero_catching_distance = shot_hend_phase = 0;
    break_attak();
    if (pl) player::remove(pl->combat_wait_list, gameObject());
}

void biker::onDestroy() {
    eng::World* w = gameObject()->world();
    // The ragdoll body and the bike are not his children, so they would outlive him if they were
    // not destroyed here.
    if (RBS && RBS->GO) w->destroy(RBS->GO.get());
    if (BIKE) w->destroy(BIKE->gameObject());
}

ENG_KIND(biker)
