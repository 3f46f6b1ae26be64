#include "game/story/fin_roadtrip.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/animation/Animation.h"
#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/audio.h"
#include "game/core/game_state.h"
#include "game/core/get_string.h"
#include "game/core/localization.h"
#include "game/core/number_text.h"
#include "game/core/text_room.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/player/_faces.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/screens/bottle_shooter/nui_bottle_shooter.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/shop/item.h"
#include "game/shop/item_type.h"
#include "game/shop/item_type_presets.h"
#include "game/story/arcade.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_group.h"
#include "game/ui/nui_mission_lable.h"
#include "game/ui/nui_pl_state_controller_v2.h"
#include "game/world/obj.h"
#include "game/world/road.h"
#include "game/world/theme_controller.h"

using eng::Vec3;
using eng::math::clamp;
using eng::math::clamp01;
using eng::math::lerp;

namespace {

float sign(float f) { return f >= 0 ? 1.0f : -1.0f; }

// Counts are whole numbers; halves go to the even neighbour.
int to_count(float f) { return static_cast<int>(std::nearbyint(f)); }

void set_active(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->setActive(on);
}

bool active(const eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); }

s_event* current_event() {
    event_controller* ev = G::get(&G::EVENT);
    return ev ? ev->current : nullptr;
}

item_type* gold_type() {
    item_type_presets* its = G::get(&G::ITS);
    return its ? its->gold : nullptr;
}

bool is_heroism(const item_type* t) { return t && t->name == "heroism"; }

// The road of a special place keeps what stands on it.
bool on_place_road() {
    const theme_controller* themes = G::get(&G::THEME);
    return themes && themes->on_place_road();
}

void clear_pool_around(float x, float behind, float ahead) {
    if (on_place_road()) return;
    player* pl = G::get(&G::PL);
    if (pool_controller* POOL = G::get(&G::POOL); POOL && pl) POOL->clear_range_exclude(x - behind, x + ahead, pl->finscreen_pool_excl_list);
}

void set_face(biker* b, const char* face) {
    if (b && b->FACES) b->FACES->set_face(face);
}

// The screen opens in a ride's last frame: the texts and lists it writes into are made once, with
// room, when the program starts.
constexpr size_t kUsualLines = 8;
constexpr size_t kWonTextRoom = 96;
constexpr size_t kTitleRoom = 64;
std::string won_text = with_room(kWonTextRoom);
std::string won_caption_id = with_room(64);
const std::string title_group = "fin_roadtrip_top";
std::vector<std::string> title_ids(1, with_room(32));
std::vector<fin_roadtrip::_statline> ordered_lines = [] {
    std::vector<fin_roadtrip::_statline> v;
    v.reserve(kUsualLines);
    return v;
}();

}  // namespace

// ---- Statistics lines ---------------------------------------------------------------------------

void fin_roadtrip::reset_statlines() {
    // Emptied with its room kept, and room for a usual screen's lines: the coins taken in the
    // ride and the lines the screen adds as it opens grow nothing.
    statlines.clear();
    statlines.reserve(kUsualLines);
    statlines_booked = false;
    rewards_added = false;
    won_by.clear();
}

void fin_roadtrip::goal_reached(std::string_view name) {
    // Every game event passes here, some once a frame: the caption is looked up in a buffer on the
    // stack, and only a goal with a caption is kept.
    constexpr std::string_view prefix = kWonCaptionPrefix;
    char id[96];
    if (name.empty() || name.size() + prefix.size() > sizeof id || name == won_by) return;
    prefix.copy(id, prefix.size());
    name.copy(id + prefix.size(), name.size());
    const localization* loc = G::get(&G::LOC);
    if (loc && loc->has_string(std::string_view(id, prefix.size() + name.size()))) won_by.assign(name);
}

void fin_roadtrip::add_statline(item_type* type, const std::string& id, int count) {
    for (_statline& l : statlines)
        if (l.type == type && l.id == id) {
            l.count += count;
            return;
        }
    _statline l;
    l.type = type;
    l.id = id;
    l.count = count;
    statlines.push_back(std::move(l));
}

