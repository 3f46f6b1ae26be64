/*
 * Runs the perk wheel shown before a ride: up to six slots are dealt from a shuffled perk list,
 * one press spins the wheel, the next stops it, and the chosen perk gains a bonus level for one
 * held copy. onEnable resets the state and deals the slots; update then moves the wheel under two
 * flags, start_roll while it spins and shoot while a timeline applies the perk, hides the screen
 * and starts the ride. Holdings and levels live in game_state, so after a purchase the slots are
 * simply filled again from there.
 */
#include "game/shop/roulette/perks_roulette.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/localization.h"
#include "game/core/number_text.h"
#include "game/core/save_load.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/services/FlurryStart.h"
#include "game/shop/coinprice_controller.h"
#include "game/shop/item_perk.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/nui_shop.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/shop/roulette/perks_group.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_roadtrip.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_arcade_progress_bar.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_part.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

namespace {

constexpr float kSlotStep = 60;          // degrees between slots
constexpr float kSpinTopSpeed = 500;     // degrees per second, either way
// Degrees per second squared: the swing from -500 to 500 takes 1000 / 15000, about 0.07 seconds.
constexpr float kSpinAcceleration = 15000;
constexpr float kApplyAt = 0.1f;         // the shot timeline: the perk is applied ...
constexpr float kHideAt = 0.5f;          // ... the screen disappears ...
constexpr float kRideAt = 0.8f;          // ... the ride starts
constexpr float kSkipFrom = 0.45f;       // a skip joins the timeline here, past the apply point
constexpr float kPointerKick = 160;      // the pointer jumps up at a new slot and sinks back
constexpr float kPointerRest = 130;

const std::string kGroup = "roulette_perks";
const std::string kInspectorGroup = "subshop_item_inspector";

s_roadtrip* cur_roadtrip() {
    event_controller* EV = G::get(&G::EVENT);
    return EV ? EV->get_cur_roadtrip() : nullptr;
}

audio* sound() { return G::get(&G::AUDIO); }
void play(const char* name) {
    if (audio* au = sound()) au->play(name);
}

std::string hex(eng::Color c) {
    return G::AME ? G::AME->colorToHex(c.to32()) : std::string("FFFFFFFF");
}
// The slot's glyph dimmed: the colour at a fifth, partly transparent.
std::string dim_hex(eng::Color c) { return hex(eng::Color{c.r * 0.2f, c.g * 0.2f, c.b * 0.2f, 0.6f}); }

// A point of the shot timeline is passed once: in the frame that reaches it. (A frame that
// ends exactly on the point must not count it again in the next frame.)
bool crossed(float old_phase, float phase, float point) { return old_phase < point && phase >= point; }

}  // namespace

// Gives the slot nearest to an angle between 0 and 360. Angles above 330 are moved below zero so
// that they round to slot 0: 345 becomes -15, then -0.25, then 0. An angle of 100 gives 1.67 and
// so slot 2.
int perks_roulette::slot_at_angle(float a) {
    if (a > 330) a -= 360;
    // At exactly 330 degrees the half-even rounding gives 6, which is slot 0 again.
    const int k = eng::math::roundToInt(a / kSlotStep);
    // In C++ the remainder of a negative number is not positive, so 6 is added before the second
    // modulo: -1 becomes 5.
    return ((k % 6) + 6) % 6;
}

// A perk can be spun for only while at least one is held and its level is below its limit. SHOOT
// tests the same two conditions again on the record, because a slot hidden for the spin can still
// be the one the wheel stops at.
bool perks_roulette::is_spinnable(const item* IT) {
    const game_state* GS = G::get(&G::GSTATE);
    if (!GS || !IT) return false;
    return GS->get_player_perks_hold(IT->name) > 0 &&
           GS->get_player_perks_val(IT->name) < GS->get_player_total_limit(IT->name);
}

// Without a price controller the result is -1, and both callers take a negative price to mean that
// there is no offer.
int perks_roulette::single_price() {
    const coinprice_controller* CP = G::get(&G::COINPRICES);
    return CP ? CP->get_price("item_perk_single") : -1;
}

