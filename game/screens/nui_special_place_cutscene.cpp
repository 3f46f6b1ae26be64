#include "game/screens/nui_special_place_cutscene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/animation/Animation.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/_game_sets.h"
#include "game/core/debug.h"
#include "game/core/localization.h"
#include "game/core/save_load.h"
#include "game/player/ghost_main_menu_cam.h"
#include "game/player/player.h"
#include "game/screens/nui_cutscene_bubble.h"
#include "game/screens/cutscene/cutscene_steps.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/bottle_shooter/nui_bottle_shooter.h"
#include "game/services/ad_pur_holder.h"
#include "game/story/event_controller.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_event.h"
#include "game/story/s_event_btn_nui.h"
#include "game/story/special_place_slider.h"
#include "game/tasks/task.h"
#include "game/tasks/task_controller.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"

using eng::Color;
using eng::Vec3;

namespace {

const std::string group_name = "special_place_cutscene";
// A choice whose target script carries this in its name costs a rewarded advertisement.
constexpr const char* reward_ads_mark = "_reward_ads";
constexpr float blurred_fov = 50;
constexpr float stage_height = -250;
// The stage as seen at field of view 50: the holder's scale and the stage root's. For speech the
// stage floor (at stage_height) stands high enough over the bottom edge that every actor's boots
// stand clear above the tap hint and the choice buttons (their tops 150 canvas units over the
// bottom edge), and an actor about 1.9 tall leaves room for the speech bubble
// above him.
// The bottle shooter's throws need the wider view its game is made for.
struct stage_framing {
    float holder;
    float root;
};
constexpr stage_framing speech_framing{0.001752f, 298};
constexpr stage_framing shooter_framing{0.004f, 125};
constexpr float exit_threshold = 0.5f;
constexpr float shooter_ready_min = 0.5f;  // seconds the shooter's goal stands before a tap starts it

void set_active(const eng::Ref<eng::GameObject>& go, bool on) {
    if (eng::GameObject* g = go.get()) g->setActive(on);
}

bool is_active(const eng::Ref<eng::GameObject>& go) {
    const eng::GameObject* g = go.get();
    return g && g->activeSelf();
}

ghost_main_menu_cam* ghost_camera() {
    player* pl = G::get(&G::PL);
    return pl ? pl->ghost_main_menu_camS.get() : nullptr;
}

bool in_cutscene_group() {
    const nui* ui = G::get(&G::NUI);
    return ui && ui->cur_group == group_name;
}

void restore_shadows() {
    if (_game_sets* sets = G::get(&G::SETS)) sets->update_LIGHT_shadows();
}

bool autoplay_on() {
    const debug* d = G::get(&G::DBG);
    return d && d->autoplay;
}

std::string whole_number(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(f));
    return buf;
}

bool is_reward_choice(const place_cutscene* target) {
    return target && target->name.find(reward_ads_mark) != std::string::npos;
}

}  // namespace

// ---- Requests and playing ---------------------------------------------------------------------

bool nui_special_place_cutscene::check_cutscenes(const std::string& nn_group) {
    next_nui_group = nn_group;
    // Without an active task no request can match: the visit simply ends.
    const task_controller* tc = G::get(&G::TASK);
    const task* active = tc ? tc->active_task.get() : nullptr;
    if (active) {
        for (size_t i = 0; i < REQUESTS.size(); ++i) {
            const request_place_cutscene* r = REQUESTS[i];
            if (!r || active->name.find(r->place) == std::string::npos) continue;
            const std::string name = r->name;
            REQUESTS.erase(REQUESTS.begin() + static_cast<std::ptrdiff_t>(i));
            play_cutscene(name);
            return true;
        }
    }
    nui* ui = G::get(&G::NUI);
    if (in_cutscene_group()) {
        exit_cutscene_event();
        ui->show_next_group = next_nui_group;
    } else if (ui) {
        ui->show_group(next_nui_group);
    }
    return false;
}

void nui_special_place_cutscene::play_cutscene(place_cutscene* cutscene) {
    if (!cutscene) return;
    if (std::find(CUTSCENES.begin(), CUTSCENES.end(), cutscene) == CUTSCENES.end()) CUTSCENES.push_back(cutscene);
    play_cutscene(cutscene->name);
}

