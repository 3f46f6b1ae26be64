#pragma once
// A JSON picture of a world: every object with its name, active flag, layer, transform,
// children and components (each a JSON object whose keys are its field names).
#include <nlohmann/json_fwd.hpp>

namespace eng {

class World;
class GameObject;

nlohmann::ordered_json dumpObject(const GameObject* go);
nlohmann::ordered_json dumpWorld(const World& world);

}  // namespace eng