void fin_roadtrip::add_statline(const std::string& typeST, const std::string& id, int count) {
    item_type_presets* its = G::get(&G::ITS);
    add_statline(its ? its->GET(typeST) : nullptr, id, count);
}

void fin_roadtrip::add_statline_collected_gold(int count) {
    // The coins taken in a row add up in one pop-up.
    if (nui_controller* ui = G::get(&G::NUIcontroller)) ui->add_coin_infopart(count);
    const int before = get_statline_collected_gold();
    add_statline(gold_type(), "collected", count);
    const int now = before + count;
    // A line every ten coins of the ride, so that a log shows the collecting go on.
    if (count > 0 && now / kCoinsPerLogLine != before / kCoinsPerLogLine) {
        char text[96];
        std::snprintf(text, sizeof text, "coins: %d collected in this ride", now);
        eng::Log::info(text);
    }
}

fin_roadtrip::_statline fin_roadtrip::get_statline(const std::string& typeST, const std::string& id) const {
    for (const _statline& l : statlines)
        if (l.type && l.type->name == typeST && l.id == id) return l;
    return {};
}

int fin_roadtrip::get_statline_collected_gold() const {
    const item_type* gold = gold_type();
    for (const _statline& l : statlines)
        if (l.type == gold && l.id == "collected") return l.count;
    return 0;
}

void fin_roadtrip::prepare_statlines() {
    s_event* cur = current_event();
    for (_statline& l : statlines) l.old_count = 0;
    item_type_presets* its = G::get(&G::ITS);
    // The rewards join the lines once: a screen reopened over them (or after the road trip is
    // booked, when the event already points at its next one) adds nothing more.
    if (cur && its && !rewards_added) {
        rewards_added = true;
        // An arcade finish ridden to the end (the hero has not crashed) earns heroism by level.
        bike* B = hero_bike();
        arcade* A = G::get(&G::ARCADE);
        if (cur->arcade && A && B && B->bike_RB && B->bike_RB->isKinematic())
            add_statline(its->heroism, "reward",
                         to_count(A->arcade_heroism + A->arcade_heroism * (A->arcade_heroism_lvl_greater * static_cast<float>(A->CURLVL))));
        for (item* it : cur->get_rewards()) {
            if (!it) continue;
            if (it->TYPE && (it->TYPE == its->gold || it->TYPE == its->heroism)) add_statline(it->TYPE, "reward", it->count);
            else add_statline(its->GET("special"), it->name, it->count);
        }
    }
    // Gold first, then heroism, then everything else, each in the order it came.
    // Sorted through a kept list whose room the lines trade with theirs.
    std::vector<_statline>& ordered = ordered_lines;
    ordered.clear();
    ordered.reserve(statlines.size());
    const item_type* gold = its ? its->gold : nullptr;
    const item_type* hero = its ? its->heroism : nullptr;
    for (_statline& l : statlines)
        if (l.type && l.type == gold) ordered.push_back(std::move(l));
    for (_statline& l : statlines)
        if (l.type && l.type == hero) ordered.push_back(std::move(l));
    for (_statline& l : statlines)
        if (!l.type || (l.type != gold && l.type != hero)) ordered.push_back(std::move(l));
    statlines.swap(ordered);
    ordered.clear();
    cur_statline = 0;
    cur_statline_phase = 0;
    appear_culldown = 0.9f;
    set_active(next_btn, false);
}

// ---- The screen ---------------------------------------------------------------------------------

bike* fin_roadtrip::hero_bike() {
    player* pl = G::get(&G::PL);
    return pl ? pl->hero_bike() : nullptr;
}