void perks_roulette::set_local_pos(eng::Transform* T, float x, float y) const {
    if (!T) return;
    if (auto* rt = T->gameObject()->getComponent<eng::RectTransform>()) rt->placeAt({x, y, T->localPosition().z});
    else T->setLocalPosition({x, y, T->localPosition().z});
}

bool perks_roulette::inspector_open() const {
    const eng::GameObject* GO = subshop_item_inspectorGO.get();
    return GO && GO->activeInHierarchy();
}

void perks_roulette::close_inspector() {
    if (nui* ui = G::get(&G::NUI)) ui->remove_group(kInspectorGroup);
}

// ---- Showing ---------------------------------------------------------------------------------

void perks_roulette::onEnable() {
    // Every slot goes off first, so that set_roll_perk finds it inactive, turns it on and plays
    // its load sound at each showing.
    for (auto& s : roll_perk)
        if (s.GO) s.GO->setActive(false);
    const localization* loc = G::get(&G::LOC);
    if (tap2) tap2->text = loc ? loc->find_string("tap2roll") : std::string("tap2roll");
    const s_roadtrip* rt = cur_roadtrip();
    if (skipBTN) skipBTN->setActive(rt && !rt->cant_skip_roll_perk);
    if (appearNP) appearNP->setEnabled(true);
    if (disappearNP) disappearNP->setEnabled(false);
    if (roll) roll->setLocalRotation(eng::Quat::identity());
    if (roll_trailIM) roll_trailIM->color = eng::Color{0, 0, 0, 0};
    // Angle 0 is slot 0, so the wheel and both slot numbers start in agreement and the pointer
    // gets no kick. Clearing shoot and its phase also lets press_back work again after an earlier
    // shot.
    timer = ang = speed = speed2 = 0;
    start_roll = shoot = false;
    shoot_phase = old_shoot_phase = 0;
    cur_roll_perk = new_roll_perk = 0;
    // The deal below calls G::AME to shuffle, so without it the screen is reset but no slot is
    // filled.
    if (!G::AME) return;
    if (!subshop_item_inspectorGO)
        if (const nui_shop* SH = G::get(&G::SHOP))
            if (SH->SUBSHOP_ITEM_INSPECTOR) subshop_item_inspectorGO = SH->SUBSHOP_ITEM_INSPECTOR->gameObject();
    ShuffleAvailable_it();
    Shuffle_roll_perk();
    fill_slots();
    std::string offered;
    for (size_t i = 0; i < roll_perk.size() && i < 6; ++i)
        if (roll_perk[i].IT) offered += (offered.empty() ? "" : " ") + roll_perk[i].IT->name + "@" + std::to_string(roll_perk[i].index);
    eng::Log::info("roulette: shown, slots " + (offered.empty() ? std::string("none") : offered) +
                   (buy_missing_offer > 0 ? ", " + std::to_string(buy_missing_offer) + " to buy" : std::string()));
}

// The road trip's own perks take precedence over the full list; with neither, the list stays empty
// and fill_slots turns its slots off. Only the first six entries are dealt, so with a longer list
// the shuffle also decides which perks appear.
void perks_roulette::ShuffleAvailable_it() {
    available_it.clear();
    const s_roadtrip* rt = cur_roadtrip();
    if (rt && !rt->_perks_in_roll.empty()) {
        for (item_perk* p : rt->_perks_in_roll) available_it.push_back(p);
    } else if (all_perks) {
        for (item_perk* p : all_perks->preks) available_it.push_back(p);
    }
    available_it = G::AME->shuffleITEMList(available_it);
}

