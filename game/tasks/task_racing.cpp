/*
 * Runs a lap race from the held task slot: sets up the grid, counts down, keeps the opponents near
 * the hero, counts laps and ends the ride as won or lost. Once prepare_racing has set the grid and
 * the lap count, update_holded_task runs the racers, the countdown, the lap count and the finish
 * in that order, while hold_build_road_task places the tribune that closes a lap as the road is
 * built. The stages share start_timer, fin_timer, _laps and the order list. start_timer jumps to
 * 100 when the countdown is over, and fin_timer leaves zero when the last lap is done.
 */
#include "game/tasks/task_racing.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/autohide.h"
#include "game/core/debug.h"
#include "game/core/localization.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/core/text_room.h"
#include "game/core/timed_mark.h"
#include "game/player/_fader.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/shop/item.h"
#include "game/story/event_controller.h"
#include "game/story/s_event_race.h"
#include "game/story/s_main.h"
#include "game/story/s_npc.h"
#include "game/story/s_part.h"
#include "game/tasks/task_controller.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_game.h"
#include "game/ui/nui_controller.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "game/world/road_props.h"

using eng::Vec3;

namespace {
// The hero's new place as the race's floating text ("2" and a small "/4"), written into one kept
// buffer: a change of places mid-race allocates nothing.
std::string place_buffer = with_room(32);
// The result refers to the shared buffer, so it lasts until the next call. One character is
// written for the place, its last digit.
const std::string& place_text(int place) {
    std::string& text = place_buffer;
    text.clear();
    text += static_cast<char>('0' + place % 10);
    text += "<size=30>/4</size>";
    return text;
}
const std::string colour_green = "green";
const std::string colour_red = "red";
const std::string flash_win = "se_shop_purchase_item";  // the finish's flash for a won race


// The grid lies 22 behind the end of the built road, the tribune 20 and the starter 21.
constexpr float grid_back = 22;
// With the road ending at x 100, the tribune stands at 80, the starter at 79, the front row at 78
// and the back row at 76.
constexpr float tribune_back = 20;
constexpr float starter_back = 21;
// A bike counts as past the tribune 2 before it.
constexpr float line_margin = 2;
// The inner camera's resting place in the rig's space. The opening glide in update_holded_task
// arrives at the same numbers where its curve gives 0, and the win shot sets out from here.
const Vec3 game_camt{-2, 1.2f, 0};

// Null reads as x 0, which lets positions be compared without a test at the call.
float x_of(const eng::Component* c) { return c ? c->transform()->position().x : 0.0f; }

eng::Transform* inner_camera() {
    cam* c = G::get(&G::camS);
    return c ? c->camt.get() : nullptr;
}

void show_group(const std::string& name) {
    if (nui* ui = G::get(&G::NUI)) ui->show_group(name);
}

void show_message(const std::string& preset) {
    if (message* M = G::get(&G::MESSAGE)) M->show(preset);
}

void play_sound(const std::string& name) {
    if (audio* A = G::get(&G::AUDIO)) A->play(name);
}

void cheer(eng::GameObject* tribune) {
    if (!tribune) return;
    if (auto* crowd = tribune->getComponentInChildren<tribune_crowd_controller>(true)) crowd->crowd_jump();
}

void play_clip(eng::GameObject* go, const std::string& clip) {
    if (!go) return;
    if (auto* anim = go->getComponentInChildren<eng::Animation>(true)) anim->play(clip);
}

float nitro_of(const bike* B) { return B && B->prop_nitro_ID ? B->prop_nitro_ID->count : 0.0f; }

// A ridden bike's body is kinematic; a crashed one falls under physics.
bool ridden_kinematic(const bike* B) {
    const eng::Rigidbody* rb = B ? B->bike_RB.get() : nullptr;
    return rb && rb->isKinematic();
}

}  // namespace

s_event_race* task_racing::race_event() {
    event_controller* ev = G::get(&G::EVENT);
    return ev && ev->current ? ev->current->is_race() : nullptr;
}

bike* task_racing::hero_bike() {
    player* pl = G::get(&G::PL);
    return pl ? pl->hero_bike() : nullptr;
}

bool task_racing::tribune_active() const { return tribune && tribune->activeInHierarchy(); }
float task_racing::tribune_x() const { return tribune ? tribune->transform()->position().x : 0.0f; }

void task_racing::move_x(eng::Transform* T, float x) {
    if (!T) return;
    Vec3 p = T->position();
    p.x = x;
    T->setPosition(p);
}

