/*
 * Runs a shooting game in which bottles, bombs and bullet refills are thrown toward the hero and
 * the pointer aims his gun. restart sets up a game and ManualUpdate advances it: drop throws an
 * item, the flight loop moves it, shoot finds what the shot meets and hit applies the result.
 * loose_timer carries the state they share: 0 while the game runs, 1 after a loss, below zero
 * after a win. Score, best score and bullets live in the object that host returns; both scores are
 * coded there and are decoded before they are compared with plain numbers.
 */
#include "game/screens/bottle_shooter/nui_bottle_shooter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/audio.h"
#include "game/core/debug.h"
#include "game/core/localization.h"
#include "game/core/save_load.h"
#include "game/core/soundUnit.h"
#include "game/core/symbols.h"
#include "game/enemies/gun_props.h"
#include "game/player/_faces.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/nui_special_place.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/shop/coinprice_controller.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event.h"
#include "game/story/s_event_btn_nui.h"
#include "game/story/s_event_daily.h"
#include "game/story/special_place_slider.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"

using eng::Vec3;

namespace {

constexpr float start_countdown = 1.51f;
// A win puts this into loose_timer, and ManualUpdate counts it up to -1, so the closing group
// comes 0.2 s after the win.
constexpr float won_delay = -1.2f;
constexpr float gone_below = -1;        // a throwable under this local y has fallen out
constexpr float bomb_gone_below = -3;   // bombs fall farther before they go
constexpr float in_range_z = 0.8f;      // throws start at z 1.2; nearer than this they can be hit
constexpr float close_bomb_z = 0.55f;   // a bomb shot nearer than this blows up at the hero
constexpr float idle_turn = 11.5f;      // aim angles beyond this take the up or down pose

bool named(const eng::GameObject* go, std::string_view name) { return go && go->name == name; }

bool active(const nui_bottle_shooter::_drop& d) { return d.GO && d.GO->activeSelf(); }

void hide(nui_bottle_shooter::_drop& d) {
    if (d.GO) d.GO->setActive(false);
}

void hide_all(std::vector<nui_bottle_shooter::_drop>& list) {
    for (auto& d : list) hide(d);
}

// Where the shooter's sounds play: offsets from the main camera.
Vec3 at_camera(Vec3 offset) {
    eng::Camera* c = G::get(&G::cam);
    return (c ? c->transform()->position() : Vec3{}) + offset;
}

void play_sound(const char* name, Vec3 offset) {
    if (audio* a = G::get(&G::AUDIO)) a->play(name, at_camera(offset));
}

// The hero gun's sound units (the hub's hero, his rider, the rider's gun).
gun_props* hero_gun() {
    player* pl = G::get(&G::PL);
    biker* b = pl ? pl->bikerS.get() : nullptr;
    return b ? b->gunS.get() : nullptr;
}

// Takes a member pointer, so a caller can name the sound unit without checking the player, rider
// and gun first: a missing link simply means no sound.
void play_gun(soundUnit* gun_props::*which, Vec3 offset) {
    if (gun_props* g = hero_gun())
        if (soundUnit* s = g->*which) s->play(at_camera(offset));
}

void show_effect(const char* name) {
    if (screen_effects* s = G::get(&G::SCREENFX)) s->show_se(name);
}

void show_message(const char* preset) {
    if (message* m = G::get(&G::MESSAGE)) m->show(preset);
}

// Without a hub both functions return their input, so a score written through code still reads
// back the same through decode.
float decode(float coded) { return G::AME ? G::AME->decode(coded) : coded; }
float code(float plain) { return G::AME ? G::AME->code(plain) : plain; }

// Screen angle of `p` seen from `from`, in degrees, measured so that straight right is 0 and up
// is negative (the trail turns about its own x by this angle).
float screen_angle(Vec3 p, Vec3 from) {
    // With x given first, atan2 measures from straight up: a point 100 right and 100 above gives
    // 45 - 90 = -45, and one 100 right and 100 below gives 135 - 90 = 45.
    return std::atan2(p.x - from.x, p.y - from.y) * eng::RAD2DEG - 90;
}

Vec3 screen_point(eng::Transform* t) {
    eng::Camera* c = G::get(&G::cam);
    return c && t ? c->worldToScreenPoint(t->position()) : Vec3{};
}

}  // namespace