void perks_roulette::Shuffle_roll_perk() {
    std::vector<_roll_perk> out;
    out.reserve(roll_perk.size());
    // The count is taken beforehand because each round removes the drawn slot from roll_perk.
    // Every slot is drawn exactly once and keeps its index, which is how SHOOT finds it whatever
    // its place in the vector.
    const size_t n = roll_perk.size();
    for (size_t i = 0; i < n; ++i) {
        const int k = eng::Random::range(0, static_cast<int>(roll_perk.size()));
        out.push_back(roll_perk[static_cast<size_t>(k)]);
        roll_perk.erase(roll_perk.begin() + k);
    }
    roll_perk = std::move(out);
}

// Collects the records of perks in the first six slots of which none is held, and returns how many
// there are. The pointers lead into GS->player_perks itself, so the caller can write to the
// records directly.
size_t perks_roulette::missing_perks(std::array<game_state::_player_perks*, 6>& out) const {
    size_t n = 0;
    game_state* GS = G::get(&G::GSTATE);
    if (!GS) return 0;
    for (size_t i = 0; i < out.size() && i < roll_perk.size(); ++i) {
        const item* IT = roll_perk[i].IT;
        if (!IT) continue;
        // The search through the entries found so far keeps a perk that fills two slots from being
        // counted, and charged, twice. An item with no record adds nothing.
        for (auto& rec : GS->player_perks)
            if (rec.item_ == IT && rec.hold <= 0 && std::find(out.begin(), out.begin() + n, &rec) == out.begin() + n)
                out[n++] = &rec;
    }
    return n;
}

// Deals the perks to the slots and works out the purchase offer from what is held now. It shuffles
// nothing, so running it again after a purchase keeps each perk in its slot.
void perks_roulette::fill_slots() {
    for (size_t i = 0; i < 6 && i < roll_perk.size(); ++i) {
        item* IT = i < available_it.size() ? available_it[i] : nullptr;
        set_roll_perk(roll_perk[i], IT);
    }
    std::array<game_state::_player_perks*, 6> missing{};
    buy_missing_offer = static_cast<int>(missing_perks(missing));
    // Without a price for a single perk the purchase is not offered at all (never for free).
    const int price = single_price();
    const bool offer = buy_missing_offer > 0 && price >= 0;
    if (buy_missing_go) buy_missing_go->setActive(offer);
    if (offer && buy_missing_txt) {
        const localization* loc = G::get(&G::LOC);
        // The total is the single price times the number missing: 50 coins and 3 perks show 150.
        buy_missing_txt->text = (loc ? loc->find_string("buy_missing_perks") : std::string("buy_missing_perks")) +
                                "\n<size=25>Θ" + std::to_string(price * buy_missing_offer) + "</size>";
    }
    check_side_group();
}

// Fills one slot and picks its label from three cases: none held (dimmed), level at the limit
// (dimmed, with another mark), or ready to spin (full colour with the held count). The result is
// false only when none is held; an emptied slot counts as true.
bool perks_roulette::set_roll_perk(_roll_perk& slot, item* IT) {
    slot.IT = IT;
    if (!IT) {
        if (slot.GO) slot.GO->setActive(false);
        return true;
    }
    // Only a slot that was off plays its sound, so refilling visible slots after a purchase is
    // silent.
    if (slot.GO && !slot.GO->activeSelf()) {
        slot.GO->setActive(true);
        if (slot.load_sound)
            if (audio* au = sound()) au->play(slot.load_sound);
    }
    const item_perk* P = IT->is_perk();
    const eng::Color C = P ? P->COLOR : eng::Color::white();
    const std::string ICO = P ? P->ICO : std::string();
    const game_state* GS = G::get(&G::GSTATE);
    const int hold = GS ? GS->get_player_perks_hold(IT->name) : 0;
    eng::Text* T = slot.TXT.get();
    if (hold <= 0) {
        if (T) T->text = "<color=#" + dim_hex(C) + ">" + ICO + "</color><size=30>Ϡ<color=#EEC43B>ϡ</color></size>";
        return false;
    }
    if (!T) return true;
    const float level = GS ? GS->get_player_perks_val(IT->name) : 1;
    const float limit = GS ? GS->get_player_total_limit(IT->name) : 1;
    if (level >= limit) {
        T->text = "<color=#" + dim_hex(C) + ">" + ICO + "</color><size=30>Ϡ<color=#FB770B>ϣ</color></size>";
    } else {
        const std::string H = hex(C);
        // Counts below 10 get a leading space, so 7 is written as " 7" beside a two-digit 12.
        T->text = "ϴ<color=#" + H + ">" + ICO + "</color><size=15>Ϣ<color=#" + H + ">" + (hold < 10 ? " " : "") +
                  std::to_string(hold) + "</color></size>";
    }
    return true;
}

