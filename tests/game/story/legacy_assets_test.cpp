// The map-based story's data: the map's look-ups around links and road ends, the path-search
// reset, a story part's shown name, and the assets as authored content loads them.
#include <gtest/gtest.h>

#include "game/story/legacy/map.h"
#include "game/story/legacy/race.h"
#include "game/story/legacy/race_opponent.h"
#include "game/story/legacy/story_part.h"
#include "game/story/legacy/world_state.h"
#include "tests/support/TestWorld.h"

namespace {

// roads[i] and roads_port[i] together describe port i of a link, so both lists need the same
// length and order. A -1 in the second marks the port as unused, whatever number stands in roads.
map::_link link_of(std::vector<int> roads, std::vector<int> ports) {
    map::_link L;
    L.roads = std::move(roads);
    L.roads_port = std::move(ports);
    return L;
}

map::_road road_of(std::vector<int> links, std::vector<int> ports, bool blocked = false) {
    map::_road R;
    R.links = std::move(links);
    R.links_port = std::move(ports);
    R.blocked = blocked;
    return R;
}

// link3_road finds road1's port, adds side and wraps modulo three. From port 0, side -1 must give
// port 2, where a bare C++ remainder would give -1. A road1 found at no used port counts as port
// 0: road 3 with side 1 leads to port 1, which holds road 5.
TEST(LegacyMap, TheNextRoadAroundALinkWrapsOverItsThreePorts) {
    map M;
    M.links = {link_of({4, 5, 6}, {0, 1, 0}), link_of({7, 8, 9}, {-1, 0, 0})};
    struct Case {
        int link, road1, side, expected;
    } cases[] = {
        {0, 6, 1, 4},   // from port 2 on to port 0
        {0, 4, -1, 6},  // from port 0 back to port 2
        {0, 5, 1, 6},
        {0, 5, -1, 4},
        {0, 5, 0, 5},
        {0, 3, 1, 5},   // road1 at no port: from port 0
        {1, 7, 1, 8},   // road 7's port has no road: from port 0 all the same
        {1, 9, 1, 7},   // the road at port 0 whatever its port entry says
    };
    for (const Case& c : cases)
        EXPECT_EQ(M.link3_road(c.link, c.road1, c.side), c.expected) << c.link << " " << c.road1 << " " << c.side;
}

// link2_road skips unused ports and ports that lead to road1, and returns the first road left. 0
// stands for none, yet it is also a valid index, so a caller cannot tell the two apart from the
// result alone.
TEST(LegacyMap, TheOtherRoadOrLinkIsTheFirstUsedOneAndZeroWithoutOne) {
    map M;
    M.links = {link_of({2, 2, 2}, {0, 0, 0}), link_of({2, 3, 4}, {0, -1, 0}), link_of({1, 1, 1}, {-1, -1, -1})};
    M.roads = {road_of({0, 1}, {0, 0}), road_of({0, 1}, {-1, 0}), road_of({0, 0}, {0, 0})};
    EXPECT_EQ(M.link2_road(0, 2), 0) << "every used port leads to road1";
    EXPECT_EQ(M.link2_road(1, 2), 4) << "port 1 is unused";
    EXPECT_EQ(M.link2_road(2, 5), 0) << "no used port";
    // link_count counts used ports, not different roads: link 0 gives 3 although its ports all
    // lead to road 2.
    EXPECT_EQ(M.link_count(0), 3);
    EXPECT_EQ(M.link_count(1), 2);
    EXPECT_EQ(M.link_count(2), 0);
    EXPECT_EQ(M.road2_link(0, 0), 1);
    EXPECT_EQ(M.road2_link(1, 1), 0) << "end 0 has no link and end 1 is link1";
    EXPECT_EQ(M.road2_link(2, 0), 0);
}

// clear_astar overwrites what an earlier search left, here 7, with -1, and gives blocked roads -2
// so that they can be told from open ones.
TEST(LegacyMap, ClearingThePathSearchMarksBlockedRoads) {
    map empty;
    empty.clear_astar();
    EXPECT_TRUE(empty.roads.empty());
    map M;
    M.roads = {road_of({}, {}), road_of({}, {}, true), road_of({}, {})};
    M.roads[0].astar = 7;
    M.clear_astar();
    EXPECT_EQ(M.roads[0].astar, -1);
    EXPECT_EQ(M.roads[1].astar, -2);
    EXPECT_EQ(M.roads[2].astar, -1);
}

TEST(LegacyAssets, AuthoredDataLoadsWithItsDefaultsAndAPartShowsItsSpecialName) {
    testing_support::TempContent dir;
    // The checks below read both the values given here and the defaults of the fields left out.
    // Names such as ws_open and new_race_opponent refer to other entries of the list.
    dir.write("assets/legacy.json", R"([
      {"kind": "world_state", "name": "ws_open", "max_life": 3},
      {"kind": "race_opponent", "name": "new_race_opponent", "speed": 1.5},
      {"kind": "race", "name": "race_hills", "world_state": "ws_open", "opponents": ["new_race_opponent"], "roads": [1, 2]},
      {"kind": "story_part", "name": "sp_intro", "WORLD_STATE": "ws_open", "navi_mode": "navi_to_task_pos",
       "add_cutscenes_on_start": [{"place": "motel"}], "add_tasks": [{"road": 4}]},
      {"kind": "story_part", "name": "sp_named", "special_name": "The Long Road"}
    ])");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << (diag.errors().empty() ? "" : diag.errors()[0]);
    eng::World world;
    world.setContent(&content);
    // The map is a component of a scene object, not an asset. It is built after the content has
    // loaded, since its races entry names an asset that must exist by then.
    ASSERT_TRUE(content.buildObjects(nlohmann::json::parse(R"([{"name": "map", "components": [{"type": "map",
      "races": ["race_hills"], "roads": [{"name": "r0", "links": [0, 1], "links_port": [0, -1], "RECT": [0, 0, 10, 4]}],
      "links": [{"name": "l0"}]}]}])"), "test.json", world, diag))
        << (diag.errors().empty() ? "" : diag.errors()[0]);

    const world_state* ws = content.asset<world_state>("ws_open");
    ASSERT_NE(ws, nullptr);
    EXPECT_EQ(ws->max_life, 3);
    EXPECT_EQ(ws->max_perk_count, 1);
    EXPECT_TRUE(ws->gun_enable);
    EXPECT_FALSE(ws->bottle_shooter);
    const race* R = content.asset<race>("race_hills");
    ASSERT_NE(R, nullptr);
    // Compared by address: the name in the race must lead to the one loaded world_state, not to a
    // copy.
    EXPECT_EQ(R->world_state_, ws);
    EXPECT_EQ(R->laps, 1);
    EXPECT_EQ(R->start_road, -1);
    ASSERT_EQ(R->opponents.size(), 1u);
    EXPECT_EQ(R->opponents[0]->speed, 1.5f);
    EXPECT_EQ(R->opponents[0]->nitro, 1);

    const story_part* intro = content.asset<story_part>("sp_intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->WORLD_STATE, ws);
    EXPECT_EQ(intro->navi_mode, story_part::_navi::navi_to_task_pos);
    EXPECT_EQ(intro->navi_map, -1);
    EXPECT_TRUE(intro->navi_halfroad);
    ASSERT_EQ(intro->add_tasks.size(), 1u);
    EXPECT_EQ(intro->add_tasks[0].map, -1);
    EXPECT_EQ(intro->add_tasks[0].road, 4);
    EXPECT_EQ(intro->get_name(), "sp_intro") << "no special name: the asset's";
    EXPECT_EQ(content.asset<story_part>("sp_named")->get_name(), "The Long Road");

    const map* M = world.find("map")->getComponent<map>();
    ASSERT_EQ(M->roads.size(), 1u);
    EXPECT_EQ(M->roads[0].special_place_link, -1);
    // z takes the third of the four numbers in the RECT list.
    EXPECT_EQ(M->roads[0].RECT.z, 10);
    EXPECT_EQ(M->links[0].size, 2);
    EXPECT_EQ(M->races[0], R);
}

}  // namespace