void fin_roadtrip::onEnable() {
    s_event* cur = current_event();
    player* pl = G::get(&G::PL);
    if (cur && !cur->arcade && pl) pl->extralife_used = false;
    if (message* M = G::get(&G::MESSAGE); M && M->GO) M->GO->setActive(false);
    if (audio* A = G::get(&G::AUDIO)) A->set_fade_off(true);
    appear = true;
    if (eng::Log::infoWanted())
        eng::Log::info("finish screen: " + std::to_string(get_statline_collected_gold()) + " coins collected in this ride");
    // The title strip comes with the screen, as an overlay that the Next button removes.
    if (nui* ui = G::get(&G::NUI)) ui->add_group(title_group);
    if (NPSC2) NPSC2->UpdateTXT();
    set_active(ICO, true);
    without_hero_mod_timer = 0;
    // The free ride of a developer run has no event: its screen counts its lines all the same.
    prepare_statlines();
    without_hero_mod = false;
    if (s_main::logs_story()) {
        std::string text = "finish screen: " + std::to_string(statlines.size()) + " lines";
        for (const _statline& l : statlines)
            text += ", " + (l.type ? l.type->name : std::string("-none-")) + " " + l.id + " " + std::to_string(l.count);
        eng::Log::info(eng::LogTopic::Story, text);
    }

    // Over the place's cut-scene this is the bottle shooter's finish: the hero stands on its stage.
    const bool bottles = over_place_cutscene();
    biker* H = pl ? pl->bikerS.get() : nullptr;
    bike* B = H ? H->BIKE.get() : nullptr;
    if (H && B) {
        bike_angl = -200;
        const bool heroless = !B->enabled() || !H->gameObject()->activeInHierarchy() || (cur && cur->is_race()) || bottles;
        if (heroless) {
            side = 1.75f;
            without_hero_mod = true;
        } else {
            G* g = G::AME;
            const Vec3 p = B->transform()->position();
            side = g && p.z > g->line_pos(p.x).z ? 1.75f : -1.75f;
            B->start_autopilot(true);
            B->autopilot_z_offset = side;
            B->ignor_crash = true;
            B->ignor_crash_falling = true;
        }
    } else {
        // Nobody to stop at the roadside: the screen waits a moment and reveals.
        without_hero_mod = true;
    }
    set_active(stats_GO, false);
    set_active(stats_gold_GO, false);
    set_active(stats_heroism_GO, false);
    if (stats_gold_TXT) stats_gold_TXT->text.clear();
    if (stats_heroism_TXT) stats_heroism_TXT->text.clear();
    name_the_win(bottles);
    place_lines(bottles);
    // The panel stands on the side of the hero's stop.
    if (eng::RectTransform* rt = stats_TR ? stats_TR->gameObject()->getComponent<eng::RectTransform>() : nullptr)
        rt->anchoredPosition = {sign(side) * 270, -30};
    else if (stats_TR)
        stats_TR->setLocalPosition({sign(side) * 270, -30, 0});
}

bool fin_roadtrip::over_place_cutscene() {
    const nui* ui = G::get(&G::NUI);
    return ui && ui->cur_group == "special_place_cutscene";
}

void fin_roadtrip::prepare_texts() {
    if (won_TXT) won_TXT->text.reserve(kWonTextRoom);
    if (NPSC2) NPSC2->make_room();
    // The title stands in the top strip, a group of its own.
    const nui* ui = G::get(&G::NUI);
    const nui_group* top = ui ? ui->find_group(title_group) : nullptr;
    if (!top) return;
    for (const fin_roadtrip_title* title : top->gameObject()->getComponentsInChildren<fin_roadtrip_title>(true)) {
        eng::Text* text = title->STR ? title->STR->gameObject()->getComponent<eng::Text>() : nullptr;
        if (text) text->text.reserve(kTitleRoom);
    }
}

void fin_roadtrip::name_the_win(bool bottles) {
    if (!won_TXT) return;
    std::string& text = won_text;
    std::string& caption = won_caption_id;
    text.clear();
    auto append_text = [&](std::string_view id) { localization::append_text(id, text); };
    if (bottles) {
        // The shooter's result: the bottles this game broke.
        const nui_special_place_cutscene* cs = G::get(&G::NUIplacecutscene);
        const int broken = cs && G::AME ? static_cast<int>(G::AME->decode(cs->bs_score)) : 0;
        append_text(kBottlesBroken);
        text += ' ';
        append_number(text, broken);
    } else if (!won_by.empty()) {
        // The goal this ride reached (the king beaten, the place reached), when one was.
        caption.assign(kWonCaptionPrefix);
        caption += won_by;
        append_text(caption);
    }
    won_TXT->text = text;
    won_TXT->gameObject()->setActive(!text.empty());
    if (!text.empty() && eng::Log::infoWanted()) eng::Log::info("finish screen: " + text);
}

