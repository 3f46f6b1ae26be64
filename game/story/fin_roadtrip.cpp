#include "game/story/fin_roadtrip.h"

#include <cmath>
#include <cstdio>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "game/core/G.h"
#include "game/core/game_state.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/audio.h"
#include "game/core/localization.h"
#include "game/core/properties.h"
#include "game/core/symbols.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/ui/message.h"
#include "game/ui/nui.h"
#include "game/ui/nui_controller.h"
#include "game/ui/nui_pl_state_controller_v2.h"
#include "game/world/obj.h"

void fin_roadtrip::add_statline_collected_gold(int count) {
    const int before = collected_gold;
    collected_gold += count;
    // A line every ten coins of the ride, so that a log shows the collecting go on.
    if (count > 0 && collected_gold / kCoinsPerLogLine != before / kCoinsPerLogLine) {
        char text[96];
        std::snprintf(text, sizeof text, "coins: %d collected in this ride", collected_gold);
        eng::Log::info(text);
    }
    if (game_state* S = G::get(&G::GSTATE)) S->change_stat_count("gold", static_cast<float>(count));
    // The coins taken in a row add up in one pop-up.
    if (nui_controller* ui = G::get(&G::NUIcontroller)) ui->add_coin_infopart(count);
}

using eng::Vec3;
using eng::math::clamp;
using eng::math::clamp01;
using eng::math::lerp;

namespace {

float sign(float f) { return f >= 0 ? 1.0f : -1.0f; }

void set_active(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->setActive(on);
}

s_event* current_event() {
    event_controller* ev = G::get(&G::EVENT);
    return ev ? ev->current : nullptr;
}

}  // namespace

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
    eng::Log::info("finish screen: " + std::to_string(collected_gold) + " coins collected in this ride");
    // The title strip comes with the screen, as an overlay that the Next button removes.
    if (nui* ui = G::get(&G::NUI)) ui->add_group("fin_roadtrip_top");
    if (NPSC2) NPSC2->UpdateTXT();
    set_active(ICO, true);
    without_hero_mod_timer = 0;
    cur_statline_phase = 0;
    appear_culldown = 0.9f;
    without_hero_mod = false;
    set_active(next_btn, false);

    // The hero's bike is taken over also in a ride without a story event (the free ride).
    biker* H = pl ? pl->bikerS.get() : nullptr;
    bike* B = H ? H->BIKE.get() : nullptr;
    if (H && B) {
        bike_angl = -200;
        nui* ui = G::get(&G::NUI);
        const bool heroless = !B->enabled() || !H->gameObject()->activeInHierarchy() || (cur && cur->is_race()) ||
                              (ui && ui->cur_group == "special_place_cutscene");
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
    }
    set_active(stats_GO, false);
    set_active(stats_gold_GO, false);
    if (stats_gold_TXT) stats_gold_TXT->text.clear();
    // The panel stands on the side of the hero's stop.
    if (eng::RectTransform* rt = stats_TR ? stats_TR->gameObject()->getComponent<eng::RectTransform>() : nullptr)
        rt->anchoredPosition = {sign(side) * 270, -30};
    else if (stats_TR)
        stats_TR->setLocalPosition({sign(side) * 270, -30, 0});
}

void fin_roadtrip::lateUpdate() {
    const float dt = eng::Time::deltaTime();
    if (appear) control_appear(dt);
    else control_disappear(dt);
}

void fin_roadtrip::waiting4menu(bike& B) {
    if (!B.bike_RB || !B.bike_RB->isKinematic()) return;  // crashed: he lies where he fell
    G* g = G::AME;
    const Vec3 p = B.transform()->position();
    const float vy = B.OBJ ? B.OBJ->veloc.y : 0.0f;
    if (!g || !(p.y < g->line_pos(p.x).y + 0.25f) || !(vy < 0)) return;
    if (player* pl = G::get(&G::PL)) pl->set_camera_mode("fin_roadtrip");
    B.start_ride = false;
    B.autopilot = false;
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
    // Without a hero bike the screen runs as in the hero-less mode.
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
    if ((stats_GO && stats_GO->activeSelf()) || !(ICO && ICO->activeSelf())) {
        if (!stats_TR || stats_TR->localScale().x > 0.99f) update_stat(dt);
        return;
    }
    set_active(stats_GO, true);
    // The hero stands: his nitro and the poison are over.
    if (B) {
        B->uncontrol_timer = B->uncontrol_angle = B->uncontrol_force = 0;
        properties::SET_COUNT(B->prop_nitro_ID, 0);
        if (biker* H = B->BIKER.get(); H && H->PROPS) H->PROPS->SET_COUNT("poisoned", 0);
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
    if (cur_statline_phase < 1) {
        cur_statline_phase = clamp01(cur_statline_phase + dt * 3);
        const int shown = static_cast<int>(std::nearbyint(lerp(0.0f, static_cast<float>(collected_gold), cur_statline_phase)));
        if (stats_gold_TXT) {
            const std::string glyph = G::AME && G::AME->SYM ? G::AME->SYM->coin : std::string();
            stats_gold_TXT->text = localization::text("collected") + "  " + glyph + std::to_string(shown) + "\n";
        }
        return;
    }
    if (next_btn && next_btn->activeSelf()) return;
    // Every line counted: the road trip is booked once per showing.
    s_event* cur = current_event();
    if (cur && cur->arcade) {
        if (game_state* S = G::get(&G::GSTATE)) S->arcade_next_lvl();
    } else if (event_controller* ev = G::get(&G::EVENT)) {
        ev->fin_roadtrip();
    }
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
    // Over a place's cut-scene the screen is an overlay, which goes; the scene plays on.
    if (ui && ui->cur_group == "special_place_cutscene") {
        ui->remove_group("fin_roadtrip");
        return;
    }
    reset_statlines();
    if (ui) ui->remove_group("fin_roadtrip_top");
    set_active(stats_GO, false);
    set_active(ICO, false);
    event_controller* ev = G::get(&G::EVENT);
    if (!ev) return;
    ev->next_roadtrip();
    if (ev->current && !ev->current->arcade) ev->current->cur_roadtrip_part = -1;
}

ENG_KIND(fin_roadtrip)