static place_cutscene* find_script(const std::vector<place_cutscene*>& list, const std::string& name) {
    for (place_cutscene* c : list)
        if (c && c->name == name) return c;
    eng::Log::info("cutscene: no script named \"" + name + "\"");
    return nullptr;
}

void nui_special_place_cutscene::play_cutscene(const std::string& name) {
    place_cutscene* c = find_script(CUTSCENES, name);
    if (!c) return;
    CUTSCENE = c;
    if (in_cutscene_group()) {
        // Restart in place: the stage is cleared, the backdrop, tint, fader and view stay.
        eng::Log::info("cutscene: play " + name);
        destroy_cutscene_GOS();
        step = 0;
        set_active(wait_click_go, false);
        if (speakBUB) speakBUB->hide();
        hold_timer = exit_timer = shake_cam = 0;
        linear_spacing = 0.4f;
    } else if (nui* ui = G::get(&G::NUI)) {
        ui->show_group(group_name);
    }
}

void nui_special_place_cutscene::play_cutscene(const std::string& name, const std::string& next_group) {
    place_cutscene* c = find_script(CUTSCENES, name);
    if (!c) return;
    CUTSCENE = c;
    if (nui* ui = G::get(&G::NUI)) ui->show_group(group_name, next_group);
}

void nui_special_place_cutscene::play_cur_cutscene(const std::string& next_group) {
    if (nui* ui = G::get(&G::NUI)) ui->show_group(group_name, next_group);
}

// ---- The end of a cut-scene -------------------------------------------------------------------

void nui_special_place_cutscene::exit_cutscene_event() {
    special_place_slider* menu = G::get(&G::SPSLIDER);
    s_event_btn_nui* btn = menu ? menu->cur_btn.get() : nullptr;
    s_event* ev = btn ? btn->EVENT : nullptr;
    if (!ev || ev->cutscene_finished) return;
    ev->cutscene_finished = true;
    menu->skip_roadtrips_autostart = false;
    OrvoPrefs::SetInt("cutscene_finished_" + ev->name, 1);
    if (ev->roadtrips.empty() && !ev->win_by_event) ev->event_finished = true;
    if (ev->roadtrips_autostart && !ev->roadtrips.empty())
        if (event_controller* ec = G::get(&G::EVENT)) ec->start_event_fader(ev);
    if (save_load* sl = G::get(&G::SL)) sl->save_all();
    eng::Log::info("cutscene: " + ev->name + " watched");
}

void nui_special_place_cutscene::check_exit_steps() {
    if (!CUTSCENE) return;
    const int left = static_cast<int>(CUTSCENE->EVS.size()) - step;
    for (int i = 0; i < left; ++i) next_step();
}

// ---- Texts ------------------------------------------------------------------------------------

std::string nui_special_place_cutscene::say_string(const std::string& STR) const {
    const localization* loc = G::get(&G::LOC);
    auto text = [loc](const std::string& id) { return loc ? loc->find_string(id) : id; };
    if (STR != "bs_result") return text(STR);
    const float score = G::AME ? G::AME->decode(bs_score) : bs_score;
    if (score == 0) return text("bs_manual");
    if (score < 0) return "";
    if (bs_new_best) return whole_number(score) + " - " + text("bs_newbest_msg");
    return whole_number(score) + " - " + text("bs_not_bad_msg_" + std::to_string(eng::Random::range(0, 4)));
}

unsigned char nui_special_place_cutscene::ToByte(float f) {
    // clamp01 then truncation towards zero; a value that is not a number counts as 0.
    if (!(f > 0)) return 0;
    if (f >= 1) return 255;
    return static_cast<unsigned char>(f * 255.0f);
}

std::string nui_special_place_cutscene::ToRGBHex(const Color& c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b));
    return buf;
}

// ---- Buttons ----------------------------------------------------------------------------------

// The step just executed, or null when there is none (at step 0, or past the script's end).
static const place_cutscene::cs_event* last_step(const place_cutscene* cs, int step) {
    if (!cs || step < 1 || step > static_cast<int>(cs->EVS.size())) return nullptr;
    return &cs->EVS[static_cast<size_t>(step - 1)];
}

