/*
 * Moves a pick-up box between lying free, falling towards the hero and flying into its taker.
 * update() runs one step per frame: a set magnet_to comes before condition, and a box in the
 * not_taken state is left alone. Both the free and the falling step end in force_take(), which
 * grants the contents and sets magnet_to; update_taken() then plays the flight and hides the box.
 * set_falling() enters the box in the player's combat_wait_list, whose order spaces out the
 * falling objects, and onDisable() removes it, so hiding a box also gives up its place.
 */
#include "game/world/item_box.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/localization.h"
#include "game/core/properties.h"
#include "game/core/save_load.h"
#include "game/core/soundUnit.h"
#include "game/core/text_room.h"
#include "game/core/timed_mark.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/npc.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/effects.h"
#include "game/player/player.h"
#include "game/shop/item_perk.h"
#include "game/shop/coinprice.h"
#include "game/story/arcade.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_main.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/tasks/task_combat.h"
#include "game/ui/nui_controller.h"
#include "game/world/obj.h"
#include "game/world/phys_garbage.h"
#include "game/world/road_builder.h"

using eng::Random;
using eng::Vec3;

namespace {
std::string box_event_name = with_room(64);
std::string perk_text = with_room(128);  // a perk box's pop-up
std::string info_text = with_room(128);  // a box's info line

constexpr float kTakeDistance = 1.2f;       // a rider this close takes (or knocks loose) a free box
constexpr float kJeepKnockDistance = 1.5f;  // a living jeep this close knocks a bad box loose
constexpr float kLeftBehind = 30.0f;        // a free box this far behind the hero hides
constexpr float kLeftBehindInEvent = 5.0f;  // ... or this far while a non-race event runs
constexpr float kDropClock = 4.5f;          // a falling box not caught by then is lost
constexpr float kBadCatchLimit = 3.5f;      // a bad falling box can no longer be caught
constexpr float kAimingHover = 2.625f;      // the fall's clock stops here while the hero aims

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 random_spin() {
    return {static_cast<float>(Random::range(-360, 360)), static_cast<float>(Random::range(-360, 360)),
            static_cast<float>(Random::range(-360, 360))};
}
bool ridden(bike* b) { return b && b->bike_RB && b->bike_RB->isKinematic(); }
biker* hero_rider() {
    player* PL = G::get(&G::PL);
    return PL ? PL->bikerS.get() : nullptr;
}
bike* hero_bike() {
    biker* h = hero_rider();
    return h ? h->BIKE.get() : nullptr;
}
}  // namespace

void item_box::awake() {
    if (!GO) GO = gameObject();
    if (!TR) TR = transform();
}

// Boxes are reused, so traces of the last use are cleared: a magnet_to left set would send the box
// straight to its former taker. The condition named taken is the one update() treats as free.
void item_box::onEnable() {
    tr()->setLocalScale({1, 1, 1});
    condition = _condition::taken;
    hero_catching = 0;
    magnet_to = nullptr;
    magnet_timer = 0;
}

void item_box::onDisable() {
    player* PL = G::get(&G::PL);
    if (!PL) return;
    auto& list = PL->combat_wait_list;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == gameObject(); });
    // Objects queued behind move up one place, so update_falling() then compares them with a new
    // neighbour.
    if (it != list.end()) list.erase(it);
}

bool item_box::taken_by_autoplay() {
    // Under the developer autoplay the hero's bike takes every good box at once.
    debug* DBG = G::get(&G::DBG);
    if (!DBG || !DBG->autoplay || bad_item) return false;
    force_take(hero_bike());
    return true;
}

bool item_box::in_wait_list() const {
    player* PL = G::get(&G::PL);
    if (!PL) return false;
    for (const auto& r : PL->combat_wait_list)
        if (r.get() == gameObject()) return true;
    return false;
}

void item_box::hide() { gameObject()->setActive(false); }

void item_box::report_not_taken() {
    if (arcade* A = G::get(&G::ARCADE)) A->challenge_event(event_name("ch_not_taken_", gameObject()->name));
}

void item_box::set_falling() {
    eng::Transform* t = tr();
    const Vec3 p = t->position();
    float centre_z = p.z;
    if (G* g = G::AME) centre_z = g->line_pos(p.x).z;
    // The box keeps its sideways place on the road during the fall, at most 3 from the centre
    // line: at z 7 with the centre at 2, the offset 5 becomes 3.
    falling_z = std::clamp(p.z - centre_z, -3.0f, 3.0f);
    t->setParent(nullptr, true);
    condition = _condition::falling;
    angular_vel = random_spin();
    if (player* PL = G::get(&G::PL))
        if (!in_wait_list()) PL->combat_wait_list.emplace_back(gameObject());
}