// With nothing to spin for, the tap hint is hidden and the side group moves down 50 units.
void perks_roulette::check_side_group() {
    bool spinnable = false;
    for (const auto& s : roll_perk)
        if (is_spinnable(s.IT)) spinnable = true;
    set_local_pos(side_group_TR.get(), 0, spinnable ? 0.0f : -50.0f);
    if (tap2GO) tap2GO->setActive(spinnable);
}

// The inspector calls this after every grant, wherever it was opened, so it does nothing unless
// the roulette is the current group.
void perks_roulette::update_after_shop() {
    const nui* ui = G::get(&G::NUI);
    if (!ui || ui->cur_group != kGroup) return;
    fill_slots();
}

// ---- Per frame -------------------------------------------------------------------------------

void perks_roulette::update() {
    const float dt = eng::Time::deltaTime();
    // Reaches 1 after 0.8 seconds (1 / 1.25); press_back ignores presses until then.
    timer = eng::math::clamp01(timer + 1.25f * dt);

    if (!start_roll) {
        if (!shoot) {
            const s_roadtrip* rt = cur_roadtrip();
            if (const item_perk* advice = rt ? rt->perk_advice : nullptr) {
                // The advised perk pulses between 0.88 and 1.02 of its size while the wheel waits.
                // press_back sets the scale back to 1 when the spin starts.
                const float s = 0.95f + 0.07f * std::sin(8 * eng::Time::time());
                for (auto& slot : roll_perk)
                    if (slot.IT == advice && slot.NP && slot.NP->phase >= 0.75f && slot.TR)
                        slot.TR->setLocalScale({s, s, s});
            }
        }
    } else {
        // speed follows the speed2 of the frame before. At 60 frames per second 150 * dt is 2.5,
        // capped at 1, so it takes that value whole; without the cap a long frame would overshoot.
        speed = eng::math::lerp(speed, speed2, std::min(1.0f, 150 * dt));
        speed2 = eng::math::clamp(speed2 + kSpinAcceleration * dt, -kSpinTopSpeed, kSpinTopSpeed);
        // The slot is read only while spinning, so the number reached at the second press stays
        // fixed for the shot.
        const int k = slot_at_angle(ang);
        if (k != new_roll_perk) {
            new_roll_perk = k;
            play("set_roll_perk");
        }
    }

    if (shoot) {
        // The three points are tested in order by separate conditions, so one long frame from 0 to
        // 1 still applies the perk, hides the screen and starts the ride. The phase then stops at
        // 2, where no point can be crossed again.
        old_shoot_phase = shoot_phase;
        shoot_phase = eng::math::clamp(shoot_phase + dt, 0.0f, 2.0f);
        if (crossed(old_shoot_phase, shoot_phase, kApplyAt)) {
            if (screen_effects* SE = G::get(&G::SCREENFX)) SE->show_se("se_challenge_yellow");
            SHOOT(cur_roll_perk);
        }
        if (crossed(old_shoot_phase, shoot_phase, kHideAt)) {
            if (appearNP) appearNP->setEnabled(false);
            if (disappearNP) disappearNP->setEnabled(true);
            if (skipBTN) skipBTN->setActive(false);
            if (buy_missing_go) buy_missing_go->setActive(false);
        }
        if (crossed(old_shoot_phase, shoot_phase, kRideAt)) {
            if (appearNP) appearNP->setEnabled(true);
            if (disappearNP) disappearNP->setEnabled(false);
            start_ride();
        }
        // Settle: a spring toward the chosen slot plus a quaternion blend onto it, the short
        // way round (from just above 330 degrees up through 360 to slot 0).
        const float target = kSlotStep * static_cast<float>(cur_roll_perk);
        // A positive speed lowers the angle, so the spring pulls back toward the target from
        // either side: at 10 degrees past it, speed2 is about 347; at 10 degrees short, about
        // -347.
        speed2 = 2000 * std::sin((ang - target) * eng::DEG2RAD);
        speed = eng::math::lerp(speed, speed2, std::min(1.0f, 8 * dt));
        const eng::Vec3 z{0, 0, 1};
        // The blend reaches its full weight at phase 0.2. After a skip, which starts at 0.45, it
        // is full from the first frame.
        const eng::Quat q = eng::Quat::lerp(eng::Quat::angleAxis(ang, z), eng::Quat::angleAxis(target, z),
                                            eng::math::clamp01(5 * shoot_phase));
        // The angle about z is twice the arctangent of z over w. Only their ratio matters, so the
        // blend need not have unit length.
        ang = eng::math::wrap360(2 * std::atan2(q.z, q.w) * eng::RAD2DEG);
    }

    // The trail begins to show above 100 degrees per second and is opaque from 300. Negative
    // speeds, as at the start of a spin, leave it invisible.
    if (roll_trailIM) roll_trailIM->color = eng::Color{0, 0, 0, eng::math::clamp01(speed / 200 - 0.5f)};
    // Wrapping keeps the angle in the range slot_at_angle expects.
    ang = eng::math::wrap360(ang - speed * dt);
    if (roll) roll->setLocalRotation(eng::Quat::angleAxis(ang, {0, 0, 1}));
    // Turning each slot back by the wheel's angle keeps its glyph upright while it travels round.
    const eng::Quat upright = eng::Quat::angleAxis(-ang, {0, 0, 1});
    for (auto& slot : roll_perk)
        if (slot.TR) slot.TR->setLocalRotation(upright);

    if (cur_roll_perk != new_roll_perk) {
        cur_roll_perk = new_roll_perk;
        set_local_pos(AIM.get(), 0, kPointerKick);
    }
    // At 60 frames per second the pointer covers a sixth of the remaining distance each frame, at
    // first from 160 to 155.
    if (eng::Transform* A = AIM.get())
        set_local_pos(A, 0, eng::math::lerp(A->localPosition().y, kPointerRest, std::min(1.0f, 10 * dt)));
}