void nui_special_place_cutscene::press_btn(const std::string& btn_name) {
    const place_cutscene::cs_event* ev = last_step(CUTSCENE, step);
    if (!ev && step == 0) eng::Log::info("cutscene: button \"" + btn_name + "\" before the first step; waits closed");
    if (ev && ev->TYPE == place_cutscene::ev_type::wait_chose_btns) {
        const bool a = btn_name == "chose_btn_A";
        if (!a && btn_name != "chose_btn_B") return;
        const place_cutscene* target = a ? ev->PLACE_CUTSCENE1 : ev->PLACE_CUTSCENE2;
        if (!is_reward_choice(target)) {
            a ? chose_btn_A() : chose_btn_B();
            return;
        }
        // The branch is taken only when the advertisement is watched; until then the panel stays.
        ad_pur_holder* ads = G::get(&G::ADPUR);
        if (!ads) {
            eng::Log::info("cutscene: no advertisement holder; the choice stays open");
            return;
        }
        // The advertisement is asked for under the name of the reward it pays: the branch's script.
        eng::Ref<nui_special_place_cutscene> self(this);
        ads->ad_reward([self, a] {
            if (nui_special_place_cutscene* p = self.get()) a ? p->chose_btn_A() : p->chose_btn_B();
        }, target->name);
        return;
    }
    close_waits();
    if (!ev || ev->TYPE != place_cutscene::ev_type::wait_hiden_btns) return;
    place_cutscene* target = btn_name == "hided_btn_A" ? ev->PLACE_CUTSCENE1
                           : btn_name == "hided_btn_B" ? ev->PLACE_CUTSCENE2 : nullptr;
    if (!target) return;
    CUTSCENE = target;
    step = 0;
}

void nui_special_place_cutscene::chose_btn_A() { take_choice(true); }
void nui_special_place_cutscene::chose_btn_B() { take_choice(false); }

void nui_special_place_cutscene::close_waits() {
    set_active(wait_click_go, false);
    if (speakBUB) speakBUB->clear_request();
    set_active(hided_btns, false);
    set_active(chose_btn_root, false);
}

void nui_special_place_cutscene::take_choice(bool a) {
    close_waits();
    const char* which = a ? "A" : "B";
    eng::Log::info(std::string("cutscene: choice ") + which);
    const place_cutscene::cs_event* ev = last_step(CUTSCENE, step);
    place_cutscene* target = ev ? (a ? ev->PLACE_CUTSCENE1 : ev->PLACE_CUTSCENE2) : nullptr;
    if (!target) {
        eng::Log::info(std::string("cutscene: choice ") + which + " has no script to go to");
        return;
    }
    CUTSCENE = target;
    step = 0;
}

// ---- The bottle shooter's host ------------------------------------------------------------------

void nui_special_place_cutscene::restart_bottle_shooter() {
    if (fin_roadtrip* fin = G::get(&G::FINRT)) fin->reset_statlines();  // the finish shows this game's coins alone
    hold_timer = 10;
    if (!bottle_shooter) {
        auto first_named = [this](const char* name) -> nui_cutscene_obj* {
            for (const auto& ref : obj_all)
                if (nui_cutscene_obj* o = ref.get(); o && o->gameObject()->name == name) return o;
            return nullptr;
        };
        nui_cutscene_obj* stand = first_named("bottle_shooter");
        nui_cutscene_obj* hero = first_named("hero");
        nui_bottle_shooter* game = stand ? stand->gameObject()->getComponent<nui_bottle_shooter>() : nullptr;
        eng::Animation* anim = hero ? hero->gameObject()->getComponentInChildren<eng::Animation>(true) : nullptr;
        if (!game || !anim) {
            // Without the shooter or a hero to hold the gun there is no game: the script goes on.
            eng::Log::info("cutscene: bottle shooter needs the actors \"bottle_shooter\" and \"hero\"; skipped");
            hold_timer = 0;
            return;
        }
        bottle_shooter = game;
        game->ANIM = anim;
    }
    eng::Log::info("cutscene: bottle shooter starts");
    bottle_shooter->restart();
    // Before the first throw the game stands still: the day's goal in the message window, the
    // rules and a prompt in the speech bubble, until the player taps (update_bottle_shooter).
    if (message* m = G::get(&G::MESSAGE)) m->show("bottle_shooter_prepare");
    if (nui_cutscene_bubble* b = speakBUB.get()) {
        const localization* loc = G::get(&G::LOC);
        b->add_request(loc ? loc->find_string("bs_ready") : std::string("$bs_ready"), nullptr, false, nullptr);
    }
}