// ---- Pools ------------------------------------------------------------------------------------

void nui_bottle_shooter::start() { build_pools(); }

// Sorts the children into pools once; start and restart both call it, and whichever comes first
// does the work. The bottle, bullets and bomb lists hold copies of the records in drops: a copy
// shares the object but not the flight values.
void nui_bottle_shooter::build_pools() {
    if (pools_built_) return;
    pools_built_ = true;
    drops.clear();
    drops_bottles.clear();
    drops_bombs.clear();
    drops_bullets.clear();
    for (eng::Transform* c : transform()->children()) {
        eng::GameObject* go = c->gameObject();
        if (named(go, "aim") || named(go, "gun_trail") || named(go, "poshelper")) continue;
        _drop d;
        d.GO = go;
        d.TR = c;
        d.speed = 2;
        // Inactive means free to throw: drop looks for an item by this flag, and hide gives one
        // back by clearing it.
        go->setActive(false);
        drops.push_back(d);
        if (named(go, "bottle")) drops_bottles.push_back(d);
        else if (named(go, "bullets")) drops_bullets.push_back(d);
        else if (named(go, "bomb")) drops_bombs.push_back(d);
    }
    // The bottle list is reshuffled into the spare buffer before every bottle throw and the two
    // swap; both are sized once here so that play never allocates.
    drops_bottles.reserve(drops_bottles.size());
    shuffle_spare_.reserve(drops_bottles.size());
    if (trailTR) trailTR->gameObject()->setActive(false);
}

// ---- A game -----------------------------------------------------------------------------------

nui_special_place_cutscene* nui_bottle_shooter::host() const { return G::get(&G::NUIplacecutscene); }

// Follows the chosen button of the special place's menu to its event. No value means that no daily
// event is chosen, which is not the same as a goal of 0: hit cannot win without a value, while the
// message texts show 0 for it.
std::optional<int> nui_bottle_shooter::daily_goal() {
    nui_special_place* place = G::get(&G::NUIplace);
    special_place_slider* menu = place ? place->SPSLIDER.get() : nullptr;
    s_event_btn_nui* btn = menu ? menu->cur_btn.get() : nullptr;
    s_event_daily* daily = btn && btn->EVENT ? btn->EVENT->is_daily() : nullptr;
    if (!daily) return std::nullopt;
    return daily->bottle_count;
}

void nui_bottle_shooter::restart() {
    build_pools();
    if (trailTR) trailTR->gameObject()->setActive(false);
    trail_phase = 1;
    // Zero opens the game: throws, shots and losses are all tested against exactly this value.
    loose_timer = 0;
    timer = start_countdown;
    ready_wait = 0;
    hide_all(drops);
    // The stage no longer places the shooter: it stands where the game wants it.
    if (auto* actor = gameObject()->getComponent<nui_cutscene_obj>()) actor->setEnabled(false);
    transform()->setLocalPosition({0, 0.6f, 0.6f});
    transform()->setLocalEulerAngles({0, 0, 0});
    // ManualUpdate takes the frame's time off before testing, so the first throw comes as soon as
    // time moves on.
    drop_timer = 0;
    // Whole-number ranges leave out the upper bound, so both counts start at 3 to 7. From 3, drop
    // counts 2, 1, 0 and the third throw is a bomb.
    bomb_culldown = eng::Random::range(3, 8);
    bullets_culldown = eng::Random::range(3, 8);
    drop_mode = 0;
    if (nui_special_place_cutscene* h = host()) {
        h->bs_score = code(0);
        h->bs_bullets = 8;
        h->bs_new_best = false;
    }
    play_gun(&gun_props::sound_aim, {1, 0, 0.3f});
}