void fin_roadtrip::place_lines(bool bottles) {
    eng::RectTransform* rt = NPSC2 ? NPSC2->gameObject()->getComponent<eng::RectTransform>() : nullptr;
    eng::Text* text = NPSC2 ? NPSC2->TXT.get() : nullptr;
    if (!rt || !text) return;
    if (!authored_lines_) authored_lines_ = lines_layout{rt->anchoredPosition, rt->sizeDelta, text->fontSize};
    // In a ride the hero stops beside the road and the lines stand under the middle of the
    // screen; on the shooter's stage he stands there, so the lines go, a little smaller, to the
    // side the panel leaves free.
    if (bottles) {
        rt->anchoredPosition = {-sign(side) * lines_beside_hero_pos.x, lines_beside_hero_pos.y};
        rt->sizeDelta = lines_beside_hero_size;
        text->fontSize = lines_beside_hero_font;
    } else {
        rt->anchoredPosition = authored_lines_->pos;
        rt->sizeDelta = authored_lines_->size;
        text->fontSize = authored_lines_->font;
    }
}

void fin_roadtrip::lateUpdate() {
    const float dt = eng::Time::deltaTime();
    if (appear) control_appear(dt);
    else control_disappear(dt);
}

void fin_roadtrip::waiting4menu(bike& B) {
    const bool kinematic = B.bike_RB && B.bike_RB->isKinematic();
    if (!kinematic) {
        // Crashed on the way: once he has lain a second he is put back on the road and rides on.
        biker* H = B.BIKER.get();
        if (H && H->RBS && H->RBS->death_timer > 1) {
            B.restart();
            B.start_ride = true;
        }
        return;
    }
    G* g = G::AME;
    const Vec3 p = B.transform()->position();
    const float vy = B.OBJ ? B.OBJ->veloc.y : 0.0f;
    if (!g || !(p.y < g->line_pos(p.x).y + 0.25f) || !(vy < 0)) return;
    if (player* pl = G::get(&G::PL)) pl->set_camera_mode("fin_roadtrip");
    B.start_ride = false;
    B.autopilot = false;
    clear_pool_around(p.x, 10, 20);
    if (pool_controller* POOL = G::get(&G::POOL)) POOL->shake_garbage(p, 50);
    if (screen_effects* SE = G::get(&G::SCREENFX)) SE->show_se("se_success");
}

void fin_roadtrip::lean_show(bike& B, float dt) {
    B.uncontrol_timer = B.uncontrol_angle = B.uncontrol_force = 0;
    B.side_manual_ang = clamp(bike_angl * 0.5f + 75, 0.0f, 90.0f) * sign(side);
    bike_angl = lerp(bike_angl, 0, dt * clamp(bike_angl * 0.05f + 10, 1.0f, 10.0f));
    if (B.OBJ) B.OBJ->veloc.x = lerp(B.OBJ->veloc.x, 0, dt * clamp01(bike_angl * 0.1f + 10));
    B.bike_ang = bike_angl * sign(side);
    if (G* g = G::AME) {
        const Vec3 p = B.transform()->position();
        B.transform()->setPosition(Vec3::lerp(p, g->line_pos(p.x) + Vec3{0, 0, side}, dt * 2.5f));
    }
}

void fin_roadtrip::control_appear(float dt) {
    bike* B = hero_bike();
    // Without a hero bike the frame's bike work is skipped, as in the hero-less mode.
    const bool heroless = without_hero_mod || !B;
    if (!heroless) {
        const bool kinematic = B->bike_RB && B->bike_RB->isKinematic();
        if (B->start_ride || !kinematic) {
            waiting4menu(*B);
            return;
        }
        lean_show(*B, dt);
    } else if (without_hero_mod_timer < 0.5f) {
        without_hero_mod_timer += dt;
        return;
    }
    if (!heroless && !(std::fabs(bike_angl) < 1.5f)) return;
    if (active(stats_GO) || !active(ICO)) {
        if (!stats_TR || stats_TR->localScale().x > 0.99f) update_stat(dt);
        return;
    }
    reveal(B, heroless);
}