void task_racing::place_on_line(eng::GameObject* go, float x, Vec3 offset) {
    if (!go || !G::AME) return;
    go->transform()->setPosition(G::AME->line_pos(x) + offset);
}

// One pooled tribune serves the whole race: it is fetched while the pointer is empty and moved
// afterwards. Activation comes after clear_range, so it ends up active even if the cleared stretch
// took it in.
void task_racing::place_tribune(float x) {
    if (!tribune && tribunePREF)
        if (pool_controller* POOL = G::get(&G::POOL)) tribune = POOL->get(tribunePREF.get());
    eng::GameObject* T = tribune.get();
    if (!T) return;
    place_on_line(T, x, {});
    if (pool_controller* POOL = G::get(&G::POOL)) POOL->clear_range(x - 10, x + 10);
    T->setActive(true);
}

void task_racing::prepare_racing() {
    s_event_race* race = race_event();
    if (!race) {
        // A race belongs to a race event: elsewhere the task keeps its slot and does nothing.
        eng::Log::warning("race task " + name + ": no race event is running");
        // _laps keeps its value; while that is below zero, update_holded_task and
        // hold_build_road_task leave the race alone.
        return;
    }
    start_offset.clear();
    // Places 0 and 1 are the back row, 2 up the road from them are 2 and 3, the front row. One
    // draw settles the sides of each row. The hero takes place 0, so he starts in the back row, at
    // z -1 or z 1.
    const Vec3 back_a{-2, 0, -1}, back_b{-2, 0, 1}, front_a{0, 0, 1}, front_b{0, 0, -1};
    if (eng::Random::range(0, 2) == 1) start_offset.insert(start_offset.end(), {back_a, back_b});
    else start_offset.insert(start_offset.end(), {back_b, back_a});
    if (eng::Random::range(0, 2) == 1) start_offset.insert(start_offset.end(), {front_a, front_b});
    else start_offset.insert(start_offset.end(), {front_b, front_a});

    show_group("");
    // The countdown sets the hero off at "go", whatever he presses: no start prompt over the grid.
    if (nui_game* hud = G::get(&G::NUIgame))
        if (hud->tap2play) hud->tap2play->setActive(false);
    player* pl = G::get(&G::PL);
    if (pl) pl->set_camera_mode("game");
    road_builder* BLD = G::get(&G::BLD);
    if (BLD) BLD->special_build_scheme.clear();
    // A race of no laps would never end: it rides at least one.
    _laps = std::max(race->total_laps, 1);
    const float end_x = BLD ? BLD->road_pos_x() : 0.0f;
    place_tribune(end_x - tribune_back);
    // With the flag down this first tribune is no lap line: count_lap waits for the flag, which
    // hold_build_road_task raises along with the next tribune.
    if (BLD) BLD->force_hold_road = false;
    // The hero goes in first whatever his place on the grid, and load_racers appends the others,
    // so the clearing must come before both. The first sort in update_order puts the list right.
    order.clear();
    if (bike* HB = hero_bike()) {
        place_on_line(HB->gameObject(), end_x - grid_back, start_offset[0]);
        order.emplace_back(HB);
    }
    load_racers();
    if (BLD) {
        BLD->on_road = 7;
        BLD->road_bld_Zsmooth = 1;
        BLD->road_bld_Ysmooth = 1;
    }
    add_airbox_nitro_line(end_x);
    eng::Log::info("race: " + std::to_string(_laps) + " laps, " + std::to_string(racers.size()) + " racers");
}