void item_box::update() {
    if (!G::AME) return;
    // magnet_to is tested first because force_take() leaves condition as it was; a box flying to
    // its taker would otherwise go on being handled as free or falling.
    if (magnet_to) update_taken();
    else if (condition == _condition::taken) update_free();
    else if (condition == _condition::falling) update_falling();
}

void item_box::update_taken() {
    eng::Transform* t = tr();
    const float dt = eng::Time::deltaTime();
    // The timer runs at twice game time, so the 0.5 that hides the box comes after 0.25 s, when f
    // is 0.875 and the box has covered seven eighths of its path.
    magnet_timer += 2 * dt;
    const Vec3 taker = magnet_to->position();
    // Both ends are measured from the taker's present place, so the box keeps up with a moving
    // rider.
    const Vec3 from = taker + magnet_offset;
    const Vec3 to = taker + Vec3{0, 0.5f, 0};
    const float f = clamp01(magnet_timer * 1.75f);
    t->setPosition(from + (to - from) * f);
    const float s = G::AME->curves.take_item_scale.evaluate(magnet_timer);
    t->setLocalScale({s, s, s});
    if (magnet_timer > 0.05f && item_name == "explosion") {
        if (effects* EF = G::get(&G::EF)) EF->bang(taker.x + 2.5f, t->position().y, t->position().z, 3, -1.5f, "item_explosion");
        hide();
        return;
    }
    if (magnet_timer > 0.5f) hide();
}

void item_box::update_free() {
    G* g = G::AME;
    player* PL = G::get(&G::PL);
    if (taken_by_autoplay()) return;
    eng::Transform* t = tr();
    const Vec3 p = t->position();
    biker* hero = hero_rider();
    // A box on a parent travels with it, so it is not judged left behind. With the hero at x 100,
    // a loose box at 94 goes during a non-race event, but otherwise stays until it is below 70.
    if (!t->parent() && hero) {
        const float hx = hero->transform()->position().x;
        event_controller* EVENT = G::get(&G::EVENT);
        s_event* ev = EVENT ? EVENT->current : nullptr;
        if (p.x < hx - kLeftBehind || (ev && !ev->is_race() && p.x < hx - kLeftBehindInEvent)) {
            hide();
            report_not_taken();
            return;
        }
    }
    // A box placed small grows to full size at 1 per second.
    const float s = clamp01(t->localScale().x + eng::Time::deltaTime());
    t->setLocalScale({s, s, s});
    if (!PL) return;
    for (const auto& ref : PL->bikes_list) {
        bike* b = ref.get();
        if (!ridden(b) || !b->BIKER) continue;
        biker* rider = b->BIKER.get();
        const bool enemy = (b->OBJ && b->OBJ->ene) || (rider->OBJ && rider->OBJ->ene);
        const Vec3 rp = rider->transform()->position();
        if ((t->position() - rp).length() >= kTakeDistance) continue;
        if (enemy) {
            // Enemies knock a bad box loose; a good one they leave alone.
            if (bad_item) {
                if (audio* A = G::get(&G::AUDIO)) A->play("hit", t->position());
                g->add_effect("hit", rp, 2);
                set_falling();
                return;
            }
        } else {
            force_take(b);
            // force_take() can refuse, as with a second perk box in a section; magnet_to is then
            // still empty and the next rider is tried.
            if (magnet_to) return;
        }
    }
    // A living jeep that drives into a bad box knocks it loose too.
    if (!bad_item) return;
    for (const auto& ref : PL->npcs) {
        npc* n = ref.get();
        obj* o = n && n->is_jeep() ? n->OBJ.get() : nullptr;
        if (!o || !o->life_prop_ID || !(o->life_prop_ID->count > 0)) continue;
        if ((t->position() - o->transform()->position()).length() >= kJeepKnockDistance) continue;
        if (audio* A = G::get(&G::AUDIO)) A->play("hit", t->position());
        g->add_effect("hit", t->position(), 2);
        set_falling();
        return;
    }
}