// Picks the pace of the coming throws from the number of bottles hit, with chance mixing
// neighbouring modes. It runs after the score has gone up, and drop reads the mode at the next
// throw.
void nui_bottle_shooter::update_drop() {
    nui_special_place_cutscene* h = host();
    const float s = h ? decode(h->bs_score) : 0;
    // The added 1 makes b itself possible, so r(1, 4) == 1 holds one time in four.
    auto r = [](int a, int b) { return eng::Random::range(a, b + 1); };
    if (s <= 1) drop_mode = 0;
    else if (s <= 3) drop_mode = r(0, 1);
    else if (s <= 9) drop_mode = r(1, 2);
    else if (s <= 15) drop_mode = r(2, 3);
    else if (s <= 20) drop_mode = r(2, 4);
    else if (s <= 25) drop_mode = r(3, 4);
    else if (s <= 30) {
        drop_mode = r(3, 4);
        if (r(1, 4) == 1) drop_mode = 2;
    } else {
        drop_mode = 5;
        const bool four = r(1, 4) == 1;
        const bool three = r(1, 10) == 1;
        // The later test wins: mode 3 comes in 10 percent of the draws, mode 4 in 0.25 * 0.9 =
        // 22.5 percent and mode 5 in the other 67.5 percent.
        if (four) drop_mode = 4;
        if (three) drop_mode = 3;
    }
}

// Makes one throw and sets the wait until the next. Both counts go down on each throw, a bomb's
// included. When bomb and bullets are due together the bomb goes first, and the bullets, still at
// 0 or less, go with the next throw that is not a bomb.
void nui_bottle_shooter::drop() {
    // One row for each drop_mode: the shortest and longest wait in seconds. Mode 3 waits between
    // 0.362 and 0.63 s.
    static constexpr float pace[6][2] = {{1, 1.5f}, {0.78f, 1.21f}, {0.575f, 0.925f}, {0.362f, 0.63f}, {0.2f, 0.35f}, {0.15f, 0.5f}};
    const int m = std::clamp(drop_mode, 0, 5);
    drop_timer = eng::Random::range(pace[m][0], pace[m][1]);
    --bomb_culldown;
    --bullets_culldown;
    // A count of 1 is the throw just before the bomb and 0 is the bomb's own, so the wait set here
    // falls on both sides of it.
    if (bomb_culldown <= 1) {
        // A longer pause before and after a bomb.
        drop_timer = eng::Random::range(0.65f, 1.2f);
        if (bomb_culldown <= 0) {
            drop(drops_bombs);
            // Gives 1 to 9; after a 1 the very next throw is a bomb again.
            bomb_culldown = eng::Random::range(1, 10);
            return;
        }
    }
    if (bullets_culldown > 0) {
        // drop takes the first free record of a list, so it is the new order that makes the choice
        // of bottle random.
        std::vector<_drop> shuffled = shuffle_drop(drops_bottles);
        shuffle_spare_.swap(drops_bottles);  // the emptied list becomes the next spare
        drops_bottles.swap(shuffled);
        drop(drops_bottles);
    } else {
        drop(drops_bullets);
        bullets_culldown = eng::Random::range(6, 10);
    }
}

// Throws the first inactive item of the list. When all of them are in flight the throw is heard
// but nothing appears.
void nui_bottle_shooter::drop(std::vector<_drop>& DROPLIST) {
    play_sound("throw", {1, 0, -0.75f});
    auto it = std::find_if(DROPLIST.begin(), DROPLIST.end(), [](const _drop& d) { return d.GO && !d.GO->activeSelf(); });
    if (it == DROPLIST.end()) return;
    auto r = [](float a, float b) { return eng::Random::range(a, b); };
    eng::Transform* t = it->TR.get();
    if (!t) return;
    t->setLocalPosition({0, r(-0.3f, 0.3f), 1.2f});
    t->setLocalEulerAngles(Vec3{r(-0.2f, 0.2f), r(-1, 1), r(-0.2f, 0.2f)} * 180);
    it->ANG = Vec3{r(-1, 1), r(-1, 1), r(-1, 1)} * 360;
    it->VEL = {0, r(0.8f, 1), r(-0.7f, -1)};
    it->GO->setActive(true);
    it->speed = r(2, 2.8f);
    // The same object is held in `drops` too; its flight reads that record.
    for (_drop& d : drops)
        if (d.GO == it->GO) {
            d.ANG = it->ANG;
            d.VEL = it->VEL;
            d.speed = it->speed;
        }
}