void task_racing::load_racers() {
    s_event_race* race = race_event();
    pool_controller* POOL = G::get(&G::POOL);
    if (!race || !POOL) return;
    racers.clear();
    const s_main* story = G::get(&G::STORY);
    const s_part* part = story ? story->cur_s_part() : nullptr;
    for (int i = 0; i < racers_count; ++i) {
        const size_t k = static_cast<size_t>(i);
        // The story part's own racer for this index goes first, then the event's opponent of the
        // same index. With one special racer, index 0 takes him and index 1 takes
        // standart_opponents[1]; standart_opponents[0] is passed over. A null special entry does
        // not fall back to the event's list.
        s_npc* npc = part && k < part->race_special_racers.size() ? part->race_special_racers[k]
                     : k < race->standart_opponents.size()           ? race->standart_opponents[k]
                                                                     : nullptr;
        item* bike_item = k < race->current_bikes.size() ? race->current_bikes[k] : nullptr;
        eng::GameObject* rider_go = npc && npc->prefab ? POOL->get(npc->prefab.get()) : nullptr;
        eng::GameObject* bike_go = bike_item && bike_item->prefab ? POOL->get(bike_item->prefab.get()) : nullptr;
        biker* R = rider_go ? rider_go->getComponent<biker>() : nullptr;
        bike* B = bike_go ? bike_go->getComponent<bike>() : nullptr;
        if (!R || !B) {
            // The race runs with the racers it has.
            eng::Log::warning("race: racer " + std::to_string(i) + " has no rider or no bike; skipped");
            continue;
        }
        rider_go->setActive(true);
        bike_go->setActive(true);
        R->start_biker();
        R->assign_bike(B);
        B->OWNER = R;
        B->start_bike();
        B->restart();
        racers.emplace_back(R);
    }
    bike* HB = hero_bike();
    if (HB) HB->update_prop_speed();
    const float end_x = G::get(&G::BLD) ? G::get(&G::BLD)->road_pos_x() : 0.0f;
    player* pl = G::get(&G::PL);
    // Places go by index among the racers loaded, so a skipped one leaves no gap: if the second
    // failed, the third moves up to start_offset[2].
    for (size_t i = 0; i < racers.size(); ++i) {
        biker* R = racers[i].get();
        bike* B = R ? R->BIKE.get() : nullptr;
        if (!B) continue;
        std::string& label = R->gameObject()->name;
        // Erases the seven characters of the suffix that instantiated objects carry, so
        // "Rider(Clone)" becomes "Rider"; a pooled rider already stripped is left as it is.
        if (const size_t at = label.find("(Clone)"); at != std::string::npos) label.erase(at, 7);
        R->start_biker();
        // Place 0 is the hero's. start_offset holds four places, so racers must not hold more than
        // three.
        const Vec3 off = start_offset[i + 1];
        place_on_line(B->gameObject(), end_x - grid_back, off);
        B->autopilot_z_offset = -off.z;
        B->ignor_crash = true;
        B->ignor_crash_falling = false;
        B->update_props();
        // Entered once: a second race on the same pooled rider adds no second entry.
        if (pl && R->OBJ) player::add_once(pl->ene_objs, R->OBJ.get());
        order.emplace_back(B);
    }
    if (!racey && raceyPREF) racey = POOL->get(raceyPREF.get());
    if (eng::GameObject* S = racey.get()) {
        place_on_line(S, end_x - starter_back, {});
        S->transform()->setEulerAngles({0, 180, 0});
        S->setActive(true);
    }
}

void task_racing::add_airbox_nitro_line(float x) {
    pool_controller* POOL = G::get(&G::POOL);
    if (!POOL) return;
    // The boxes stand across the road at z -3, -1, 1 and 3, level with the x given; prepare_racing
    // passes the road's end, 22 ahead of the front row.
    for (int k = 0; k < 4; ++k) {
        eng::GameObject* box = POOL->get("airbox_nitro");
        if (!box) return;
        place_on_line(box, x, {0, 0.5f, static_cast<float>(2 * k - 3)});
        box->transform()->setEulerAngles({0, static_cast<float>(eng::Random::range(0, 360)), 0});
        box->setActive(true);
    }
}