// ---- The shot and the ride -------------------------------------------------------------------

void perks_roulette::SHOOT(int index) {
    _roll_perk* slot = nullptr;
    for (auto& s : roll_perk)
        if (s.index == index && s.IT) { slot = &s; break; }
    game_state* GS = G::get(&G::GSTATE);
    if (!slot || !GS) {
        eng::Log::info("roulette: shot slot " + std::to_string(index) + ", empty");
        play("roll_perk_shoot_empty");
        return;
    }
    item* IT = slot->IT;
    const game_state::_player_perks& rec = GS->get_player_perks(IT);
    // A perk at standart 2 and perk_greater 1 with a total_limit of 3 stops here, and its held
    // copy is kept.
    if (rec.hold <= 0 || rec.standart + rec.perk_greater >= rec.total_limit) {
        eng::Log::info("roulette: shot " + IT->name + ", nothing to spend");
        play("roll_perk_shoot_empty");
        return;
    }
    if (FlurryStart* F = G::get(&G::FLURRY)) F->report_selected_perk(IT);
    play("roll_perk_shoot");
    GS->add_player_perks_greater(IT->name, 1);
    GS->add_player_perks_hold(IT->name, -1);
    // The game properties are recomputed after both changes, so that they include the new level.
    GS->update_game_props();
    eng::Log::info("roulette: shot " + IT->name + ", level " + number_text(GS->get_player_perks_val(IT->name)) +
                   ", " + std::to_string(GS->get_player_perks_hold(IT->name)) + " held");
    if (nui_controller* C = G::get(&G::NUIcontroller)) {
        const item_perk* P = IT->is_perk();
        const localization* loc = G::get(&G::LOC);
        C->add_info_part("<color=#" + hex(P ? P->COLOR : eng::Color::white()) + "><size=100>" + (P ? P->ICO : std::string()) +
                             "</size><size=20>+" + (loc ? loc->find_string(IT->name) : IT->name) + "</size></color>",
                         3.0f);
    }
}