void nui_special_place_cutscene::update_bottle_shooter() {
    nui_bottle_shooter* game = bottle_shooter.get();
    if (!game) return;
    // The script waits while the game counts down, plays or is won, and goes on 1.2 s after it
    // is over.
    if (game->loose_timer > 0) {
        if (hold_timer > 1.25f) hold_timer = 1.2f;
    } else {
        hold_timer = 10;
    }
    if (game->ready_wait >= 0) {
        // The first tap once the goal has stood a moment starts the countdown; it shoots nothing
        // (the game's frame does not run before the countdown is out), and a tap still meant for
        // the lines before does not start the game unread.
        const bool tapped = game->ready_wait >= shooter_ready_min && eng::Input::getMouseButtonDown(0);
        game->ready_wait += eng::Time::unscaledDeltaTime();
        if (!tapped) return;
        game->ready_wait = -1;
        if (nui_cutscene_bubble* b = speakBUB.get()) b->clear_request();
        eng::Log::info("bottle shooter: the player is ready, the countdown runs");
        return;
    }
    if (game->timer > 0) {
        const float before = game->timer;
        game->timer -= eng::Time::deltaTime();
        const float a = std::nearbyint(before);
        const float b = std::nearbyint(game->timer);
        if (a != b && b <= 3)
            if (message* m = G::get(&G::MESSAGE)) {
                const char* preset = b < 1 ? "bottle_shooter_score" : "bottle_shooter_prepare";
                // The goal has stood since the game waited for the player: it is not shown anew.
                const bool up = m->current && m->current->name == preset && m->on_screen();
                if (!up) m->show(preset);
            }
        return;
    }
    game->ManualUpdate();
}

// ---- Enable, disable, the stage ---------------------------------------------------------------

void nui_special_place_cutscene::place_stage_under_camera() {
    eng::Transform* holder = root ? root->parent() : nullptr;
    eng::Camera* main = G::get(&G::cam);
    if (!holder) return;
    if (main && holder->parent() != main->transform()) holder->setParent(main->transform(), false);
    holder->gameObject()->setActive(true);
    frame_stage();
}

void nui_special_place_cutscene::frame_stage() {
    // The stage shows the same at any field of view: its holder is scaled with the view's height
    // at its distance, so that the actors stand where the bubble's pointer expects them.
    eng::Transform* holder = root ? root->parent() : nullptr;
    const eng::Camera* main = G::get(&G::cam);
    framed_for_shooter_ = bottle_shooter != nullptr;
    if (!holder || !main) return;
    const stage_framing& f = framed_for_shooter_ ? shooter_framing : speech_framing;
    const float fov = std::clamp(main->field_of_view, 1.0f, 170.0f);
    const float s = f.holder * std::tan(eng::DEG2RAD * fov * 0.5f) / std::tan(eng::DEG2RAD * blurred_fov * 0.5f);
    holder->setLocalScale({s, s, s});
    root->setLocalScale({f.root, f.root, f.root});
    // The backdrop fills the view at its distance. The holder sits straight under the camera: its
    // scale turns the backdrop's local distance and size into the camera's units.
    if (eng::GameObject* backdrop = backgroundMR ? backgroundMR->gameObject() : nullptr) {
        eng::Transform* t = backdrop->transform();
        const float d = holder->localPosition().z + t->localPosition().z * s;
        const float h = 2 * d * std::tan(eng::DEG2RAD * fov * 0.5f) / s;
        t->setLocalScale({h * main->aspect(), h, 1});
    }
}