void task_racing::update_holded_task() {
    const float dt = eng::Time::deltaTime();
    player* pl = G::get(&G::PL);
    G* g = G::AME;
    // The opening glide: k falls from 1 to 0 over the first three seconds and is 0.5 at 1.5. Where
    // the curve gives 1, the field of view is 20 and the camera sits at x -7; where it gives 0,
    // they are 70 and -2.
    if (fov_timer < 5) {
        fov_timer = eng::math::clamp(fov_timer + dt, 0.0f, 5.0f);
        const float k = eng::math::clamp(3 - fov_timer, 0.0f, 3.0f) / 3;
        const float a = g ? g->curves.transtrav.evaluate(k) : 0.0f;
        if (pl) pl->standart_game_fov = 70 - 50 * a;
        if (eng::Transform* ct = inner_camera()) ct->setLocalPosition({-5 * a - 2, 1.2f, 0});
    }
    nui* ui = G::get(&G::NUI);
    // Stops before start_timer moves, so the countdown waits while this group is shown; the glide
    // above runs on.
    if (ui && ui->cur_group == "roulette_perks") return;
    if (_laps < 0) return;  // never prepared (no race event)

    bike* HB = hero_bike();
    debug* DBG = G::get(&G::DBG);
    // A debug shortcut that leaves the race as a win.
    if (DBG && DBG->enable_hotkeys && eng::Input::getKeyDown(eng::Key::Backspace)) {
        if (HB) {
            HB->start_ride = false;
            HB->ignor_crash = false;
        }
        show_group("");
        win = true;
        if (pl && pl->FADER) {
            // The callback captures nothing and looks the held task up again, so it stays valid if
            // this task has lost its slot by the time the fader calls it.
            pl->FADER->show([] {
                task_controller* TASK = G::get(&G::TASK);
                task* held = TASK ? TASK->holded_task.get() : nullptr;
                if (task_racing* r = held ? held->get_task_racing() : nullptr) r->exit_racing();
            });
        } else {
            exit_racing();
            // The race has left its slot, so the rest of the frame must not run for it.
            return;
        }
    }

    control_racers();

    if (start_timer < 5) {
        // The times before and after the step are both handed on, so a mark belongs to the step
        // that crosses it and need not be hit exactly.
        const float previous = start_timer;
        start_timer += dt;
        countdown(previous);
    } else {
        const float hero_x = x_of(HB);
        const float hero_speed = HB ? HB->prop_speed : 0.0f;
        for (const auto& r : racers) {
            bike* B = r ? r->BIKE.get() : nullptr;
            if (!B) continue;
            // Lets the hero catch up. A racer more than 0.25 ahead and slower than he is gets a
            // limit one below its own speed: with the hero at 12 and the racer at 10, the limit is
            // 9. Otherwise the limit is written back to 0, so it lasts no longer than that lead.
            const bool ahead = x_of(r.get()) - 0.25f > hero_x;
            B->prop_speed_limit = ahead && B->prop_speed < hero_speed ? B->prop_speed - 1 : 0.0f;
        }
    }

    // Comes before the finish test, so the finish begins in the very frame the last line is
    // crossed.
    count_lap();
    if (fin_timer > 0) finish_step();
}

void task_racing::countdown(float previous) {
    const float now = start_timer;
    auto at = [&](float mark) { return passed_mark(previous, now, mark); };
    if (at(0.75f)) play_clip(racey.get(), "prepare");
    if (at(1)) {
        show_message("race_prepare_3");
        play_sound("beep");
    }
    if (at(2)) {
        show_message("race_prepare_2");
        play_sound("beep");
    }
    if (at(3)) {
        show_message("race_prepare_1");
        play_sound("beep");
    }
    if (at(3.75f)) play_clip(racey.get(), "go");
    if (at(go_at)) {
        show_message("race_prepare_go");
        play_sound("beeep");
        if (bike* HB = hero_bike()) HB->start_ride = true;
        if (audio* A = G::get(&G::AUDIO)) {
            A->play_music(A->gameMUSIC, false, false);
            A->set_fade_off(false);
        }
        for (const auto& r : racers)
            if (bike* B = r ? r->BIKE.get() : nullptr) B->start_ride = true;
        cheer(tribune.get());
        eng::Log::info("race: go");
    }
    if (at(4.5f)) {
        show_group("game");
        for (const auto& r : racers)
            if (bike* B = r ? r->BIKE.get() : nullptr) B->start_autopilot(false, true);
        // Ends the countdown, as update_holded_task calls it below 5, and passes the test above 99
        // that lets control_racers start ranking the bikes.
        start_timer = 100;
        if (player* pl = G::get(&G::PL)) pl->standart_game_fov = 70;
        if (eng::Transform* ct = inner_camera()) ct->setLocalPosition(game_camt);
    }
}

void task_racing::count_lap() {
    road_builder* BLD = G::get(&G::BLD);
    bike* HB = hero_bike();
    // force_hold_road marks a tribune that hold_build_road_task has placed and the hero has not
    // yet crossed; without it there is no line to count.
    if (!BLD || !HB || !tribune_active() || !BLD->force_hold_road) return;
    // A tribune at x 500 counts as crossed once the hero is beyond 498.
    if (!(x_of(HB) > tribune_x() - line_margin)) return;
    // Lowered at the crossing, or the same tribune would take off another lap in the next frame.
    // This comes before the tests below, so a crossing that counts no lap lowers it too.
    BLD->force_hold_road = false;
    event_controller* ev = G::get(&G::EVENT);
    s_event_race* race = race_event();
    // ev->current may be read here because race_event found it not null when it returned a race.
    if (!race || !ev || ev->current->cur_roadtrip_part != 0 || _laps < 1) return;
    // _laps holds the laps still to ride. In a race of three the first crossing leaves 2 and shows
    // 1/3, the second shows 2/3, and the third leaves 0 and finishes.
    --_laps;
    if (_laps < 1) {
        show_message("race_finish");
        // Any value above zero starts finish_step. It also stops update_order, which needs exactly
        // 0, so the order from this frame's control_racers stands as the result.
        fin_timer = 0.01f;
        eng::Log::info("race: finish");
        return;
    }
    const int total = std::max(race->total_laps, 1);
    const std::string lap = std::to_string(total - _laps) + "/" + std::to_string(total);
    if (message* M = G::get(&G::MESSAGE)) M->show("racing_laps_info", "$" + localization::text("laps_") + " " + lap);
    eng::Log::info("race: lap " + lap);
}