// Hands over from the roulette to the ride, both after a shot and after a skip. The skip never
// reaches SHOOT, so the game properties are refreshed here as well.
void perks_roulette::start_ride() {
    eng::Log::info("roulette: the ride starts");
    if (game_state* GS = G::get(&G::GSTATE)) GS->update_game_props();
    if (road_builder* BLD = G::get(&G::BLD)) BLD->GAME_START = true;
    nui* ui = G::get(&G::NUI);
    player* pl = G::get(&G::PL);
    bike* B = pl ? pl->hero_bike() : nullptr;
    const event_controller* EV = G::get(&G::EVENT);
    if (EV && EV->current && EV->current->is_race()) {
        // A race starts from its grid: the racing task lets the hero go.
        if (ui) ui->show_group("");
        if (B) B->update_prop_speed();
    } else {
        audio* au = sound();
        if (au) au->set_fade_off(true);
        if (ui) ui->show_group("game");
        if (B) B->start_ride = true;
        if (nui_controller* C = G::get(&G::NUIcontroller))
            if (C->arcadePB) C->arcadePB->show();
        // After a boss the ride goes on to the game music at once.
        if (au && au->currentMUSIC && au->currentMUSIC->name == "music_boss" && au->gameMUSIC)
            au->play_music(au->gameMUSIC, true, false, true);
        const arcade* A = G::get(&G::ARCADE);
        // The speed notice appears only in an arcade event past level 0.
        if (EV && EV->current && EV->current->arcade && A && A->CURLVL > 0) {
            const localization* loc = G::get(&G::LOC);
            if (nui_controller* C = G::get(&G::NUIcontroller))
                C->add_info_part("<color=#EE873B><size=40>" + (loc ? loc->find_string("arcade_speed_up") : std::string()) +
                                     "</size>\nΧ" + number_text(A->arcade_speed) + "</color>",
                                 3.0f);
            play("challenge_fin");
        }
    }
    if (biker* hero = pl ? pl->bikerS.get() : nullptr)
        if (hero->OBJ) hero->OBJ->set_culldown(false, 2);
}

// ---- Buttons ---------------------------------------------------------------------------------

void perks_roulette::press_back() {
    if (timer < 1 || shoot_phase > 0 || shoot) return;
    if (inspector_open()) {
        close_inspector();
        if (audio* au = sound()) au->click();
        return;
    }
    if (!start_roll) {
        bool spinnable = false;
        for (const auto& s : roll_perk)
            if (is_spinnable(s.IT)) spinnable = true;
        // With nothing to win the wheel does not start, and the skip and purchase buttons stay as
        // they were.
        if (!spinnable) return;
        if (buy_missing_go) buy_missing_go->setActive(false);
        if (skipBTN) skipBTN->setActive(false);
        for (auto& s : roll_perk) {
            if (s.TR) s.TR->setLocalScale({1, 1, 1});
            if (!s.IT) continue;
            // A perk that cannot be raised disappears for the spin, but its slot keeps the item
            // and its place on the wheel; stopping there ends in SHOOT's "nothing to spend"
            // branch.
            if (!is_spinnable(s.IT)) {
                if (s.GO) s.GO->setActive(false);
                continue;
            }
            const item_perk* P = s.IT->is_perk();
            if (s.TXT && P) s.TXT->text = "ϴ<color=#" + hex(P->COLOR) + ">" + P->ICO + "</color>";
        }
        // The wheel starts at full speed backwards; update then drives speed2 up to 500, so it
        // jerks one way before spinning the other.
        speed = speed2 = -kSpinTopSpeed;
        start_roll = true;
        shoot = false;
        shoot_phase = 0;
        play("start_roll");
        const localization* loc = G::get(&G::LOC);
        if (tap2) tap2->text = loc ? loc->find_string("tap2shoot") : std::string("tap2shoot");
        eng::Log::info("roulette: spin");
        return;
    }
    if (tap2) tap2->text.clear();
    start_roll = false;
    shoot = true;
    eng::Log::info("roulette: stop at slot " + std::to_string(new_roll_perk));
}