void fin_roadtrip::reveal(bike* B, bool heroless) {
    set_active(stats_GO, true);
    // A screen with nothing to count (a developer's task run has no rewards) shows no empty panel.
    if (eng::Image* panel = stats_GO ? stats_GO->getComponent<eng::Image>() : nullptr) panel->setEnabled(!statlines.empty());
    biker* H = B ? B->BIKER.get() : nullptr;
    if (H && !heroless) {
        set_face(H, "face_smile");
        if (biker* P = B->BACKBIKER.get()) {
            if (P->ANIM) P->ANIM->crossFade(side > 0 ? "glad_passenger" : "glad_passenger_invert", 0.2f);
            set_face(P, "face_smile");
        }
    }
    if (B) {
        const Vec3 p = B->transform()->position();
        clear_pool_around(p.x, 10, 10);
        // The hero stands: his nitro and the poison are over.
        B->uncontrol_timer = B->uncontrol_angle = B->uncontrol_force = 0;
        properties::SET_COUNT(B->prop_nitro_ID, 0);
        if (theme_controller* themes = G::get(&G::THEME)) themes->horizon_poisoned = 0;
        if (H && H->PROPS) H->PROPS->SET_COUNT("poisoned", 0);
        if (pool_controller* POOL = G::get(&G::POOL)) POOL->shake_garbage(p, 20);
    }
}

void fin_roadtrip::update_stat(float dt) {
    bike* B = hero_bike();
    if (B && B->OBJ) B->OBJ->veloc.x = lerp(B->OBJ->veloc.x, 0, dt * 5);
    if (appear_culldown < 1) {
        appear_culldown += dt * 5;
        return;
    }
    if (stats_gold_GO && !stats_gold_GO->activeSelf()) {
        stats_gold_GO->setActive(true);
        appear_culldown = 0;
    }
    const int lines = static_cast<int>(statlines.size());
    if (cur_statline < lines) {
        cur_statline_phase = clamp01(cur_statline_phase + dt * 3);
        _statline& L = statlines[static_cast<std::size_t>(cur_statline)];
        item_type* T = L.type;
        eng::Text* target = stats_gold_TXT.get();
        if (is_heroism(T)) {
            if (stats_heroism_GO && !stats_heroism_GO->activeSelf()) {
                stats_heroism_GO->setActive(true);
                appear_culldown = 0;
                return;
            }
            target = stats_heroism_TXT.get();
        }
        const int shown = to_count(lerp(0.0f, static_cast<float>(L.count), cur_statline_phase));
        // Only what these lines have not yet booked goes into the statistic: a reopened screen
        // counts up from 0 again without paying twice. A line without a type feeds nothing.
        if (T) {
            const int due = shown - L.booked;
            if ((L.count >= 0 && due > 0) || (L.count < 0 && due < 0)) {
                if (game_state* S = G::get(&G::GSTATE)) S->change_stat_count(T, static_cast<float>(due));
                L.booked = shown;
                if (L.booked == L.count) {
                    char text[160];
                    std::snprintf(text, sizeof text, "finish screen: line %s %s %d booked", T->name.c_str(), L.id.c_str(), L.count);
                    eng::Log::info(text);
                }
            }
        }
        if (player* pl = G::get(&G::PL)) pl->update_pl_state_controller();
        if (T && shown != L.old_count && T->collect_stat_soundUnit)
            if (audio* A = G::get(&G::AUDIO)) A->play(T->collect_stat_soundUnit);
        L.old_count = shown;
        if (target) {
            // The sub-panel lists the lines of this type counted so far, the current one last.
            std::string& out = target->text;
            out.clear();
            const localization* loc = G::get(&G::LOC);
            char number[16];
            for (int i = 0; i <= cur_statline; ++i) {
                const _statline& l = statlines[static_cast<std::size_t>(i)];
                if (l.type != T) continue;
                if (loc) loc->append_string(l.id, out);
                else (out += '$') += l.id;
                out += "  ";
                if (T) out += T->ICO;
                std::snprintf(number, sizeof number, "%d", i == cur_statline ? shown : l.count);
                out += number;
                out += '\n';
            }
        }
        if (cur_statline_phase == 1) {
            ++cur_statline;
            cur_statline_phase = 0;
        }
        return;
    }
    if (active(next_btn)) return;
    // Every line counted: the road trip is booked once for these lines, however often the
    // screen opens over them.
    if (!statlines_booked) {
        statlines_booked = true;
        s_event* cur = current_event();
        if (cur && cur->arcade) {
            if (game_state* S = G::get(&G::GSTATE)) S->arcade_next_lvl();
        } else if (event_controller* ev = G::get(&G::EVENT)) {
            ev->fin_roadtrip();
        }
    }
    set_active(stats_heroism_GO, true);
    set_active(next_btn, true);
    if (audio* A = G::get(&G::AUDIO)) A->set_fade_off(false);
}

