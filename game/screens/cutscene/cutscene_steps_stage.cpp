// Step kinds that build and direct the stage: actors entering, being replaced, moved, renamed,
// posed, animated and sent off; the spacing, shake, background tint, front fader, sounds and
// flashes.
#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/World.h"
#include "engine/render/RenderComponent.h"
#include "engine/time/Random.h"
#include "game/core/audio.h"
#include "game/core/G.h"
#include "game/enemies/gun_props.h"
#include "game/player/_faces.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/screens/cutscene/cutscene_steps.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/story/s_npc.h"
#include "game/ui/message.h"

namespace cutscene_steps {

namespace {

using actor_list = std::vector<eng::Ref<nui_cutscene_obj>>;

// Shared by the steps that bring an actor in, switch its side or send it off. Without the audio
// object the step simply runs silently.
void play_throw() {
    if (audio* a = G::get(&G::AUDIO)) a->play("throw2d");
}

// A copy of `source` under the stage root, keeping the source's local pose, made inert as a
// showcase object (no riding, no physics, a gun's muzzle hidden).
eng::GameObject* stage_copy(player& p, eng::GameObject* source) {
    // Each missing piece, be it world, template or stage root, ends in a null result, so callers
    // have to test the copy before using it.
    eng::World* w = p.gameObject() ? p.gameObject()->world() : nullptr;
    if (!w || !source || !p.root) return nullptr;
    eng::GameObject* copy = w->instantiate(source, p.root.get(), false);
    if (!copy) return nullptr;
    copy->name = source->name;
    if (::player* pl = G::get(&G::PL)) pl->disable_components_new_obj(copy);
    return copy;
}

void remove_from(actor_list& list, const nui_cutscene_obj* a) {
    // Compares by identity, not by name, and drops every entry that points to the actor. An actor
    // that is not in the list leaves it unchanged.
    std::erase_if(list, [a](const eng::Ref<nui_cutscene_obj>& r) { return r.get() == a; });
}

// Replaces the first entry naming `from` by `to`; true when there was one.
bool replace_in(actor_list& list, const nui_cutscene_obj* from, nui_cutscene_obj* to) {
    for (auto& r : list)
        if (r.get() == from) {
            // The slot itself is kept, so a replacement inherits its predecessor's place in the
            // left-to-right order.
            r = to;
            return true;
        }
    return false;
}

// The actor a step names, noting when there is none.
nui_cutscene_obj* named_actor(const player& p, const std::string& name, std::string& note) {
    // The note is written only on failure; on success the caller fills in its own.
    nui_cutscene_obj* a = find_actor(p, name);
    if (!a) note = "no actor \"" + name + "\" on the stage";
    return a;
}

// The actor's legacy clip player: on its object, else the first below it.
eng::Animation* animation_of(eng::GameObject* go) {
    if (!go) return nullptr;
    if (auto* a = go->getComponent<eng::Animation>()) return a;
    return go->getComponentInChildren<eng::Animation>(true);
}

// A rider copied off his bike keeps his seated pose, his feet hanging under the seat his figure
// is built around: his figure is raised so that his lowest point rests on the stage floor, as a
// figure made to stand does.
void stand_on_floor(eng::GameObject* copy) {
    // Heights are measured in the copy's own space, where y = 0 is the floor, so the result does
    // not depend on where the copy stands or how it is scaled.
    eng::Transform* T = copy->transform();
    bool any = false;
    float lowest = 0;
    for (eng::RenderComponent* r : copy->getComponentsInChildren<eng::RenderComponent>()) {
        eng::Mat4 m;
        eng::MeshPtr mesh = r->meshToDraw(m);
        if (!mesh) continue;
        const eng::Bounds& b = mesh->bounds();
        // The three low bits of i choose the sign on x, y and z: i = 5 (binary 101) gives +x, -y,
        // +z. All eight corners are needed because the draw matrix may rotate the box, and then
        // any of them can be the lowest.
        for (int i = 0; i < 8; ++i) {
            const eng::Vec3 corner = b.center + eng::Vec3{(i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                                                          (i & 4) ? b.extents.z : -b.extents.z};
            const float y = T->inverseTransformPoint(m.multiplyPoint3x4(corner)).y;
            lowest = any ? std::min(lowest, y) : y;
            any = true;
        }
    }
    // A figure with nothing to draw, or one already at or above the floor, is left alone; this
    // only ever raises.
    if (!any || lowest >= 0) return;
    // The children are moved rather than the copy itself, because add_obj sets the copy's own
    // position afterwards and would undo the lift. With a lowest point of -0.4, each child goes up
    // by 0.4.
    for (eng::Transform* c : T->children()) {
        const eng::Vec3 p = c->localPosition();
        c->setLocalPosition({p.x, p.y - lowest, p.z});
    }
}

}  // namespace

// ---- Actors ----------------------------------------------------------------------------------

void add_obj(player& p, const step& s, std::string& note) {
    using K = place_cutscene::ev_type;
    const bool hero = brings_hero(s);
    // The hero comes first, then the character's prefab, then the plain template. A step whose
    // character has no prefab does not fall back to the template; it is skipped below.
    eng::GameObject* source = hero ? hero_rider_object() : s.NPC ? s.NPC->prefab.get() : s.PREFAB.get();
    if (!source) {
        // An authoring error (no template, or the hero is not loaded): nothing enters.
        note = "nothing to copy onto the stage, skipped";
        return;
    }
    // The copy is made of the hero as he is drawn in the place; then he is hidden behind it.
    if (hero) p.show_parked_hero();
    eng::GameObject* copy = stage_copy(p, source);
    // Hiding is paired with the showing above and comes before the test of the copy, so the parked
    // hero does not stay visible when copying fails.
    if (hero) p.hide_parked_hero();
    if (!copy) {
        note = "no stage to copy onto, skipped";
        return;
    }
    play_throw();
    if (hero)
        if (eng::Animation* anim = copy->getComponent<eng::Animation>()) {
            // Off his bike the hero drops his riding lean and sits up.
            anim->stop();
            // Sampling applies the sitting pose at once, so that stand_on_floor below measures
            // this pose and not the riding one.
            if (anim->play("on_bike_not_ride")) anim->sample();
        }
    if (copy->getComponent<biker>()) stand_on_floor(copy);

    // Copies of one template do not move in step.
    if (eng::Animation* anim = copy->getComponent<eng::Animation>()) {
        // Only the state of the default clip is shifted, to a random point of its cycle. The
        // states are searched by clip because the state is what holds the time.
        if (anim->clip)
            for (auto& st : anim->states())
                if (st->clip() == anim->clip) {
                    st->setNormalizedTime(eng::Random::value());
                    break;
                }
    } else {
        note = "(no animation player) ";
    }

    // This name is the key by which later steps find the actor. Without a character asset the flag
    // has the last word: with STRING1 "rider" and BOOL set the actor is called "hero".
    if (s.NPC) copy->name = s.NPC->name;
    else {
        if (!s.STRING1.empty()) copy->name = s.STRING1;
        if (s.BOOL) copy->name = "hero";
    }

    auto* a = copy->addComponent<nui_cutscene_obj>();
    eng::Transform* T = copy->transform();
    // Counts the actors of all kinds already on the stage, this one not included, since it joins
    // obj_all only at the end. With a spacing of 1.5 and two actors present, a right-hand newcomer
    // starts at z = 2.2 + 3 = 5.2 and a left-hand one at -5.2.
    const float c = static_cast<float>(p.obj_all.size());
    switch (s.TYPE) {
    case K::add_obj_left:
        a->x_side = -1;
        // The horizontal list runs from the outer left to the outer right, so a left actor enters
        // at the front and a right one at the back. obj_switch_side relies on this order.
        p.obj_horizontal.insert(p.obj_horizontal.begin(), a);
        T->setLocalPosition({0, 0, -2.2f - p.linear_spacing * c});
        T->setLocalEulerAngles({0, -50, 0});
        break;
    case K::add_obj_right:
        a->x_side = 1;
        p.obj_horizontal.push_back(a);
        T->setLocalPosition({0, 0, 2.2f + p.linear_spacing * c});
        T->setLocalEulerAngles({0, 50, 0});
        break;
    default:
        break;
    }
    // A side actor's target is at first the spot where it was just put. The top and bottom cases
    // below replace it with the middle of the stage, so that update() glides them there from 4
    // units above or below.
    a->POS = T->localPosition();
    if (s.TYPE == K::add_obj_top) {
        a->y_side = 1;
        p.obj_vertical.insert(p.obj_vertical.begin(), a);
        T->setLocalPosition({0, 4, 0});
        a->POS = {0, 0, 0};
        T->setLocalEulerAngles({0, 0, 0});
    } else if (s.TYPE == K::add_obj_bottom) {
        a->y_side = -1;
        p.obj_vertical.push_back(a);
        T->setLocalPosition({0, -4, 0});
        a->POS = {0, 0, 0};
        T->setLocalEulerAngles({0, 50, 0});
    }
    // A side actor starts at a yaw of 90 degrees to its side, and update() then turns it to 50.
    // Without a side the value is 0, and update() leaves the rotation set above alone.
    a->ang = a->ang_go = static_cast<float>(a->x_side) * 90.0f;
    a->TR = T;
    p.obj_all.push_back(a);
    note += "\"" + copy->name + "\" from " + source->name;
}

void change_obj(player& p, const step& s, std::string& note) {
    // The new object takes the old one's name, pose, sides and list slots, so later steps go on
    // addressing it as before.
    nui_cutscene_obj* old = named_actor(p, s.STRING1, note);
    if (!old) return;
    if (!s.PREFAB) {
        note = "no object to put in place of \"" + s.STRING1 + "\", skipped";
        return;
    }
    eng::GameObject* copy = stage_copy(p, s.PREFAB.get());
    if (!copy) {
        note = "no stage to copy onto, skipped";
        return;
    }
    auto* a = copy->addComponent<nui_cutscene_obj>();
    // Has to run while the old actor still exists, since its name and transform are read here.
    a->clone_from(old);
    replace_in(p.obj_all, old, a);
    replace_in(p.obj_horizontal, old, a);
    replace_in(p.obj_vertical, old, a);
    note = "\"" + s.STRING1 + "\" becomes " + s.PREFAB->name;
    // The old object goes at once and without the leaving motion of hide_this, because its
    // successor already stands in the same place.
    if (eng::World* w = copy->world()) w->destroy(old->gameObject());
}

void obj_switch_side(player& p, const step& s, std::string& note) {
    using side = place_cutscene::side_type;
    nui_cutscene_obj* a = named_actor(p, s.STRING1, note);
    if (!a) return;
    play_throw();
    // Taken off both lists before it is put back, so that it cannot be listed twice and the search
    // for the inner end does not meet the actor itself.
    remove_from(p.obj_horizontal, a);
    remove_from(p.obj_vertical, a);
    // The yaw is not reset: on a new side update() turns the actor there from its present angle.
    a->x_side = a->y_side = 0;
    if (s.SIDE == side::left) a->x_side = -1;
    else if (s.SIDE == side::right) a->x_side = 1;
    note = "\"" + s.STRING1 + "\" to the " + (s.BOOL ? "outer " : "inner ") + eng::EnumNames<side>::names()[static_cast<size_t>(s.SIDE)];
    if (a->x_side == 0) return;  // top and bottom: it stands where it is, in no side list

    auto& H = p.obj_horizontal;
    if (s.BOOL) {
        if (a->x_side < 0) H.insert(H.begin(), a);
        else H.push_back(a);
        return;
    }
    // The inner end, next to the middle of the stage.
    auto at = a->x_side < 0
                  ? std::find_if(H.begin(), H.end(), [](const eng::Ref<nui_cutscene_obj>& r) { return r && r->x_side != -1; })
                  : std::find_if(H.begin(), H.end(), [](const eng::Ref<nui_cutscene_obj>& r) { return r && r->x_side == 1; });
    // A left actor goes before the first entry that is not on the left, a right one before the
    // first that is on the right. With sides -1, -1, 1, 1 both land at index 2. When nothing
    // matches, the position is the end of the list, which insert accepts.
    H.insert(at, a);
}

void remove_obj(player& p, const step& s, std::string& note) {
    nui_cutscene_obj* a = named_actor(p, s.STRING1, note);
    if (!a) return;
    play_throw();
    // This only begins the exit. The actor stays in obj_all until its update() has carried it off
    // and destroyed it.
    a->hide_this();
    note = "\"" + s.STRING1 + "\" leaves";
}

void hide_obj(player& p, const step& s, std::string& note) {
    if (nui_cutscene_obj* a = named_actor(p, s.STRING1, note)) {
        // Unlike a removal this keeps the actor in its lists, and hide_this can still send it off
        // later while it is switched off.
        a->gameObject()->setActive(false);
        note = "\"" + s.STRING1 + "\"";
    }
}

void rename_obj(player& p, const step& s, std::string& note) {
    if (nui_cutscene_obj* a = named_actor(p, s.STRING1, note)) {
        // From here on the actor answers to the new name only, so the steps that follow have to
        // use it.
        a->gameObject()->name = s.STRING2;
        note = "\"" + s.STRING1 + "\" is now \"" + s.STRING2 + "\"";
    }
}

void obj_scale(player& p, const step& s, std::string& note) {
    if (nui_cutscene_obj* a = named_actor(p, s.STRING1, note)) {
        // Sets the size outright instead of multiplying the present one, so repeating the step
        // changes nothing.
        a->transform()->setLocalScale({s.TIMER, s.TIMER, s.TIMER});
        note = "\"" + s.STRING1 + "\" " + number(s.TIMER);
    }
}

void set_face(player& p, const step& s, std::string& note) {
    const std::string& name = s.NPC ? s.NPC->name : s.STRING1;
    // With a character the face comes from the face asset, otherwise from the step's own mesh
    // name. An empty result leaves the present face on.
    const std::string face = s.NPC ? (s.FACE ? s.FACE->MESH : std::string()) : s.MESH;
    nui_cutscene_obj* a = named_actor(p, name, note);
    if (!a) return;
    _faces* faces = a->gameObject()->getComponentInChildren<_faces>(true);
    if (!faces) {
        note = "\"" + name + "\" has no face switcher";
        return;
    }
    if (!face.empty()) faces->set_face(face);
    note = "\"" + name + "\" " + face;
}

void manage_gun(player& p, const step& s, std::string& note) {
    using gun = place_cutscene::gun_type;
    nui_cutscene_obj* a = named_actor(p, s.STRING1, note);
    if (!a) return;
    biker* b = a->gameObject()->getComponent<biker>();
    if (!b) {
        note = "\"" + s.STRING1 + "\" is no rider";
        return;
    }
    // The gun's scale is read before it changes parent, so that it can be put back on the gun
    // afterwards. A rider without a gun loads one first; if that yields none, the scale stays at
    // 1.
    eng::Vec3 scale{1, 1, 1};
    if (b->gunT) scale = b->gunT->localScale();
    else {
        b->load_gun();
        if (b->gunT) scale = b->gunT->localScale();
    }
    switch (s.GUN) {
    case gun::right_hend: b->set_gun_parent(b->rh_item.get()); break;
    case gun::left_hend: b->set_gun_parent(b->lh_item.get()); break;
    // Back and hide use the same parent and differ only in whether the gun is switched on below.
    case gun::back:
    case gun::hide: b->set_gun_parent(b->gun_root.get()); break;
    }
    if (eng::GameObject* g = b->gun.get()) {
        if (s.GUN == gun::hide) g->setActive(false);
        else {
            g->setActive(true);
            if (b->gunT) b->gunT->setLocalScale(scale);
        }
    }
    note = "\"" + s.STRING1 + "\" " + eng::EnumNames<gun>::names()[static_cast<size_t>(s.GUN)];
}

void obj_play_aniclip(player& p, const step& s, std::string& note) {
    const std::string& name = s.NPC ? s.NPC->name : s.STRING1;
    eng::AnimationClip* clip = s.ANICLIP;
    // The character's clip asset overrides the plain clip, but a character step without one still
    // uses ANICLIP.
    if (s.NPC && s.CLIP) clip = s.CLIP->CLIP;
    nui_cutscene_obj* a = named_actor(p, name, note);
    if (!a) return;
    eng::Animation* anim = animation_of(a->gameObject());
    if (!anim || !clip) {
        // An actor without a clip player, or a step without a clip: it stands as it is.
        note = "\"" + name + "\" " + (anim ? "gets no clip" : "has no animation player") + ", skipped";
        return;
    }
    // Cross-fading finds the clip by name, so it has to be added first. A clip already held under
    // that name is kept and played in place of the step's own.
    if (!anim->hasClip(clip->name)) anim->addClip(clip, clip->name);
    anim->crossFade(clip->name, s.TIMER);
    note = "\"" + name + "\" " + clip->name;
}

void prepare_show_item(player& p, const step& s, std::string& note) {
    // The message does not depend on the actor: it is requested even when the name below is not
    // found.
    if (s.BOOL)
        if (message* m = G::get(&G::MESSAGE)) m->show("cutscene_show_item_in_shop");
    nui_cutscene_obj* a = named_actor(p, s.STRING1, note);
    if (!a) return;
    eng::GameObject* go = a->gameObject();
    eng::Transform* T = go->transform();
    if (go->getComponent<bike>()) T->setLocalScale({1.4f, 1.4f, 1.4f});
    if (go->getComponent<biker>()) T->setLocalEulerAngles({0, -16, 0});
    if (go->getComponent<gun_props>()) {
        T->setLocalEulerAngles({-91, 76, -288});
        T->setLocalScale({2.5f, 2.5f, 2.5f});
        // The target height is 0.3 and the start lies 2.4 lower, at -2.1. POS is set first because
        // the start is worked out from it.
        a->POS = {-0.1f, 0.3f, 0.5f};
        T->setLocalPosition(a->POS - eng::Vec3{0, 2.4f, 0});  // it rises into place
    }
    note = "\"" + s.STRING1 + "\"";
}

// ---- The stage -------------------------------------------------------------------------------

void set_spacing(player& p, const step& s, std::string& note) {
    // add_obj reads this when it places an actor, so a spacing meant for a newcomer has to be set
    // before that actor's step.
    p.linear_spacing = s.TIMER;
    note = number(s.TIMER);
}

void set_cam_shake(player& p, const step& s, std::string& note) {
    p.shake_cam = s.TIMER;
    note = number(s.TIMER);
}

void back_color(player& p, const step& s, std::string&) {
    p.bgrCOLORphase = 0;
    // The old target becomes the new start, so it must be copied before it is overwritten. After a
    // change to blue, a step to green therefore runs from blue to green.
    p.bgrCOLORfrom = p.bgrCOLORto;
    p.bgrCOLORto = s.COLOR1;
}

void set_front_fader(player& p, const step& s, std::string&) {
    p.front_fader_lerp = 0.01f;
    // Both ends come from the step, so unlike the background tint this fade does not carry on from
    // the colour of the one before.
    p.front_fader_from = s.COLOR1;
    p.front_fader_to = s.COLOR2;
    p.front_fader_speed = s.TIMER;
}

void play_sound(player&, const step& s, std::string& note) {
    if (!s.SOUND) return;
    if (audio* a = G::get(&G::AUDIO)) a->play(s.SOUND);
    note = s.SOUND->name;
}

void screen_fx(player&, const step& s, std::string& note) {
    if (!s.SCREEN_FX) return;
    if (screen_effects* fx = G::get(&G::SCREENFX)) fx->show_se(s.SCREEN_FX);
    note = s.SCREEN_FX->name;
}

}  // namespace cutscene_steps
