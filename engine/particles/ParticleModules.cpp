/*
 * Reads value ranges from JSON, choosing by the form of the value: short forms are handled here,
 * while objects go through the range's own field list.
 */
#include "engine/particles/ParticleModules.h"

#include <nlohmann/json.hpp>

#include "engine/content/FieldLoader.h"

namespace eng {

void FloatRange::loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path) {
    if (j.is_number()) {
        min = max = j.get<float>();
    } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        min = j[0].get<float>();
        max = j[1].get<float>();
    } else if (j.is_object()) {
        loader.readFields(j, *this, path);
    } else {
        loader.env().error(path.str(), "expected a number, [min, max] or {\"min\", \"max\"}");
    }
}

void ColorRange::loadJson(const nlohmann::json& j, FieldLoader& loader, const FieldPath& path) {
    if (j.is_object()) {
        loader.readFields(j, *this, path);
    } else {
        loader.read(j, min, path);
        // Equal ends make pick() return the colour itself without drawing a random number.
        max = min;
    }
}

}  // namespace eng