// Moves random picks out of source until it is empty and returns them in their new order. The
// result grows in the spare buffer, which the caller must refill by swapping, as drop does.
std::vector<nui_bottle_shooter::_drop> nui_bottle_shooter::shuffle_drop(std::vector<_drop>& source) {
    std::vector<_drop> out = std::move(shuffle_spare_);
    out.clear();
    out.reserve(source.size());
    while (!source.empty()) {
        const int i = eng::Random::range(0, static_cast<int>(source.size()));
        out.push_back(source[static_cast<size_t>(i)]);
        source.erase(source.begin() + i);
    }
    return out;
}

// Goes on only when the score is above the best. With a best of 5, the sixth bottle shows the
// message and sets bs_new_best, and the seventh only raises and saves the best. A first best, up
// from 0, is saved without a message.
void nui_bottle_shooter::check_newbest() {
    nui_special_place_cutscene* h = host();
    if (!h) return;
    const float best = decode(h->bs_best_score);
    if (decode(h->bs_score) <= best) return;
    if (!h->bs_new_best && best > 0)
        if (nui_controller* ui = G::get(&G::NUIcontroller)) {
            const localization* loc = G::get(&G::LOC);
            const std::string msg = loc ? loc->find_string("bs_newbest_short_msg") : std::string("$bs_newbest_short_msg");
            ui->add_info_part("<size=30>" + msg + "</size>", ui->standart_info_part_V3, 2, "green");
        }
    // Both values are in the same coding, so this copy needs no decoding.
    h->bs_best_score = h->bs_score;
    h->bs_new_best = true;
    if (save_load* sl = G::get(&G::SL)) sl->save_bottle_shooter_score();
}

// Takes everything out of the air at once, unlike lose, which leaves the items falling.
void nui_bottle_shooter::win() {
    hide_all(drops);
    loose_timer = won_delay;
    log_end("won");
}

// A loose_timer of 1 stops throws, shots and further losses but not the flight loop, so what is in
// the air falls on until it is hidden.
void nui_bottle_shooter::lose() {
    OrvoPrefs::SetInt("daily_attempts", 3);
    loose_timer = 1;
    log_end("lost");
}

void nui_bottle_shooter::log_end(const char* how) const {
    const nui_special_place_cutscene* h = host();
    char line[96];
    std::snprintf(line, sizeof line, "bottle shooter: %s with %d bottles", how, h ? static_cast<int>(decode(h->bs_score)) : 0);
    eng::Log::info(line);
}

// ---- The frame --------------------------------------------------------------------------------

eng::Animation* nui_bottle_shooter::hero_with(eng::AnimationClip* clip) {
    eng::Animation* a = ANIM.get();
    if (!a || !clip) return nullptr;
    // The clip is added under its own name at first use, so callers can play it by that name; a
    // null result tells them to skip it.
    if (!a->hasClip(clip->name)) a->addClip(clip, clip->name);
    return a;
}

void nui_bottle_shooter::play_clip(eng::AnimationClip* clip, float fade) {
    if (eng::Animation* a = hero_with(clip)) a->crossFade(clip->name, fade);
}

void nui_bottle_shooter::miss_reaction(const char* preset) {
    show_effect("se_hero_shot_overtime");
    play_clip(bottle_falled, 0.2f);
    show_message(preset);
}

