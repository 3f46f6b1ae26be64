#pragma once
// The current road and theme, the atmosphere blend, weather effects, sun direction and water
// level (hub field THEME).
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/world/road.h"
#include "game/world/theme_atmosphere.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/RenderComponent.h"
#include "engine/ui/Graphic.h"
class theme;

class theme_controller : public eng::Behaviour {
public:
    road* cur_road = nullptr;
    // The road being ridden ends at a special place (a motel, a tavern).
    bool on_place_road() const;
    road* old_road = nullptr;
    float atm_change_phase = 0;
    float atm_change_speed = 100;
    float atm_timer = 0;
    theme_atmosphere_groups* ATM_all = nullptr;
    theme_atmosphere* ATM = nullptr;
    theme_atmosphere* oldATM = nullptr;
    eng::Ref<eng::RenderComponent> BackMR;
    eng::Ref<eng::Light> LIGHT;
    float LIGHT_global_angle = 0;
    float water_lvl = 0;
    bool flipped = false;
    float horizon_poisoned = -1;
    eng::Vec3 lightANG_new;
    float old_horizon_depth = 40;
    eng::Ref<eng::Graphic> post_light;  // full-screen overlay images tinted by the atmosphere
    eng::Ref<eng::Graphic> post_dark;
    std::vector<eng::Ref<eng::ParticleSystem>> weather_fxs;

    template <class V> void fields(V& v) {
        v("cur_road", cur_road)("old_road", old_road)("atm_change_phase", atm_change_phase)("atm_change_speed", atm_change_speed)
         ("atm_timer", atm_timer)("ATM_all", ATM_all)("ATM", ATM)("oldATM", oldATM)("BackMR", BackMR)("LIGHT", LIGHT)
         ("LIGHT_global_angle", LIGHT_global_angle)("water_lvl", water_lvl)("flipped", flipped)
         ("horizon_poisoned", horizon_poisoned)("lightANG_new", lightANG_new)("old_horizon_depth", old_horizon_depth)
         ("post_light", post_light)("post_dark", post_dark)("weather_fxs", weather_fxs);
    }

    // The backdrop's own material is the sky drawn behind the cameras, so the atmosphere tints it.
    void awake() override;
    void update() override;

    void load_all();
    void change_road(road* new_road);
    bool ROAD_FLIPPED();
    void set_water(bool force);
    void set_atmosphere(theme_atmosphere* newATM, float new_atm_change_speed);
    void force_update_atm();
    void shuffle_atmosphere();
    void reset_atm();
    void set_PS();
    void set_PS_off();
    void set_horizon();
    void set_light();
    void update_atm_change_phase();

    // The current road's theme, or null.
    theme* cur_theme() const;
};
