/*
 * Starts a ride and keeps the HUD's buttons, prompt and warning arrows in step with the hero.
 * Whether a start resets the ride depends on the last screen group and on fast_travel_start, which
 * start_game clears only at its end. Entering a special place changes the screen group in the
 * middle of start_game, so the group names are read again before the music is chosen. The arrows
 * are a pool: check_allert_markers hands them out from index 0 through take_marker and then
 * switches the rest off.
 */
#include "game/ui/nui_game.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/core/soundUnit.h"
#include "game/enemies/ene_king.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/s_main.h"
#include "game/tasks/task_controller.h"
#include "game/tasks/task_special_place.h"
#include "game/ui/nui.h"
#include "game/ui/nui_ene_gun_aiming.h"
#include "game/world/allert_marker.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"

using eng::math::clamp;

namespace {

// The HUD's band: arrows stand on its lower edge (the king's foot on its upper one) and never
// leave it sideways.
constexpr float band_x = 400;
constexpr float band_y = 225;

// A threat's living object still counts while it lives; one without a life count counts too.
bool lives(const obj* o) { return !o->life_prop_ID || o->life_prop_ID->count > 0; }

// The nitro the hero's bike holds, 0 without a bike.
float held_nitro(const bike* b) { return b && b->prop_nitro_ID ? b->prop_nitro_ID->count : 0.0f; }

}  // namespace

void nui_game::press_camera() {
    if (nui* ui = G::get(&G::NUI)) ui->show_group("camera");
}

void nui_game::press_nitro() {
    player* pl = G::get(&G::PL);
    const bike* b = pl ? pl->hero_bike() : nullptr;
    if (!b) return;
    if (held_nitro(b) > 0) eng::Log::info("hud: nitro button, the held nitro burns");
    else eng::Log::info("hud: nitro button, no nitro held");
}

// A button that stops being interactable no longer counts as held, even if the finger is still on
// it.
bool nui_game::jump_held() const {
    return jump_btn && jump_btn->interactable && jump_btn->pressed() && jump_btn->isActiveAndEnabled();
}

// Waiting means that start_ride is still false and the bike's body is kinematic. Without a bike or
// a body the answer is false.
bool nui_game::hero_waits() {
    player* pl = G::get(&G::PL);
    const bike* b = pl ? pl->hero_bike() : nullptr;
    return b && !b->start_ride && b->bike_RB && b->bike_RB->isKinematic();
}

void nui_game::update_controls() {
    player* pl = G::get(&G::PL);
    const bike* b = pl ? pl->hero_bike() : nullptr;
    if (nitro_ico) nitro_ico->color = held_nitro(b) > 0 ? nitro_on_color : nitro_off_color;
    if (tap2play) {
        // Frozen buttons suppress the prompt even while the bike stands waiting.
        const bool show = hero_waits() && !is_holded();
        if (tap2play->activeSelf() != show) tap2play->setActive(show);
    }
}

void nui_game::enable_holdable(bool on) {
    for (auto& btn : holdable_btns)
        if (btn) btn->setInteractable(on);
}

// One frozen button is enough; an empty list counts as not frozen.
bool nui_game::is_holded() const {
    for (const auto& btn : holdable_btns)
        if (btn && !btn->interactable) return true;
    return false;
}

// Does nothing unless the active task yields a special place, so start_game can call it on every
// fresh ride.
void nui_game::enter_special_place() {
    task_controller* TASK = G::get(&G::TASK);
    task* active = TASK ? TASK->active_task.get() : nullptr;
    task_special_place* place = active ? active->get_task_special_place() : nullptr;
    if (!place) return;
    player* pl = G::get(&G::PL);
    if (bike* b = pl ? pl->hero_bike() : nullptr) b->start_ride = false;
    if (nui* ui = G::get(&G::NUI)) ui->show_group("");
    place->start_special_place_entrance();
}

bool nui_game::fresh_ride() const {
    if (fast_travel_start) return true;
    const nui* ui = G::get(&G::NUI);
    return ui && (ui->last_group == "main_menu" || ui->last_group == "shop");
}