void item_box::update_falling() {
    G* g = G::AME;
    player* PL = G::get(&G::PL);
    if (taken_by_autoplay()) return;
    // The clock before this frame serves twice: to undo the frame's advance when the box must
    // wait, and to notice the bounce mark being passed.
    const float h0 = hero_catching;
    if (h0 > kDropClock) {
        report_not_taken();
        hide();
        return;
    }
    biker* hero = hero_rider();
    if (!hero) return;
    const float dt = eng::Time::deltaTime();
    hero_catching += dt;
    // Aiming also pulls a later clock back: 3.0 becomes 2.625, where the box is steered to about 2
    // ahead of the hero, outside the catching distance of 1.
    if (hero->aimpoint) hero_catching = std::min(hero_catching, kAimingHover);
    // A bad box speeds up: the extra rate grows from 0 at clock 0.5 to 3 at 2.5, so at 1.5 the
    // clock runs at 2.5 times game time. A good one runs at double rate up to 2, eases to 1.5
    // times by 2.5, then follows game time.
    if (bad_item) hero_catching += dt * clamp01(hero_catching * 0.5f - 0.25f) * 3;
    else if (hero_catching < 2.5f) hero_catching += dt * clamp01(3 - hero_catching);

    eng::Transform* t = tr();
    Vec3 p = t->position();
    // Several falling objects arrive one after another, one unit apart.
    if (PL && PL->combat_wait_list.size() > 1 && PL->combat_wait_list.front().get() != gameObject()) {
        // Behind the front of the queue, a box looks at the one directly before it. If that one is
        // at x 20 and this one at 20.4, less than 1 ahead, this clock stands still for the frame;
        // from third place on, the box is also put at 21 before the easing below.
        auto& list = PL->combat_wait_list;
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i].get() == gameObject()) {
                eng::GameObject* before = list[i - 1].get();
                if (before && before->transform()->position().x > p.x - 1) {
                    hero_catching = h0;
                    if (i >= 2) p.x = before->transform()->position().x + 1;
                }
                break;
            }
    }
    const float s = clamp01(t->localScale().x + dt);
    t->setLocalScale({s, s, s});

    const Vec3 hp = hero->transform()->position();
    // The clock drives the approach: the point asked for lies 5 ahead of the hero at clock 0 and
    // 1.075 behind at 4.5.
    const Vec3 c = g->line_pos(hp.x + 5 - 1.35f * hero_catching);
    const float curve = (bad_item ? g->curves.hero_catching_bad : g->curves.hero_catching).evaluate(hero_catching);
    // The pull on x tightens as the clock runs, from a rate of 10 at 0 to 23.5 at 4.5, so the box
    // follows its target more closely near the catch.
    p.x = lerp(p.x, c.x + 0.5f, dt * (3 * hero_catching + 10));
    p.y = lerp(p.y, c.y + curve, dt * 20);
    p.z = lerp(p.z, c.z + falling_z, 2 * dt);
    const float cz = g->line_pos(p.x).z;
    p.z = std::clamp(p.z, cz - 3, cz + 3);
    t->setPosition(p);
    // The falling box sweeps the road clear ahead of itself: standing debris within 5 is knocked.
    if (PL)
        for (size_t i = 0; i < PL->phys_garbages.size(); ++i)
            if (phys_garbage* d = PL->phys_garbages[i].get()) d->hit_in_range(p + Vec3{2, 0, 0}, 5, true);

    const float bounce_at = bad_item ? 2.0f : 1.75f;
    if (passed_mark(h0, hero_catching, bounce_at)) {
        angular_vel = random_spin();
        if (audio* A = G::get(&G::AUDIO)) A->play("hit", p);
    }
    eng::Quat r = t->rotation();
    r = r * eng::Quat::angleAxis(angular_vel.x * dt, t->up());
    r = r * eng::Quat::angleAxis(angular_vel.y * dt, -t->right());
    r = r * eng::Quat::angleAxis(angular_vel.z * dt, t->forward());
    t->setRotation(r);

    bike* hb = hero_bike();
    // The x test has no lower bound, so a good box that has slipped behind the hero can still be
    // caught until the drop clock ends it. A bad one falls past untouched from clock 3.5 on.
    if ((!bad_item || hero_catching < kBadCatchLimit) && ridden(hb))
        if (p.x < hp.x + 1 && std::fabs(p.z - hp.z) < 1.5f) force_take(hb);
}

std::string_view item_box::event_name(std::string_view prefix, const std::string& box) {
    return write_joined(box_event_name, prefix, box);
}

std::string item_box::describe_take() const {
    std::string text = "loot: the hero takes " + gameObject()->name + ":";
    bool any = false;
    if (!item_name.empty()) {
        // A negative count brings its own minus sign, so just the plus is added here: a count of 2
        // reads "+2", a count of -2 reads "-2".
        text += " " + item_name + " " + (item_count >= 0 ? "+" : "") + std::to_string(item_count) +
                (bike_item ? " on the bike" : " on the rider");
        any = true;
    }
    if (is_perk) {
        text += std::string(any ? "," : "") + " perk " + is_perk->name + " +1";
        any = true;
    }
    for (const eng::EventCall& call : taken_event.calls) {
        text += std::string(any ? "," : "") + " " + call.method;
        any = true;
    }
    if (!any) text += " nothing";
    if (!infopart_string.empty()) {
        std::string shown = infopart_string;
        shown.erase(std::remove(shown.begin(), shown.end(), '$'), shown.end());
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        text += " (shows \"" + shown + "\")";
    }
    return text;
}

