/*
 * Looks up a road trip asset, builds the scene in a local world, has the trip refill its own perk
 * list and copies the perk names out.
 */
#include "game/story/roadtrip_rules_tool.h"

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "game/shop/item_perk.h"
#include "game/story/s_roadtrip.h"
#include "game/story/tool_scene.h"

namespace roadtrip_rules_tool {

bool autodetect_perks(eng::Content& content, const std::string& scene, const std::string& roadtrip,
                      std::vector<std::string>& perks, std::string& error) {
    s_roadtrip* trip = content.asset<s_roadtrip>(roadtrip);
    if (!trip) {
        error = "no road trip \"" + roadtrip + "\" in " + content.root().string();
        return false;
    }
    eng::World world;
    if (!build_tool_scene(content, scene, world, error)) return false;
    trip->autodetect_perks_in_roll();
    // Cleared only once both checks have passed, so a failed call leaves the caller's list
    // untouched.
    perks.clear();
    for (const item_perk* perk : trip->_perks_in_roll) perks.push_back(perk->name);
    return true;
}

}  // namespace roadtrip_rules_tool