void fin_roadtrip::control_disappear(float dt) {
    bike* B = hero_bike();
    G* g = G::AME;
    if (!B || !g) return;
    B->side_manual_ang = lerp(B->side_manual_ang, 0, dt * 4);
    if (B->OBJ) B->OBJ->veloc.x = lerp(B->OBJ->veloc.x, std::fabs(B->side_manual_ang) * 1.2f, dt);
    B->bike_ang = B->side_manual_ang * 3;
    const Vec3 p = B->transform()->position();
    B->transform()->setPosition(Vec3::lerp(p, g->line_pos(p.x) + Vec3{0, 0, side}, dt * 2.5f));
}

void fin_roadtrip::disapear() {
    appear = false;
    set_active(next_btn, false);
}

void fin_roadtrip::press_next() {
    nui* ui = G::get(&G::NUI);
    // The bottle shooter won inside a place: today's daily is done, the overlay goes and the
    // place's cut-scene plays on; the event's road trips are left as they are.
    if (ui && over_place_cutscene()) {
        OrvoPrefs::SetInt("daily_attempts", 0);
        if (nui_special_place_cutscene* cs = G::get(&G::NUIplacecutscene))
            if (nui_bottle_shooter* game = cs->bottle_shooter.get()) {
                game->loose_timer = 1;
                cs->hold_timer = 0;
                cs->CUTSCENE = game->FIN;
                cs->step = 0;
            }
        ui->remove_group("fin_roadtrip");
        // The title strip leaves with the screen, or it would stand over the closing lines' bubble.
        ui->remove_group(title_group);
        return;
    }
    reset_statlines();
    if (ui) ui->remove_group(title_group);
    set_active(stats_GO, false);
    set_active(ICO, false);
    // The goal line leaves with the title strip above it: the next road trip's label takes its place.
    if (won_TXT) won_TXT->gameObject()->setActive(false);
    if (event_controller* ev = G::get(&G::EVENT)) {
        if (ev->current && ev->current->arcade) {
            ev->drive_next_rtp();
        } else {
            ev->next_roadtrip();
            if (ev->current) ev->current->cur_roadtrip_part = -1;
        }
    }
    player* pl = G::get(&G::PL);
    biker* H = pl ? pl->bikerS.get() : nullptr;
    nui_mission_lable* label = G::get(&G::MISLABLE);
    if (H && !without_hero_mod && label && label->GO && label->GO->activeSelf()) {
        set_face(H, "face_standart");
        if (bike* B = H->BIKE.get(); B && B->BACKBIKER) {
            biker* P = B->BACKBIKER.get();
            if (P->ANIM) P->ANIM->play("siting_passenger");
            set_face(P, "face_standart");
        }
    }
}

void fin_roadtrip_title::onEnable() {
    title_ids[0].assign(fin_roadtrip::title_id());
    if (STR) STR->set_ID(title_ids);
}

ENG_KIND(fin_roadtrip)
ENG_KIND(fin_roadtrip_title)
