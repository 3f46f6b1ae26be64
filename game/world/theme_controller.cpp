/*
 * Holds the current road with its theme and drives the look of the world from it. change_road
 * settles the mirroring, the road pointers and the water, while set_atmosphere starts a blend from
 * oldATM to ATM that update carries on each frame. Once the phase reaches 1, update instead counts
 * ride time towards the next atmosphere of the shuffled group. The results go out through render
 * settings, global shader values, materials, the sun light and the overlay images.
 */
#include "game/world/theme_controller.h"

#include <cmath>

#include "engine/content/Registration.h"
#include "engine/math/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "game/core/G.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_roadtrip.h"
#include "game/ui/nui.h"
#include "game/world/road_builder.h"
#include "game/world/roads_group.h"
#include "game/world/proto_road_prt.h"
#include "game/world/theme.h"
#include "game/world/water.h"

using eng::Color;
using eng::math::lerp;

namespace {

Color blend(const Color& a, const Color& b, float t) { return Color::lerp(a, b, t); }

s_roadtrip* current_roadtrip() {
    event_controller* e = G::get(&G::EVENT);
    return e ? e->get_cur_roadtrip() : nullptr;
}

// Without G::AME there is no curve to read, and 0 leaves the horizon at its full depth.
float horizon_blend(float phase) { return G::AME ? G::AME->curves.blend.evaluate(phase) : 0.0f; }

// The hero's bike has started its ride and is ridden (its body kinematic).
bool hero_riding() {
    player* pl = G::get(&G::PL);
    biker* hero = pl ? pl->bikerS.get() : nullptr;
    bike* b = hero ? hero->BIKE.get() : nullptr;
    return b && b->start_ride && b->bike_RB && b->bike_RB->isKinematic();
}

}  // namespace

void theme_controller::awake() {
    if (BackMR)
        if (eng::Material* sky = BackMR->material()) eng::RenderSettings::setSkybox(sky);
    // The water's wave clock has its global from the start: the water, off until a road with
    // water comes, sets it every frame once shown, and its first setting in the middle of a ride
    // would make the entry then.
    eng::Shader::setGlobalFloat("_WaterWave", 0);
}

theme* theme_controller::cur_theme() const { return cur_road ? cur_road->THEME.get() : nullptr; }

// Loads the theme of each starting road ahead of the ride and makes the first road current. This
// sets the pointers directly, so the mirroring and water steps of change_road do not run here.
void theme_controller::load_all() {
    roads_group* start = (G::AME && G::AME->STORY) ? G::AME->STORY->initialize_roads : nullptr;
    if (!start) return;
    std::vector<theme*> loaded;
    for (road* r : start->roads) {
        theme* t = r ? r->THEME.get() : nullptr;
        if (!t) continue;
        // A theme shared by several roads is loaded once (one template instance, one draw).
        bool seen = false;
        for (theme* l : loaded) seen = seen || l == t;
        if (seen) continue;
        loaded.push_back(t);
        t->load_prefab();
        // The upper bound is exclusive, so the draw is a valid index into the theme's atmospheres.
        t->cur_atmosphere = eng::Random::range(0, static_cast<int>(t->atmospheres.size()));
    }
    old_road = cur_road;
    cur_road = start->roads.empty() ? nullptr : start->roads.front();
}

// Side 1 means as built, side 2 mirrored, and other values toss a coin. Since a toss can differ
// from call to call, change_road asks once and keeps the answer in flipped.
bool theme_controller::ROAD_FLIPPED() {
    // The event runner answers "rnd" (0) without a running road-trip part.
    event_controller* e = G::get(&G::EVENT);
    const int side = e ? e->cur_road_trip_part_side() : 0;
    if (side == 1) return false;
    if (side == 2) return true;
    return eng::Random::range(0, 2) == 1;
}

// Makes new_road current. The new theme is read from the argument, because cur_theme() still
// answers for the old road until switch_road has run.
void theme_controller::change_road(road* new_road) {
    theme* nt = new_road ? new_road->THEME.get() : nullptr;
    flipped = ROAD_FLIPPED();
    // A prefab marked this way reverses the meaning: side 1 then gives flipped = true.
    if (nt && nt->flip_prefab) flipped = !flipped;
    // With flip_ignore the prefab is left as it is, though flipped still holds the computed side.
    if (nt && !nt->flip_ignore) {
        // Covers a theme that load_all did not load, which has no road part yet.
        if (!nt->RPRT) nt->load_prefab();
        if (nt->RPRT) nt->RPRT->set_flip(flipped);
    }
    // Has to come before the switch: afterwards cur_theme() is the new theme, and the depth blend
    // would have lost its starting value.
    if (theme* ct = cur_theme()) old_horizon_depth = ct->horizon_depth;

    auto switch_road = [&] {
        theme* ct = cur_theme();
        // A tunnel does not become old_road, so after road A, a tunnel and road B, old_road is
        // still A. Setting the same road again leaves it alone too.
        if (new_road != cur_road && cur_road && ct && !ct->is_tonnel) old_road = cur_road;
        cur_road = new_road;
    };
    // A theme that ignores the ambient takes over the road but keeps the previous water level and
    // water setup.
    if (nt && nt->ignore_ambient) {
        switch_road();
    } else {
        if (road_builder* B = G::get(&G::BLD)) water_lvl = B->road_pos.y;
        switch_road();
        // Unforced, so a dry theme does not hide water that is still in view; the tunnel portal
        // forces the change once the hero is inside.
        set_water(false);
    }
    // The blend moves the side from -0.5 at 0 to -1 at 1.
    eng::Shader::setGlobalFloat("horizon_side", horizon_blend(horizon_poisoned) * -0.5f - 0.5f);
}

