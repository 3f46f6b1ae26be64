#include "game/story/roadtrip_rules_tool.h"

#include "engine/content/Content.h"
#include "engine/content/Diagnostics.h"
#include "engine/core/World.h"
#include "game/shop/item_perk.h"
#include "game/story/s_roadtrip.h"

namespace roadtrip_rules_tool {

bool autodetect_perks(eng::Content& content, const std::string& scene, const std::string& roadtrip,
                      std::vector<std::string>& perks, std::string& error) {
    s_roadtrip* trip = content.asset<s_roadtrip>(roadtrip);
    if (!trip) {
        error = "no road trip \"" + roadtrip + "\" in " + content.root().string();
        return false;
    }
    eng::World world;
    world.setContent(&content);
    // The load is never ended: the objects exist, inactive and unwoken, and go with the world.
    world.beginLoad();
    eng::Diagnostics diag;
    if (!content.buildScene(scene, world, diag)) {
        error = "scene \"" + scene + "\" cannot be built" + (diag.errors().empty() ? "" : ": " + diag.errors().front());
        return false;
    }
    trip->autodetect_perks_in_roll();
    perks.clear();
    for (const item_perk* perk : trip->_perks_in_roll) perks.push_back(perk->name);
    return true;
}

}  // namespace roadtrip_rules_tool