void item_box::force_take(bike* B) {
    if (!B) return;
    road_builder* BLD = G::get(&G::BLD);
    // The refusal comes before anything is changed, so the box stays where it is with TAKER
    // untouched.
    if (is_perk) {
        // One perk box per road section.
        if (BLD && BLD->perk_airbox_taken) return;
        if (BLD) BLD->perk_airbox_taken = true;
    }
    // Set before taken_event and take_perk() run, since the reactions and the perk test read it.
    TAKER = B;
    // A box already flying to a taker grants nothing a second time.
    if (magnet_to) return;
    eng::Transform* t = tr();
    if (audio* A = G::get(&G::AUDIO); A && take_sound) A->play(take_sound->name, t->position());
    biker* rider = B->BIKER.get();
    if (!bad_item && rider && rider->OBJ) rider->OBJ->set_max_culldown(false);
    t->setParent(nullptr, true);
    properties* list = bike_item ? B->PROPS.get() : (rider ? rider->PROPS.get() : nullptr);
    if (list && !item_name.empty()) list->CHANGE_COUNT(item_name, static_cast<float>(item_count));
    // A friendly rider other than the hero gets the sound and the property change, but none of the
    // reports, reactions, perk or text below.
    const bool by_hero = rider && rider == hero_rider();
    if (by_hero) {
        if (eng::Log::infoWanted()) eng::Log::info(describe_take());
        if (arcade* A = G::get(&G::ARCADE)) A->challenge_event(event_name("ch_taken_", gameObject()->name));
        taken_event.invoke();
        if (is_perk) take_perk();
        if (update_player_stat)
            if (player* PL = G::get(&G::PL)) PL->update_pl_state_controller();
        if (!infopart_string.empty())
            if (nui_controller* N = G::get(&G::NUIcontroller)) {
                // A "$" marks a text shown as it stands; any other is a text identifier. The text
                // is written into one kept buffer.
                std::string& text = info_text;
                if (infopart_string.find('$') != std::string::npos) {
                    text.assign(infopart_string);
                    text.erase(std::remove(text.begin(), text.end(), '$'), text.end());
                } else {
                    text.clear();
                    localization::append_text(infopart_string, text);
                }
                N->add_info_part(text, infopart_timer, infopart_color);
            }
    }
    if (rider) {
        // From the next update() on, this sends the box to update_taken(), with the offset as the
        // start of its flight.
        magnet_to = rider->transform();
        magnet_offset = t->position() - rider->transform()->position();
    }
    if (by_hero)
        if (task_combat* combat = G::AME->COMBAT()) combat->note_caught(gameObject()->name);
}

void item_box::take_perk() {
    if (!is_perk || TAKER.get() != hero_bike()) return;
    G* g = G::AME;
    if (game_state* S = G::get(&G::GSTATE)) S->add_player_perks_hold(is_perk->name, 1);
    if (nui_controller* N = G::get(&G::NUIcontroller)) {
        // The pop-up's text is written into one kept buffer: a perk is taken mid-ride.
        std::string& text = perk_text;
        static const std::string no_shadow;
        // The colour wraps the whole text; inside it the icon is set at size 100 and the name at
        // 20, and the tags close in reverse order.
        text.assign("<color=#");
        text += g->colorToHex(is_perk->COLOR.to32());
        text += ">+<size=100>";
        text += is_perk->ICO;
        text += "</size><size=20>";
        localization::append_text(is_perk->name, text);
        text += "</size></color>";
        N->add_info_part(text, 3, no_shadow);
    }
}

void item_box::take_puddle_box() {
    // As a reaction this runs through taken_event, which force_take() invokes for the hero alone,
    // after TAKER is set.
    if (TAKER) TAKER->set_uncontol_bike(3);
    if (audio* A = G::get(&G::AUDIO))
        if (bike* hb = hero_bike()) A->play("item_puddle_box", hb->transform());
}

void item_box::take_surprize_box() {
    if (!TAKER || TAKER.get() != hero_bike()) return;
    if (game_state* S = G::get(&G::GSTATE)) S->change_stat_count("surprize", 1);
    // Saved right after the count changes, so the gain does not wait for a later save.
    if (save_load* SL = G::get(&G::SL)) SL->save_player_stats();
}

void item_box::take_coin_box() {
    s_main* story = G::get(&G::STORY);
    coinprice* price = story ? story->get_cur_airbox_coin_lv() : nullptr;
    if (!price) return;
    if (fin_roadtrip* F = G::get(&G::FINRT)) F->add_statline_collected_gold(price->value);
}

void item_box::check_hero_nitro_sound() {
    if (!TAKER || TAKER.get() != hero_bike()) return;
    if (audio* A = G::get(&G::AUDIO)) A->play("nitro_start", TAKER->transform());
}

ENG_KIND(item_box)