void task_racing::finish_step() {
    bike* HB = hero_bike();
    G* g = G::AME;
    // Runs once per race, on the first finish frame in which the hero's bike is still riding; the
    // result, taken from the front of order, is settled here.
    if (HB && HB->start_ride && !finish_begun_) {
        finish_begun_ = true;
        win = !order.empty() && order.front().get() == HB;
        if (HB->prop_nitro_ID) properties::SET_COUNT(HB->prop_nitro_ID, 0);
        HB->start_ride = false;
        HB->ignor_crash = true;
        show_group("");
        if (win) {
            if (screen_effects* se = G::get(&G::SCREENFX)) se->show_se(flash_win);
            if (g) g->add_effect("gladness", 30);
            cheer(tribune.get());
        }
        // The tribune must outlast the ride's end, since the win shot below reads its position.
        if (tribune)
            if (autohide* ah = tribune->getComponent<autohide>()) ah->setEnabled(false);
        eng::Log::info(std::string("race: ") + (win ? "won" : "lost"));
    }
    if (win && g && tribune) {
        // The shot takes two seconds: at fin_timer 1 the curve is read at 0.5. Both ends are
        // worked out anew in this step, so the start follows the camera rig; as the curve goes
        // from 0 to 1, the yaw turns from 90 to 75.
        const float b = g->curves.blend.evaluate(eng::math::clamp01(fin_timer * 0.5f));
        eng::Transform* ct = inner_camera();
        eng::Transform* rig = g->camT.get();
        if (ct && rig) {
            const Vec3 from = rig->transformPoint(game_camt);
            const Vec3 to = tribune->transform()->position() + Vec3{-5, 3, -5};
            ct->setPosition(Vec3::lerp(from, to, b));
            ct->setLocalEulerAngles({5, 90 - 15 * b, 0});
        }
    }
    // Stands below the camera move on purpose: once end_ride has set the timer to 5, the shot is
    // still held on the tribune while the steps below no longer run.
    if (fin_timer >= 4) return;
    fin_timer += eng::Time::deltaTime();
    nui* ui = G::get(&G::NUI);
    auto end_ride = [&](const std::string& group) {
        // Past the limit of 4 tested above, so the closing group is shown once.
        fin_timer = 5;
        if (HB) {
            HB->start_ride = false;
            HB->ignor_crash = false;
        }
        show_group(group);
    };
    if (win) {
        // A win closes after two seconds. If the closing group is already up, nothing is shown
        // again and the timer runs on to 4.
        if (fin_timer >= 2 && !(ui && ui->cur_group == "fin_roadtrip")) {
            end_ride("fin_roadtrip");
            if (message* M = G::get(&G::MESSAGE); M && M->GO) M->GO->setActive(false);
        }
    } else if (fin_timer >= 3) {
        end_ride("fail_roadtrip");
    }
}

