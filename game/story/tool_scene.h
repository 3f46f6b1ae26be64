#pragma once
// The game scene's data for an authoring tool: every object of the scene made in the world,
// inactive and unwoken, so its components can be read and the stores written without anything
// playing. The load is never ended; the objects go with the world.
#include <string>

namespace eng {
class Content;
class World;
}  // namespace eng

// False (with the reason in `error`) when the scene cannot be built.
bool build_tool_scene(eng::Content& content, const std::string& scene, eng::World& world, std::string& error);