void nui_special_place_cutscene::onEnable() {
    if (CUTSCENE) eng::Log::info("cutscene: play " + CUTSCENE->name);
    bottle_shooter = nullptr;
    bs_new_best = false;
    step = 0;
    set_active(wait_click_go, false);
    if (speakBUB) speakBUB->hide();
    place_stage_under_camera();

    // A script that puts the hero on the stage hides him on his parked bike before the still is
    // taken, so that the backdrop does not show him twice.
    if (CUTSCENE && std::ranges::any_of(CUTSCENE->EVS, [](const auto& s) { return cutscene_steps::brings_hero(s); })) hide_parked_hero();
    ghost_main_menu_cam* ghost = ghost_camera();
    if (ghost) {
        // The still must show the game, never the backdrop that shows the still.
        if (ghost->cam && backgroundMR) ghost->cam->culling_mask &= ~(1 << backgroundMR->gameObject()->layer());
        ghost->set_cutscene(true);
    }
    if (eng::Camera* main = G::get(&G::cam)) old_fov = main->field_of_view;

    if (backgroundMR)
        if (eng::Material* m = backgroundMR->material()) m->setColor("_TintColor", {0.5f, 0.5f, 0.5f, 1});
    if (front_fader) front_fader->color = {0, 0, 0, 0};
    front_fader_lerp = 0;
    front_fader_speed = 1;
    bgrCOLORfrom = {1, 1, 1, 1};
    bgrCOLORto = {0.74f, 0.776f, 0.8f, 1};
    bgrCOLORphase = 1;

    // Without a blurred-still camera nothing would ever clear the wait.
    wait_ghost_camera = ghost != nullptr;
    shake_cam = 0;
    linear_spacing = 0.4f;
    check_blur_background(true);
    set_active(hided_btns, false);
    set_active(chose_btn_root, false);
}

void nui_special_place_cutscene::check_blur_background(bool on_enable) {
    if (!CUTSCENE) return;
    eng::GameObject* backdrop = backgroundMR ? backgroundMR->gameObject() : nullptr;
    const bool was_on = backdrop && backdrop->activeSelf();
    if (backdrop) backdrop->setActive(CUTSCENE->blur_background);
    if (!CUTSCENE->blur_background) {
        frame_stage();
        return;
    }
    ghost_main_menu_cam* ghost = ghost_camera();
    if (!on_enable && !was_on && ghost) {
        ghost->gameObject()->setActive(false);
        ghost->set_cutscene(true);
    }
    eng::Camera* main = G::get(&G::cam);
    if (main) main->field_of_view = blurred_fov;
    frame_stage();
    if (backdrop) {
        // The backdrop shows the still and fills the view at its distance.
        if (eng::Material* m = backgroundMR->material())
            if (ghost && ghost->RT) m->main_texture = ghost->RT;
    }
}

void nui_special_place_cutscene::onDisable() {
    bottle_shooter = nullptr;
    if (eng::Camera* main = G::get(&G::cam)) main->field_of_view = old_fov;
    restore_shadows();
    hold_timer = exit_timer = 0;
    wait_ghost_camera = false;
    destroy_cutscene_GOS();
    if (eng::Transform* holder = root ? root->parent() : nullptr) holder->gameObject()->setActive(false);
}

void nui_special_place_cutscene::hide_parked_hero() {
    eng::GameObject* hero = cutscene_steps::hero_rider_object();
    if (!hero || !hidden_hero_parts_.empty()) return;
    auto hide = [this](eng::Component* c) {
        if (!c->enabled()) return;
        c->setEnabled(false);
        hidden_hero_parts_.push_back(c);
    };
    for (eng::RenderComponent* r : hero->getComponentsInChildren<eng::RenderComponent>()) hide(r);
    for (eng::SkinnedMeshRenderer* r : hero->getComponentsInChildren<eng::SkinnedMeshRenderer>()) hide(r);
}

void nui_special_place_cutscene::show_parked_hero() {
    for (auto& r : hidden_hero_parts_)
        if (r) r->setEnabled(true);
    hidden_hero_parts_.clear();
}

void nui_special_place_cutscene::destroy_cutscene_GOS() {
    show_parked_hero();
    if (eng::Transform* r = root.get()) {
        eng::World* w = gameObject()->world();
        for (int i = r->childCount() - 1; i >= 0; --i)
            if (eng::Transform* c = r->child(i); c && w) w->destroy(c->gameObject());
    }
    obj_all.clear();
    obj_horizontal.clear();
    obj_vertical.clear();
}

// ---- The per-frame driver ---------------------------------------------------------------------