void task_racing::control_racers() {
    // Places are ranked between the end of the countdown and the hero's last crossing; before and
    // after that the list stays as it is.
    if (start_timer > 99 && fin_timer == 0) update_order();
    bike* HB = hero_bike();
    const float hero_x = x_of(HB);
    road_builder* BLD = G::get(&G::BLD);
    player* pl = G::get(&G::PL);
    for (const auto& r : racers) {
        biker* R = r.get();
        bike* B = R ? R->BIKE.get() : nullptr;
        if (!B) continue;
        // A crashed racer returns once its death_timer passes 1. One that lies too far back is
        // first brought up to leash_behind behind the hero; one nearer or ahead restarts where it
        // is.
        if (!ridden_kinematic(B) && R->RBS && R->RBS->death_timer > 1) {
            if (x_of(R) < hero_x - leash_behind) move_x(R->transform(), hero_x - leash_behind);
            B->restart();
            if (R->OBJ) R->OBJ->set_max_life();
            B->start_ride = true;
        }
        // Bikes waiting on the grid, lying crashed or stopped at the finish are left out of all
        // that follows, so the leash does not drag them along.
        if (!B->start_ride || !ridden_kinematic(B)) continue;
        const float rx = x_of(R);
        if (tribune_active() && rx > tribune_x() - line_margin) {
            const bool hero_before_line = hero_x < tribune_x() - line_margin;
            // The racer has reached the last line before the hero. With _laps at 1, the tribune at
            // 500 and the hero at 480, a racer at 499 stops there; on an earlier lap it would ride
            // on. Once the hero has finished, _laps is 0 and racers past the line stop as well.
            const bool last_lap_ahead = BLD && BLD->force_hold_road && _laps == 1 && hero_before_line;
            if (_laps == 0 || last_lap_ahead) {
                B->autopilot = false;
                B->start_ride = false;
            }
        }
        if (nitro_of(B) > 0 && pl) {
            const float bx = x_of(B);
            bool company = false;
            for (const auto& o : pl->bikes_list)
                if (o && o.get() != B && x_of(o.get()) + 0.5f > bx) {
                    company = true;
                    break;
                }
            // Both buttons are pressed while back_wheel_hold is above zero, and otherwise in about
            // one frame in 50, so racers do not fire their nitro together.
            if (company && (B->back_wheel_hold > 0 || eng::Random::range(0, 50) == 0)) B->btn_left = B->btn_right = 1;
        }
        // The leash works both ways: a straggler is moved up and a runaway leader moved back,
        // along x alone, to its limit measured from the hero.
        const float d = x_of(B) - hero_x;
        if (d < -leash_behind) move_x(B->transform(), hero_x - leash_behind);
        else if (d > leash_ahead) move_x(B->transform(), hero_x + leash_ahead);
    }
}

void task_racing::update_order() {
    bike* HB = hero_bike();
    const auto index_of = [&] {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].get() == HB) return static_cast<int>(i);
        return -1;
    };
    // The hero's index is taken on both sides of the sort, which is how a change of place is
    // noticed; -1 means he is not in the list.
    const int before = index_of();
    // Greatest x first; bikes level with each other keep their order, as the first found of a
    // pass for the greatest x would. An insertion sort in place: four bikes, no buffer.
    for (size_t i = 1; i < order.size(); ++i)
        for (size_t j = i; j > 0 && x_of(order[j].get()) > x_of(order[j - 1].get()); --j) std::swap(order[j], order[j - 1]);
    const int after = index_of();
    // No text without a hero in the list or without a change. Going from index 2 to index 1 shows
    // place 2 in green; a rising index shows red.
    if (before < 0 || after == before) return;
    if (eng::Log::infoWanted()) eng::Log::info("race: the hero's place " + std::to_string(after + 1) + "/4");
    if (nui_controller* ui = G::get(&G::NUIcontroller))
        ui->add_info_part(place_text(after + 1), after < before ? colour_green : colour_red);
}

void task_racing::hold_build_road_task() {
    event_controller* ev = G::get(&G::EVENT);
    road_builder* BLD = G::get(&G::BLD);
    if (!race_event() || !ev || !BLD || ev->current->cur_roadtrip_part != 0 || _laps < 0) return;
    // The tribune task goes to the active slot, so this race keeps running in the held one.
    if (BLD->on_road == 18 && tribune_task)
        if (task_controller* TASK = G::get(&G::TASK)) TASK->start_task(tribune_task);
    if (BLD->on_road == 14) {
        place_tribune(BLD->build_road_from);
        // Arms count_lap for one crossing of the tribune just placed; that crossing lowers the
        // flag again.
        BLD->force_hold_road = true;
        BLD->special_build_scheme.clear();
        // Left at 14, it would have the next call place the tribune again.
        BLD->on_road = 400;
    }
}

void task_racing::exit_racing() {
    // win is read before the call, and the line after it touches no member: finishing takes this
    // task out of its slot, and outside a task step it may already be destroyed when the call
    // returns.
    if (task_controller* TASK = G::get(&G::TASK)) TASK->finish_holded_task(win);
    if (event_controller* ev = G::get(&G::EVENT)) ev->start_event_fader_place(false);
}

ENG_KIND(task_racing)