void perks_roulette::press_skip() {
    if (audio* au = sound()) au->click();
    if (inspector_open()) {
        close_inspector();
        return;
    }
    // Both phases are set, so 0.1 is not crossed and no perk is spent. The screen hides 0.05
    // seconds later and the ride starts after 0.35.
    old_shoot_phase = shoot_phase = kSkipFrom;
    shoot = true;
    eng::Log::info("roulette: skip");
}

void perks_roulette::press_buy_missing_offer() {
    if (audio* au = sound()) au->click();
    if (inspector_open()) {
        close_inspector();
        return;
    }
    const int single = single_price();
    game_state* GS = G::get(&G::GSTATE);
    if (single < 0 || buy_missing_offer <= 0 || !GS) return;
    // The price is for the perks given alone.
    std::array<game_state::_player_perks*, 6> given{};
    // The perks are counted again at the press instead of relying on buy_missing_offer, so the
    // charge matches the records that are about to be filled.
    const size_t n_given = missing_perks(given);
    if (n_given == 0) return;
    const int price = single * static_cast<int>(n_given);
    // Written so that coins that are not a number never buy.
    if (!(GS->get_stat_count("gold") >= static_cast<float>(price))) {
        // The shop is told the whole sum asked for, not the price of a single perk.
        if (nui_shop* SH = G::get(&G::SHOP)) SH->set_pregold_coinprice_value(price);
        if (message* M = G::get(&G::MESSAGE)) M->show("not_enough_money");
        eng::Log::info("roulette: " + std::to_string(price) + " coins asked for the missing perks, too few coins");
        return;
    }
    GS->change_stat_count("gold", -static_cast<float>(price));
    // Each record had no held copy, so setting 1 gives exactly one of each missing perk.
    for (size_t i = 0; i < n_given; ++i) given[i]->hold = 1;
    if (buy_missing_go) buy_missing_go->setActive(false);
    if (screen_effects* SE = G::get(&G::SCREENFX)) SE->show_se("se_shop_purchase_item");
    play("item_perk");
    eng::Log::info("roulette: bought " + std::to_string(n_given) + " missing perks for " + std::to_string(price) + " coins");
    // Runs after the records are written, so the slots, the offer and the tap hint reflect the new
    // holdings.
    update_after_shop();
    // Both are saved, as the purchase changes the held perks as well as the gold.
    if (save_load* SL = G::get(&G::SL)) {
        SL->save_player_perks();
        SL->save_player_stats();
    }
}

// Opens the inspector on the pack of the perk whose slot was pressed; the slot is found by
// comparing transforms.
void perks_roulette::press_perk(eng::Transform* TR) {
    if (!TR) return;
    for (const auto& s : roll_perk) {
        if (s.TR.get() != TR) continue;
        const item_perk* P = s.IT ? s.IT->is_perk() : nullptr;
        // A perk without a pack has nothing to show in the inspector.
        if (!P || !P->IPS) return;
        nui_shop* SH = G::get(&G::SHOP);
        // The pack is remembered as the wanted item, so that a later grant of coins can offer it
        // again once they cover its price.
        if (SH) SH->set_pregold_item(P->IPS);
        if (nui* ui = G::get(&G::NUI)) ui->add_group(kInspectorGroup);
        if (SH) SH->show_item_perk_shop(P->IPS);
        return;
    }
}

ENG_KIND(perks_roulette)
