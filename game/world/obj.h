#pragma once
// The living object of every rider, bike and enemy: its life property, velocity, aiming point and
// hit cooldown. Every change of life goes through change_life. While enabled, an object with a
// life property is listed in the player's registries (from one physics step after its enable).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

class property;
class properties;
class biker;

class obj : public eng::Behaviour {
public:
    bool ene = false;
    property* life_prop_ID = nullptr;
    eng::Ref<eng::Transform> TR;
    eng::Ref<biker> BIKER;
    eng::Vec3 veloc;
    eng::Ref<eng::Transform> aiming_point;
    eng::Ref<properties> PROPS;
    float culldown = 0;
    float max_culldown = 1;
    bool less_life_culldown = false;
    eng::Event culldown_action;

    template <class V> void fields(V& v) {
        v("ene", ene)("life_prop_ID", life_prop_ID)("TR", TR)("BIKER", BIKER)("veloc", veloc)("aiming_point", aiming_point)
         ("PROPS", PROPS)("culldown", culldown)("max_culldown", max_culldown)("less_life_culldown", less_life_culldown)
         ("culldown_action", culldown_action);
    }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    // Damage (count < 0) or heal (count > 0); true when the life count changed.
    bool change_life(float count, const std::string& change_cause);
    void set_life(float count);
    void set_max_life();
    void change_and_set_max_life(float new_MAX);
    void set_culldown(bool less_life, float culldown_timer);
    void set_max_culldown(bool less_life);
    float max_culldown_actual() const { return max_culldown; }
    bool life_enable() const { return life_prop_ID != nullptr; }
    bool no_ene();
    // Registration in the player's lists.
    void reset();
    // An enemy whose life has just run out reports its combatant kind's death event.
    void report_killed();

private:
    eng::Routine delay_onEnable();
    void unregister();
    bool is_hero_rider() const;
};