// Advances the game by one frame. The throw comes before the flight step, so a new item moves in
// the frame it is thrown; the shot comes after it, so items are tested where they have just moved
// to.
void nui_bottle_shooter::ManualUpdate() {
    const float dt = eng::Time::deltaTime();
    nui_special_place_cutscene* h = host();

    if (loose_timer < -1) {
        loose_timer += dt;
        if (loose_timer >= -1) {
            // Set to exactly -1, the timer no longer passes the outer test, so the closing group
            // is added once for each win.
            loose_timer = -1;
            if (nui* ui = G::get(&G::NUI)) ui->add_group("fin_roadtrip");
            if (message* m = G::get(&G::MESSAGE); m && m->GO) m->GO->setActive(false);
        }
    }

    debug* dbg = G::get(&G::DBG);
    if (h && dbg && dbg->enable_hotkeys && eng::Input::getKeyDown(eng::Key::Backspace)) {
        h->bs_score += 50;
        check_newbest();
        update_drop();
        lose();
        miss_reaction("bottle_shooter_miss");
    }

    if (loose_timer == 0) {
        drop_timer -= dt;
        if (drop_timer < 0) drop();
    }

    for (_drop& d : drops) {
        if (!active(d)) continue;
        eng::Transform* t = d.TR.get();
        // speed scales both this step and the pull on VEL.y below, so it sets how fast an item
        // runs along its path but not the path's shape. From y 0 with VEL.y 1 and speed 2, a
        // bottle sinks under y -1 after about 1.4 s.
        t->setLocalPosition(t->localPosition() + d.VEL * (dt * d.speed));
        t->rotate({0, d.ANG.x * dt, 0});
        t->rotate({0, 0, d.ANG.y * dt});
        d.VEL.y -= dt * d.speed;
        const float y = t->localPosition().y;
        // A fallen bottle loses the game, while bombs and bullets that fall are only hidden. lose
        // changes loose_timer, so a second bottle falling in the same frame is not counted as
        // another loss.
        if (y < gone_below && loose_timer == 0 && named(d.GO.get(), "bottle")) {
            lose();
            miss_reaction("bottle_shooter_miss");
        }
        if (named(d.GO.get(), "bomb") ? y < bomb_gone_below : y < gone_below) hide(d);
    }

    // shoot returns false only when the shot has won the game; the rest of the frame is then
    // skipped and no trail is started.
    if (h && loose_timer == 0 && eng::Input::getMouseButtonDown(0))
        if (!shoot(eng::Input::mousePosition())) return;

    // Tested after the shot, because the last bullet may hit the bullets item and bring the count
    // back to 8.
    if (h && h->bs_bullets < 1 && loose_timer == 0) {
        lose();
        miss_reaction("bottle_shooter_empty");
    }

    if (trail_phase < 1) {
        trail_phase += 5 * dt;
        if (trail_phase >= 1) {
            if (trailTR) trailTR->gameObject()->setActive(false);
        } else if (trailTR) {
            // The trail lasts 0.2 s, thinning in y while it stretches in z: halfway, at phase 0.5,
            // the scales are 1.5 and 1.6.
            trailTR->setLocalScale({1, 3 - 3 * trail_phase, 2.5f * trail_phase + 0.35f});
        }
    }
}

// Needs a host, which ManualUpdate checks before calling. The bullet is spent before the pointer
// is tested, so a click level with poshelper or left of it costs one without sound, trail or hit.
bool nui_bottle_shooter::shoot(Vec3 pointer) {
    nui_special_place_cutscene* h = host();
    --h->bs_bullets;
    if (!poshelper || pointer.x <= screen_point(poshelper.get()).x) return true;

    const Vec3 trail = screen_point(trailTR.get());
    const float A = screen_angle(pointer, trail);
    if (trailTR) trailTR->setLocalEulerAngles({A, 0, 0});
    if (eng::Animation* a = hero_with(AIM_shot)) a->play(AIM_shot->name);
    // Angles grow downward: 20 takes the down pose, -20 the up pose, and 5 the middle one.
    play_clip(A > idle_turn ? AIM_idle_down : A < -idle_turn ? AIM_idle_up : AIM_idle_mid, 0.15f);
    show_effect("se_hero_shot");
    play_gun(&gun_props::sound_shot, {1, 0, 0.3f});

    const Vec3 origin = trailTR ? trailTR->localPosition() : Vec3{};
    // The loop goes on after a hit, so one shot can strike several items.
    for (_drop& d : drops) {
        if (!active(d)) continue;
        const Vec3 local = d.TR->localPosition();
        const float dist = std::clamp(Vec3::distance(local, origin), 1.0f, 2.0f);
        const float off = (screen_angle(screen_point(d.TR.get()), trail) - A) * eng::DEG2RAD;
        // The aim must be closer the farther the item is: about 18 degrees off still hits at
        // distance 1 (cosine 0.95), but only about 6 at distance 2 (cosine 0.99495). The angle is
        // measured on the screen, the distance in local space.
        if (std::cos(off) <= 0.95f + 0.04495f * (dist - 1) || local.z >= in_range_z) continue;
        if (!hit(d, h)) return false;
    }

    trail_phase = 0;
    if (trailTR) trailTR->gameObject()->setActive(true);
    return true;
}