void nui_game::start_game() {
    for (auto& go : allert_markers_go)
        if (go) go->setActive(false);
    // Lifts any freeze left over from before this start; otherwise is_holded would go on reporting
    // frozen control.
    enable_holdable(true);
    nui* ui = G::get(&G::NUI);
    audio* au = G::get(&G::AUDIO);
    if (fresh_ride()) {
        // The road holds and the special build scheme are dropped before the player is reset
        // below.
        if (road_builder* bld = G::get(&G::BLD)) {
            bld->force_hold_road = false;
            bld->force_hold_tasks = false;
            bld->special_build_scheme.clear();
        }
        if (player* pl = G::get(&G::PL)) {
            const std::string reason = fast_travel_start ? "start_game + fast_travel_start" : "start_game + " + (ui ? ui->last_group : std::string());
            eng::Log::info("ride reset: " + reason);
            pl->reset_game(reason);
            pl->update_pl_state_controller();
        }
        if (ENE_GUN_AIMING) ENE_GUN_AIMING->gameObject()->setActive(false);
        if (au) au->play_music(mainmenu_music, false, true);
    }
    // fast_travel_start is still set here, so a fast-travel start passes this second test as well.
    if (fresh_ride()) enter_special_place();
    // Where the player came from, as it stands now: a special-place entrance has just left "game"
    // for the empty group, so the menu music stays.
    const std::string previous = ui ? ui->last_group : std::string();
    // A fresh ride has just asked for the menu music; if "game" is still the current group, the
    // ride music is requested after it. A return from "pause", "map" or "camera" requests nothing,
    // so the ride's music is not started over.
    const std::string current = ui ? ui->cur_group : std::string();
    if (au && !previous.empty()) au->set_fade_off(false);
    if (au && current == "game" && !previous.empty() && previous != "pause" && previous != "map" && previous != "camera")
        au->play_music(au->gameMUSIC, false, false);
    if (camera_btn) {
        const s_main* story = G::get(&G::STORY);
        camera_btn->setActive(story && story->get_cur_photocamera_enable());
    }
    // Cleared last because both fresh_ride calls above read it. The next start then goes by
    // last_group alone, unless the flag is set again.
    fast_travel_start = false;
}

// n is the index of the last arrow handed out, -1 for none. With 3 arrows, n = 2 makes the call
// fail and leaves n unchanged. An empty slot still uses up its index and returns true.
bool nui_game::take_marker(int& n, eng::Vec2 pos, eng::Vec2 size, float angle) {
    if (n + 1 >= static_cast<int>(allert_markers.size())) return false;
    ++n;
    const size_t k = static_cast<size_t>(n);
    if (eng::RectTransform* rt = allert_markers[k].get()) {
        rt->sizeDelta = size;
        // Placed now, not only at the canvas phase: a follower reads the place at once.
        eng::Transform* tr = rt->transform();
        // Only x and y are set; the arrow keeps its own z.
        rt->placeAt({pos.x, pos.y, tr->localPosition().z});
        tr->setLocalEulerAngles({0, 0, angle});
    }
    if (k < allert_markers_go.size() && allert_markers_go[k]) allert_markers_go[k]->setActive(true);
    return true;
}

bool nui_game::kings_foot_on_screen_edge(allert_marker& marker, eng::Vec3 P, eng::Vec3 R) const {
    // A foot marker belongs on the king's object; without one that holds a king the step is skipped.
    const obj* o = marker.OBJ.get();
    const properties* props = o ? o->PROPS.get() : nullptr;
    const ene_king* king = props ? props->KING.get() : nullptr;
    if (!king || king->run_dist != king->aim_dist) return false;
    const float kx = king->transform()->position().x;
    // With the king at x = 100, the hero must be strictly between 102 and 106.
    if (!(R.x > kx + 2 && R.x < kx + 6)) return false;
    G* g = G::AME;
    eng::Camera* cam = g ? g->cam.get() : nullptr;
    const nui* ui = G::get(&G::NUI);
    if (!cam || !ui || !ui->CANVAS) return false;
    // The foot's point is carried from world to screen to canvas units. A local y of 230 lies
    // outside the band of 225 and calls for an arrow, 200 does not; the sideways position is not
    // tested.
    const eng::Vec3 s = cam->worldToScreenPoint(P);
    eng::Vec2 local;
    if (!eng::CanvasSystem::screenPointToLocalPointInRectangle(*ui->CANVAS, {s.x, s.y}, local)) return false;
    return local.y > band_y || local.y < -band_y;
}