// Without force this can only switch water on: a dry theme leaves the water object as it is. With
// force the object follows the theme both ways.
void theme_controller::set_water(bool force) {
    road_builder* B = G::get(&G::BLD);
    theme* t = cur_theme();
    const bool wet = t && t->water_enable;
    if (!B) return;
    if ((wet || force) && B->waterGO) B->waterGO->setActive(wet);
    // Water that has no theme yet takes the current one even when that is dry, so it has a theme
    // from the first call on.
    if (B->WATER && (wet || force || !B->WATER->cur_theme)) B->WATER->cur_theme = t;
}

void theme_controller::set_atmosphere(theme_atmosphere* newATM, float new_atm_change_speed) {
    atm_change_phase = 0;
    atm_change_speed = new_atm_change_speed;
    // A null ATM is not stored, so the last real atmosphere remains the source of the next blend.
    if (ATM) oldATM = ATM;
    ATM = newATM;
}

// Changes the atmosphere at once instead of waiting for the timer. The road trip's single
// atmosphere comes first, then its own group, then ATM_all; using a group moves its serving order
// on by one.
void theme_controller::force_update_atm() {
    s_roadtrip* r = current_roadtrip();
    if (!r) return;
    atm_timer = 0;
    theme_atmosphere* next = r->use_atmosphere;
    if (!next) {
        theme_atmosphere_groups* group = r->use_atmosphere_groups ? r->use_atmosphere_groups : ATM_all;
        next = group ? group->get_atm() : nullptr;
    }
    // A speed of 0.2 per second makes the blend last five seconds.
    set_atmosphere(next, 0.2f);
}

void theme_controller::shuffle_atmosphere() {
    s_roadtrip* r = current_roadtrip();
    theme_atmosphere_groups* group = (r && r->use_atmosphere_groups) ? r->use_atmosphere_groups : ATM_all;
    if (!group) return;
    if (r && r->seed_atmosphere_group) group->Shuffle(r->seed);
    else group->Shuffle();
}

// Phase 1 counts as a finished blend, so update stops blending and goes back to counting. The
// colours are not written here.
void theme_controller::reset_atm() {
    atm_change_phase = 1;
    atm_timer = 0;
}

void theme_controller::set_PS() {
    if (!ATM) return;
    for (auto& ref : weather_fxs) {
        eng::ParticleSystem* ps = ref.get();
        if (!ps) continue;
        bool listed = false;
        // Effects are matched by exact object name, so renaming an effect's object silences it
        // unless the atmosphere's list is changed as well.
        for (const std::string& n : ATM->weather_fx) listed = listed || n == ps->gameObject()->name;
        ps->emission.enabled = listed;
    }
}

void theme_controller::set_PS_off() {
    for (auto& ref : weather_fxs)
        if (eng::ParticleSystem* ps = ref.get()) ps->emission.enabled = false;
}

void theme_controller::set_horizon() {
    const float b = horizon_blend(horizon_poisoned);
    const theme* t = cur_theme();
    // With a depth of 40 and a blend of 0.25 the depth becomes 30 and the side -0.625.
    eng::Shader::setGlobalFloat("horizon_depth", (t ? t->horizon_depth : 40.0f) * (1 - b));
    eng::Shader::setGlobalFloat("horizon_side", b * -0.5f - 0.5f);
}

// Picks the sun's yaw from the current event, or 0 without one, and passes it on to the light, the
// ray effect and the backdrop shaders so that they agree.
void theme_controller::set_light() {
    float yaw = 0;
    event_controller* e = G::get(&G::EVENT);
    if (s_event* ev = e ? e->current : nullptr) {
        switch (ev->light_mode) {
            case s_event::_light_mode::random: yaw = static_cast<float>(eng::Random::range(0, 360)); break;
            case s_event::_light_mode::angle: yaw = ev->light_angle; break;
            case s_event::_light_mode::seed: {
                // The same event always gets the same sun; the game's sequence goes on untouched.
                const eng::Random::State saved = eng::Random::state();
                eng::Random::seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(ev->seed)));
                yaw = static_cast<float>(eng::Random::range(0, 360));
                eng::Random::setState(saved);
                break;
            }
        }
    }
    lightANG_new = {50, yaw, 0};
    road_builder* B = G::get(&G::BLD);
    eng::Light* sun = B ? B->LIGHT.get() : nullptr;
    if (!sun) return;
    sun->transform()->setEulerAngles(lightANG_new);
    const float y = sun->transform()->eulerAngles().y;
    if (B->goodraysTR) {
        B->goodraysTR->setLocalEulerAngles({-90, y, 0});
        if (B->goodraysPSmat) {
            // The ray effect's local yaw is y (read back from the euler angles it would be
            // ambiguous at a pitch of -90).
            const float a = eng::math::clamp01(std::fabs(std::cos(y * eng::DEG2RAD)) * 1.6f - 0.3f);
            B->goodraysPSmat->setColor("_TintColor", {1, 1, 1, a});
        }
    }
    // The direction follows the yaw with only a slight dip, and its length is brought to 0.75, not
    // 1.
    const eng::Vec3 dir = eng::Vec3{std::sin(y * eng::DEG2RAD), -0.025f, std::cos(y * eng::DEG2RAD)}.normalized() * 0.75f;
    eng::Shader::setGlobalVector("global_lightDir", {dir.x, dir.y, dir.z, 0});
}

