#pragma once
// One lighting and weather mood: sky, backdrop, fog, ambient, water and sun colours and the
// weather effects that run in it.
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/Color.h"

class theme_atmosphere : public eng::Asset {
public:
    eng::Color road_rim_light;
    eng::Color back_sky;
    eng::Color back_objects;
    eng::Color back_objects_add;
    eng::Color back_cloud;
    eng::Color ambient_sky;
    eng::Color ambient_equator;
    eng::Color ambient_ground;
    eng::Color post_light;
    eng::Color post_dark;
    std::vector<std::string> weather_fx;  // object names of the weather effects that emit
    eng::Color fog_color;
    eng::Color water_color;
    eng::Color light_color;
    float light_intensity = 0.35f;
    float shadow_strength = 1;
    bool hold_atm_timer = false;

    template <class V> void fields(V& v) {
        v("road_rim_light", road_rim_light)("back_sky", back_sky)("back_objects", back_objects)
         ("back_objects_add", back_objects_add)("back_cloud", back_cloud)("ambient_sky", ambient_sky)
         ("ambient_equator", ambient_equator)("ambient_ground", ambient_ground)("post_light", post_light)
         ("post_dark", post_dark)("weather_fx", weather_fx)("fog_color", fog_color)("water_color", water_color)
         ("light_color", light_color)("light_intensity", light_intensity)("shadow_strength", shadow_strength)
         ("hold_atm_timer", hold_atm_timer);
    }

    // Copies every value of `other` except hold_atm_timer.
    void clone_atmosphere(const theme_atmosphere& other);
};

// Atmospheres served one after another in a shuffled order that can be seeded.
class theme_atmosphere_groups : public eng::Asset {
public:
    int current = -1;  // index in sortedList of the atmosphere served last
    std::vector<theme_atmosphere*> atmospheres;
    std::vector<theme_atmosphere*> sortedList;

    template <class V> void fields(V& v) { v("current", current)("atmospheres", atmospheres)("sortedList", sortedList); }

    // Unseeded: the global generator moves on as the draws leave it.
    void Shuffle();
    // Seeded: the same seed gives the same order; the global generator is left where it was.
    void Shuffle(int seed);
    void Shuffle(int seed, bool rnd);
    // The next atmosphere of the serving order; null while there is no order.
    theme_atmosphere* get_atm();
};
