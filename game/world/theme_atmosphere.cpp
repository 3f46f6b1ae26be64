/*
 * Turns a fixed list of atmospheres into a shuffled serving order and hands it out one entry at a
 * time. The shuffles rebuild sortedList and rewind current; get_atm then steps through that list
 * and starts again at its end, so a shuffle has to come before the first request.
 */
#include "game/world/theme_atmosphere.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/time/Random.h"

void theme_atmosphere::clone_atmosphere(const theme_atmosphere& other) {
    road_rim_light = other.road_rim_light;
    back_sky = other.back_sky;
    back_objects = other.back_objects;
    back_objects_add = other.back_objects_add;
    back_cloud = other.back_cloud;
    ambient_sky = other.ambient_sky;
    ambient_equator = other.ambient_equator;
    ambient_ground = other.ambient_ground;
    post_light = other.post_light;
    post_dark = other.post_dark;
    weather_fx = other.weather_fx;
    fog_color = other.fog_color;
    water_color = other.water_color;
    light_color = other.light_color;
    light_intensity = other.light_intensity;
    shadow_strength = other.shadow_strength;
}

void theme_atmosphere_groups::Shuffle() {
    eng::Log::info("rnd shuffle " + name);
    // The 0 is only a filler, because the seed is not read when rnd is true.
    Shuffle(0, true);
}

void theme_atmosphere_groups::Shuffle(int seed) {
    eng::Log::info("seed " + std::to_string(seed) + " shuffle " + name);
    Shuffle(seed, false);
}

void theme_atmosphere_groups::Shuffle(int seed, bool rnd) {
    // One before the start, so that the increment in get_atm lands on entry 0.
    current = -1;
    // A seeded order must not disturb the game's own random sequence: the whole generator state
    // is kept and put back afterwards.
    const eng::Random::State saved = eng::Random::state();
    // Going through 32 bits keeps a negative seed from being sign-extended: -1 becomes 4294967295.
    if (!rnd) eng::Random::seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
    std::vector<theme_atmosphere*> work = atmospheres;
    sortedList.clear();
    sortedList.reserve(work.size());
    for (size_t n = atmospheres.size(); n > 0; --n) {
        // Drawing from the shrinking copy and erasing the pick puts each entry of atmospheres into
        // the order exactly once.
        const int i = eng::Random::range(0, static_cast<int>(work.size()));
        sortedList.push_back(work[static_cast<size_t>(i)]);
        work.erase(work.begin() + i);
    }
    if (!rnd) eng::Random::setState(saved);
}

theme_atmosphere* theme_atmosphere_groups::get_atm() {
    // Bounded by the serving order itself: never shuffled (or emptied) means nothing to serve.
    if (sortedList.empty()) return nullptr;
    ++current;
    // With three entries the index runs 0, 1, 2, and the next step to 3 wraps to 0.
    if (current < 0 || current >= static_cast<int>(sortedList.size())) current = 0;
    return sortedList[static_cast<size_t>(current)];
}

ENG_KIND(theme_atmosphere)
ENG_KIND(theme_atmosphere_groups)
