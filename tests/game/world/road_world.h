#pragma once
// A headless road: the hub with the managers the road talks to, a pool with the coin, decor and
// middle-decor rings, the road builder and the theme controller with a few themes built from
// small skinned templates (11 bones, 10 units per part, an asymmetric cross-section).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_roadtrip.h"
#include "game/tasks/task_controller.h"
#include "game/world/loot_controller.h"
#include "game/world/road_builder.h"
#include "game/world/roads_group.h"
#include "game/world/theme_controller.h"
#include "tests/support/TestWorld.h"

namespace road_testing {

class road_world {
public:
    // `startup` names the roads of the start-up group (by road name), in order.
    explicit road_world(std::vector<std::string> startup = {"road_plain", "road_wet", "road_tunnel", "road_flip"});
    ~road_world();
    road_world(const road_world&) = delete;
    road_world& operator=(const road_world&) = delete;

    road* road_named(const std::string& name);
    theme* theme_named(const std::string& name);  // the theme component of a theme template
    roads_group* group(const std::string& name);
    // A hero rider at x (created on first use).
    biker* hero_at(float x);
    // Runs the road builder's per-part step n times with the camera kept just behind the end.
    void build(int n);
    // A running event with one road trip of the given part sides.
    s_event* start_event(std::vector<s_roadtrip::_road_side> sides, s_event* ev = nullptr);
    template <class T> T* add_asset(std::unique_ptr<T> a) {
        T* p = a.get();
        const std::string name = a->name;
        if (!t.content().addAsset(std::move(a))) {
            ADD_FAILURE() << "asset \"" << name << "\" not added (its name must be new)";
            return nullptr;
        }
        return p;
    }

    testing_support::TestWorld t;
    G* g = nullptr;
    road_builder* B = nullptr;
    theme_controller* TC = nullptr;
    pool_controller* pool = nullptr;
    event_controller* events = nullptr;
    task_controller* tasks = nullptr;
    player* PL = nullptr;
    debug* DBG = nullptr;
    eng::Transform* cam = nullptr;
    s_main* story = nullptr;

private:
    int trips_ = 0;
};

}  // namespace road_testing
