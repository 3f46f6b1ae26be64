/*
 * Hands the world its content and opens a load before the named scene is built into it.
 */
#include "game/story/tool_scene.h"

#include "engine/content/Content.h"
#include "engine/content/Diagnostics.h"
#include "engine/core/World.h"

bool build_tool_scene(eng::Content& content, const std::string& scene, eng::World& world, std::string& error) {
    world.setContent(&content);
    world.beginLoad();
    eng::Diagnostics diag;
    if (content.buildScene(scene, world, diag)) return true;
    // Quotes the first diagnostic alone, or none if the list is empty.
    error = "scene \"" + scene + "\" cannot be built" + (diag.errors().empty() ? "" : ": " + diag.errors().front());
    return false;
}