// Moves the blend on by one frame and writes each mixed value. It needs both atmospheres: while
// one is missing the phase stands still.
void theme_controller::update_atm_change_phase() {
    if (!ATM || !oldATM) return;
    // Emission is switched to the new atmosphere's list from the first frame of the blend; only
    // colours and strengths are mixed.
    set_PS();
    // At a speed of 0.2 a frame of 0.02 seconds adds 0.004, and the clamp makes the phase end on
    // exactly 1, which update tests for.
    atm_change_phase = eng::math::clamp01(atm_change_phase + eng::Time::deltaTime() * atm_change_speed);
    const float t = atm_change_phase;
    const theme_atmosphere& a = *oldATM;
    const theme_atmosphere& b = *ATM;

    road_builder* B = G::get(&G::BLD);
    if (B && B->waterMAT) B->waterMAT->setColor("_WaterColor", blend(a.water_color, b.water_color, t));
    const theme* ct = cur_theme();
    // The depth is mixed between the two roads' themes, not between atmospheres, and then
    // flattened by the poison blend.
    const float depth = lerp(old_horizon_depth, ct ? ct->horizon_depth : 40.0f, t);
    eng::Shader::setGlobalFloat("horizon_depth", depth * (1 - horizon_blend(horizon_poisoned)));
    if (post_light) post_light->color = blend(a.post_light, b.post_light, t);
    if (post_dark) post_dark->color = blend(a.post_dark, b.post_dark, t);
    eng::RenderSettings::setFogColor(blend(a.fog_color, b.fog_color, t));
    eng::RenderSettings::setAmbientSkyColor(blend(a.ambient_sky, b.ambient_sky, t));
    eng::RenderSettings::setAmbientEquatorColor(blend(a.ambient_equator, b.ambient_equator, t));
    eng::RenderSettings::setAmbientGroundColor(blend(a.ambient_ground, b.ambient_ground, t));
    eng::Shader::setGlobalColor("_RimColor", blend(a.road_rim_light, b.road_rim_light, t));
    if (LIGHT) {
        LIGHT->color = blend(a.light_color, b.light_color, t);
        LIGHT->intensity = lerp(a.light_intensity, b.light_intensity, t);
        LIGHT->shadow_strength =
            lerp(eng::math::clamp01(a.shadow_strength), eng::math::clamp01(b.shadow_strength), eng::math::clamp01(t));
    }
    if (BackMR)
        if (eng::Material* m = BackMR->material()) {
            m->setColor("_ColorSky", blend(a.back_sky, b.back_sky, t));
            m->setColor("_ColorMountains", blend(a.back_objects, b.back_objects, t));
            m->setColor("_ColorCloud", blend(a.back_cloud, b.back_cloud, t));
            m->setColor("_ColorPik", blend(a.back_objects_add, b.back_objects_add, t));
        }
    if (atm_change_phase >= 1) atm_change_speed = 0.5f;
}

void theme_controller::update() {
    if (atm_change_phase < 1) {
        update_atm_change_phase();
        // The timer stands still during a blend, so a timer of 60 with a five second blend gives a
        // change about every 65 seconds of counted time.
        return;
    }
    s_roadtrip* r = current_roadtrip();
    // A fixed atmosphere, or a timer of zero or less, means the mood does not rotate.
    if (!r || r->use_atmosphere || !(r->seed_atmosphere_timer > 0)) return;
    event_controller* e = G::get(&G::EVENT);
    const bool place_event = e && e->current && e->current->is_place();
    nui* ui = G::get(&G::NUI);
    const bool cutscene = ui && ui->cur_group == "special_place_cutscene";
    // The time is only paused when these conditions fail; what was counted so far is kept.
    if ((hero_riding() || place_event) && ATM && !ATM->hold_atm_timer && !cutscene) atm_timer += eng::Time::deltaTime();
    if (atm_timer >= r->seed_atmosphere_timer) {
        atm_timer = 0;
        theme_atmosphere_groups* group = r->use_atmosphere_groups ? r->use_atmosphere_groups : ATM_all;
        set_atmosphere(group ? group->get_atm() : nullptr, 0.2f);
    }
}

bool theme_controller::on_place_road() const { return cur_road && cur_road->place; }

ENG_KIND(theme_controller)