void nui_game::check_allert_markers() {
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    int n = -1;
    if (hero) {
        const obj* hero_obj = hero->OBJ.get();
        const eng::Transform* aim = hero_obj ? (hero_obj->aiming_point ? hero_obj->aiming_point.get() : hero_obj->transform())
                                             : hero->transform();
        // H, the aiming point, is what the arrows measure from; R, the rider's own position,
        // serves the king's foot test.
        const eng::Vec3 H = aim->position();
        const eng::Vec3 R = hero->transform()->position();
        const bool reverse = pl->reverse_ride_mode;
        // Threats are served in list order, so once the arrows run out the later ones get none.
        for (size_t i = 0; i < pl->allert_markers.size(); ++i) {
            allert_marker* m = pl->allert_markers[i].get();
            if (!m) continue;
            const obj* o = m->OBJ.get();
            const eng::Vec3 P = m->aiming_point();
            if (!reverse) {
                if (m->only_reverse) continue;
                // Negative once the threat is more than 0.3 behind the hero. At 5 behind, d = -4.7
                // and the height is 1.25 * (100 - 65.8) = 42.75. The clamp keeps heights between
                // 12.5 and 93.75, so nearer threats get longer arrows. Sideways, a z difference of
                // 2 gives x = 240, and beyond about 3.3 the arrow stops at 400.
                const float d = P.x + 0.3f - H.x;
                if (d < 0 && (!o || lives(o)))
                    take_marker(n, {clamp((H.z - P.z) * 120, -band_x, band_x), -band_y},
                                {62.5f, 1.25f * clamp(100 + 14 * d, 10.0f, 75.0f)}, 0);
                continue;
            }
            if (o && !lives(o)) continue;
            if (m->only_reverse) {
                // The mirrored case: the threat is at greater x and the sideways offset is
                // negated. With the hero at 10 and the threat at 15, d = -5.3 and the height is
                // 1.25 * 62.9, about 78.6. The factor 7 instead of 14 makes the arrow shrink half
                // as fast with distance.
                const float d = H.x - P.x - 0.3f;
                if (d < 0)
                    take_marker(n, {-clamp((H.z - P.z) * 120, -band_x, band_x), -band_y},
                                {62.5f, 1.25f * clamp(100 + 7 * d, 10.0f, 75.0f)}, 0);
            }
            // take_marker would refuse anyway; asking first spares the projection when no arrow is
            // left.
            const bool free = n + 1 < static_cast<int>(allert_markers.size());
            if (m->kings_foot && free && kings_foot_on_screen_edge(*m, P, R))
                take_marker(n, {clamp((P.z - H.z) * 100, -band_x, band_x), band_y},
                            {50, clamp(120 - 10 * (P.y - R.y), 10.0f, 80.0f)}, 180);
        }
    }
    // With no arrow used in this update or the previous one, all are already off. The default
    // old_am of 0 lets a first update without threats still clear them.
    if (n == -1 && old_am == -1) return;
    // With n = 1, arrows 0 and 1 stay on and those from 2 go off; with n = -1 the loop starts at
    // 0.
    for (size_t k = static_cast<size_t>(n + 1); k < allert_markers_go.size(); ++k)
        if (allert_markers_go[k]) allert_markers_go[k]->setActive(false);
    old_am = n;
}

ENG_KIND(nui_game)