void nui_special_place_cutscene::lay_out_side_actors(float dt) {
    const float n = static_cast<float>(obj_horizontal.size());
    const float s = linear_spacing;
    int k = 0;
    for (const auto& ref : obj_horizontal) {
        nui_cutscene_obj* o = ref.get();
        if (!o || o->hide_phase != 0) continue;
        const float z = s * (-n * 0.5f) + s * 0.5f + static_cast<float>(k) * s + static_cast<float>(o->x_side) * 0.2f;
        o->POS = Vec3::lerp(o->POS, {0, 0, z}, dt * 10);
        ++k;
    }
}

void nui_special_place_cutscene::run_exit_countdown() {
    // Scaled time, capped so that one long frame cannot jump over the threshold unseen; any
    // value other than 0 means exiting, so a countdown that fell below 0 is retried next frame.
    exit_timer -= std::min(eng::Time::deltaTime(), eng::Time::maximumDeltaTime());
    if (exit_timer >= exit_threshold) return;
    if (exit_timer == 0) exit_timer = -std::numeric_limits<float>::min();  // 0 would read as not exiting
    eng::Log::info("cutscene: exit");
    if (check_cutscenes(next_nui_group)) {
        check_blur_background(false);
        return;
    }
    exit_timer = 0;
    restore_shadows();
    if (ghost_main_menu_cam* ghost = ghost_camera()) {
        ghost->set_cutscene(false);
        wait_ghost_camera = true;
    } else if (nui* ui = G::get(&G::NUI)) {
        ui->next_group();  // no still to fade out: move on at once
    }
}

void nui_special_place_cutscene::autoplay_waits() {
    if (is_active(wait_click_go) || is_active(hided_btns)) {
        press_btn("wait_click");
        return;
    }
    if (!is_active(chose_btn_root)) return;
    const place_cutscene::cs_event* ev = last_step(CUTSCENE, step);
    if (ev && ev->TYPE == place_cutscene::ev_type::wait_chose_btns && is_reward_choice(ev->PLACE_CUTSCENE1)) chose_btn_B();
    else chose_btn_A();
}

void nui_special_place_cutscene::update() {
    if (bottle_shooter) update_bottle_shooter();
    if ((bottle_shooter != nullptr) != framed_for_shooter_) frame_stage();
    if (wait_ghost_camera) return;
    const float dt = G::AME ? G::AME->unscaledDeltaTime() : eng::Time::unscaledDeltaTimeClamped(0.025f);

    lay_out_side_actors(dt);

    if (exit_timer != 0) {
        run_exit_countdown();
        return;
    }

    if (eng::Transform* r = root.get()) {
        const Vec3 rnd = Vec3{eng::Random::range(-10.0f, 10.0f), eng::Random::range(-10.0f, 10.0f), 0} * shake_cam;
        const Vec3 cur = r->localPosition();
        r->setLocalPosition(Vec3::lerp(cur, {rnd.x, rnd.y + stage_height, cur.z}, dt * 5));
    }

    if (is_active(wait_click_go) || is_active(hided_btns) || is_active(chose_btn_root)) {
        if (autoplay_on()) autoplay_waits();
        return;
    }

    if (front_fader_lerp != 0) {
        front_fader_lerp = eng::math::clamp01(front_fader_lerp + eng::Time::unscaledDeltaTime() * front_fader_speed);
        if (front_fader) front_fader->color = Color::lerp(front_fader_from, front_fader_to, front_fader_lerp);
        if (front_fader_lerp >= 1) front_fader_lerp = 0;
        return;
    }

    if (bgrCOLORphase != 1) {
        bgrCOLORphase = eng::math::clamp01(bgrCOLORphase + dt);
        const float b = G::AME ? G::AME->curves.blend.evaluate(bgrCOLORphase) : bgrCOLORphase;
        if (backgroundMR)
            if (eng::Material* m = backgroundMR->material())
                m->setColor("_TintColor", Color::lerp(bgrCOLORfrom * 0.5f, bgrCOLORto * 0.5f, b));
        return;
    }

    if (hold_timer <= 0) next_step();
    else hold_timer -= autoplay_on() ? 50 * dt : dt;
}

ENG_KIND(nui_special_place_cutscene)