void nui_bottle_shooter::pay_coins(const _drop& d) {
    const Vec3 at = d.TR->position();
    if (G::AME) G::AME->add_effect("bs_coins", at, 10);
    play_sound("item_airbox_coins", {1, 0, -0.3f});
    const coinprice_controller* prices = G::get(&G::COINPRICES);
    // The effect and sound above have already played by now, so they come even when no price is
    // found and nothing is paid.
    const int price = prices ? prices->get_price("bs_broken_bottle") : -1;
    if (price < 0) {
        // Without a price nothing is paid; a price of -1 would take coins from the line.
        if (!price_missing_logged_) eng::Log::info("bottle shooter: no price \"bs_broken_bottle\", the bottles pay nothing");
        price_missing_logged_ = true;
        return;
    }
    if (fin_roadtrip* fin = G::get(&G::FINRT)) fin->add_statline_collected_gold(price);
}

// Applies one hit by the item's name and returns false only when it wins the game. The caller must
// pass an active item and a host.
bool nui_bottle_shooter::hit(_drop& d, nui_special_place_cutscene* h) {
    const bool bomb = named(d.GO.get(), "bomb");
    const bool close = d.TR->localPosition().z < close_bomb_z;
    // A bomb hit at z 0.55 or farther stays in flight and shows only the small effect; nearer than
    // that it goes off and the game is lost.
    if (!bomb || close) hide(d);
    if (G::AME) G::AME->add_effect("hit_small", d.TR->position(), 2);

    if (named(d.GO.get(), "bottle")) {
        h->bs_score += 1;  // the coding is a plain offset, so one more on the coded value is one more bottle
        check_newbest();
        update_drop();
        play_sound("hit_glass", {1, 0, -0.45f});
        const float score = decode(h->bs_score);
        // True when the score is a multiple of five, so the 5th, 10th and 15th bottles pay and the
        // 6th does not.
        if (score * 0.2f == std::nearbyint(score * 0.2f)) pay_coins(d);
        // Outside a daily there is no goal, and count alone never wins.
        if (const std::optional<int> goal = daily_goal(); goal && score >= static_cast<float>(*goal)) {
            win();
            return false;
        }
    } else if (named(d.GO.get(), "bullets")) {
        if (nui_controller* ui = G::get(&G::NUIcontroller)) {
            const std::string glyph = G::AME && G::AME->SYM ? G::AME->SYM->bs_max_bullets : std::string();
            ui->add_info_part("<size=80>" + glyph + "</size>", ui->standart_info_part_V3, 2, "green");
        }
        // Refills rather than adds: with 5 bullets left the count becomes 8, not 13.
        h->bs_bullets = 8;
        play_gun(&gun_props::sound_reload, {1, 0, -0.3f});
    } else if (bomb && close) {
        show_effect("se_bs_bang");
        play_clip(bomb_bang, 0.2f);
        if (eng::Animation* a = ANIM.get())
            if (auto* faces = a->gameObject()->getComponent<_faces>()) faces->set_face("face_scary_blink");
        // The face and the bang clip are set here in place of miss_reaction, which would play the
        // fallen-bottle clip.
        lose();
        show_message("bottle_shooter_boom");
        play_sound("bang", {1, 0, -0.3f});
    }
    return true;
}

ENG_KIND(nui_bottle_shooter)
