// The progress key scheme: the defaults of an empty store, the exact key table save_all writes,
// a fresh start reading it back, the rules of the shop restore, bad stored values, the developer
// switches that act on loading, and the progress state it loads into.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <set>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/_game_sets.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/locamain.h"
#include "game/core/localization.h"
#include "game/core/save_load.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/shop/item.h"
#include "game/shop/item_type.h"
#include "game/shop/items_race_rewards.h"
#include "game/shop/items_shop_group.h"
#include "game/shop/nui_shop.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/story/s_main.h"
#include "game/story/s_part.h"
#include "game/story/s_roadtrip.h"
#include "game/world/road_builder.h"
#include "tests/engine/device/TempDir.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

// Tests how save_load moves progress between the managers and the OrvoPrefs store. Progress::start
// builds fresh authored data, a scene with the managers and a hub that joins them; the tests then
// fill the store or the managers, call load_all or a save method, and compare keys and state.
// Calling start again plays the next launch, as the objects are new while the store's folder stays
// the same. Store writes are seen through kept "SAVE DATA" log lines, once enough time has been
// stepped. One test runs the shipped game scene instead.
template <class A> A named(const std::string& name) {
    A a;
    a.name = name;
    return a;
}

// The authored data of one start: loaded anew at every start, as content is.
struct authored {
    // The names matter: store keys are built from them, such as "player_stats_gold" from this one.
    item_type gold = named<item_type>("gold");
    item_type race_lvl = named<item_type>("race_lvl");
    item_perk speed = named<item_perk>("speed");  // a road trip raises perks by their item
    item shield = named<item>("shield");
    item bike_a = named<item>("bike_a");  // open from the start
    item bike_b = named<item>("bike_b");
    item gun_a = named<item>("gun_a");
    item gun_b = named<item>("gun_b");    // open from the start
    items_shop_group guns = named<items_shop_group>("guns_group");
    items_shop_group bikes = named<items_shop_group>("bikes_group");
    s_roadtrip trip0 = named<s_roadtrip>("trip0");
    s_roadtrip trip1 = named<s_roadtrip>("trip1");
    s_event ev1 = named<s_event>("ev1");
    s_event ev2 = named<s_event>("ev2");
    s_part part1 = named<s_part>("part1");
    items_race_rewards rewards = named<items_race_rewards>("race_rewards");
    s_main story = named<s_main>("story");
    locamain texts = named<locamain>("locamain");

    // The lists below hold pointers to members of this same object, so it must not be copied or
    // moved afterwards; the fixture keeps it behind a unique_ptr.
    authored() {
        // One item in each group is open from the start and the other is not, so a load can go
        // wrong in both directions and be noticed.
        bike_a.preopen = true;
        gun_b.preopen = true;
        guns.ITEMS = {&gun_a, &gun_b};
        bikes.ITEMS = {&bike_a, &bike_b};
        // Two road trips make 1 a valid stored index besides the default 0.
        ev1.roadtrips = {&trip0, &trip1};
        part1.story_part_events = {&ev1, &ev2};
        rewards.surprize_boxes_culldown_preload = 3;
        story.story_parts = {&part1};
        story.race_rewards = &rewards;
        // Two languages give the valid choices 1 and 2, counted from 1.
        texts.Languages = {"English", "Russian"};
    }
};

// One start of the game scene: the save store and the managers the key scheme reaches through
// the hub, with the authored data above, in a data folder of the test's own.
class Progress : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeping must be on before the store works, because writes() and count_kept() read only
        // kept lines.
        eng::Log::keepLines(2000);
        eng::Log::clearKept();
    }
    void TearDown() override {
        // The hub is freed after this with the other members, so the global pointer is cleared
        // first.
        G::AME = nullptr;
        eng::Log::keepLines(0);
    }

    // debug_fields is raw JSON placed inside the debug component, such as "ignore_save_load":
    // true; an empty text adds nothing.
    void start(const std::string& debug_fields = "") {
        // The old scene is torn down with no hub: its components' disable steps must not reach a
        // freed one.
        G::AME = nullptr;
        // The old scene goes before the old data, because its managers hold pointers into that
        // data.
        hub.reset();
        scene.reset();
        data = std::make_unique<authored>();
        scene = std::make_unique<testing_support::TestWorld>();
        // The leading comma joins the extra fields to the type field that stands before them in
        // the JSON object.
        const std::string dbg_extra = debug_fields.empty() ? "" : ", " + debug_fields;
        ASSERT_TRUE(scene->build(R"([
          {"name": "prefs", "components": [{"type": "OrvoPrefs", "autostart": true}]},
          {"name": "managers", "components": [{"type": "save_load"}, {"type": "game_state"}, {"type": "_game_sets"},
            {"type": "localization"}, {"type": "nui_shop"}, {"type": "nui_special_place_cutscene"},
            {"type": "event_controller"}, {"type": "road_builder"}, {"type": "debug")" + dbg_extra + R"(}]},
          {"name": "light", "components": [{"type": "Light", "shadows": 1}]},
          {"name": "hidden_on_start"},
          {"name": "bike_a"}, {"name": "bike_b"}, {"name": "gun_a"}, {"name": "gun_b"}, {"name": "rider"}
        ])"));
        eng::GameObject* m = scene->find("managers");
        hub = std::make_unique<G>();
        // The hub is filled by hand, and the raw pointers beside it point into the same scene, so
        // they are good only until the next start.
        hub->ORVOPREFS = scene->find("prefs")->getComponent<OrvoPrefs>();
        hub->SL = sl = m->getComponent<save_load>();
        hub->GSTATE = gs = m->getComponent<game_state>();
        hub->SETS = sets = m->getComponent<_game_sets>();
        hub->LOC = loc = m->getComponent<localization>();
        hub->SHOP = shop = m->getComponent<nui_shop>();
        hub->NUIplacecutscene = cutscene = m->getComponent<nui_special_place_cutscene>();
        hub->EVENT = events = m->getComponent<event_controller>();
        hub->BLD = m->getComponent<road_builder>();
        hub->BLD->LIGHT = scene->find("light")->getComponent<eng::Light>();
        hub->DBG = dbg = m->getComponent<debug>();
        hub->STORY = &data->story;
        // Published only once the managers, the story and the light are in place, so the scene was
        // built with no hub to reach.
        G::AME = hub.get();
        loc->LOCAMAIN = &data->texts;
        // Items and scene objects share their names here, which ties a stored model name like
        // "bike_b" to both its item and its object.
        for (auto* it : {&data->bike_a, &data->bike_b, &data->gun_a, &data->gun_b}) it->prefab = scene->find(it->name);
        // The names given here, "guns" and "bikes", become the key prefixes, and not the names of
        // the groups themselves.
        shop->subshop = {{"guns", &data->guns}, {"bikes", &data->bikes}};
        gs->player_stats = {{&data->gold, 10}, {&data->race_lvl, 1}};
        // After the item come standart, perk_greater, total_limit and hold, so speed starts with a
        // stock of 2 and shield with 0.
        gs->player_perks = {{&data->speed, 1, 0, 5, 2}, {&data->shield, 1, 0, 3, 0}};
        gs->cur_bike = scene->find("bike_a");
        gs->cur_biker = scene->find("rider");
        gs->cur_gun = scene->find("gun_b");
        // The best score is held in coded form, so even the starting zero has to go through
        // code().
        cutscene->bs_best_score = hub->code(0);
    }
    // Compares whole lines, so a longer line that merely contains this text is not counted.
    int writes() const {
        const auto& lines = eng::Log::keptLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "SAVE DATA"));
    }
    // The store writes with a delay. Twelve steps of 0.01 s make 0.12 s, long enough for a pending
    // write to be made.
    void let_the_store_write() { scene->step(12, 0.01f); }
    int count_kept(const std::string& text) const {
        const auto& lines = eng::Log::keptLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
    // Reads the records in memory, so keys show up before anything has been written out.
    std::set<std::string> stored_keys() const {
        std::set<std::string> keys;
        for (const auto& d : hub->ORVOPREFS->DATA) keys.insert(d.name);
        return keys;
    }

    // Members are destroyed in reverse order, so the folder and the environment setting outlive
    // the scene, whose end may still write to the store.
    test::TempDir dir;
    test::ScopedEnv data_dir{"DUSKROVER_DATA_DIR", dir.path().c_str()};
    std::unique_ptr<authored> data;
    std::unique_ptr<testing_support::TestWorld> scene;
    std::unique_ptr<G> hub;
    save_load* sl = nullptr;
    game_state* gs = nullptr;
    _game_sets* sets = nullptr;
    localization* loc = nullptr;
    nui_shop* shop = nullptr;
    nui_special_place_cutscene* cutscene = nullptr;
    event_controller* events = nullptr;
    debug* dbg = nullptr;
};

TEST_F(Progress, AnEmptyStoreLoadsTheDefaults) {
    start();
    // Run-time values left from an earlier ride must not survive loading.
    data->ev1.event_finished = data->ev1.cutscene_finished = true;
    data->ev1.cur_roadtrip = 1;
    data->part1.race_finished = true;
    // bike_b is not preopen, so loading an empty store has to close it again.
    data->bike_b.open = true;
    sets->enable_HD = true;
    sl->load_all();
    EXPECT_EQ(loc->selected_lang, 1) << "the system language";
    EXPECT_TRUE(sets->enable_sound);
    EXPECT_TRUE(sets->enable_music);
    EXPECT_TRUE(sets->enable_shadows);
    EXPECT_FALSE(sets->enable_HD);
    // Loading supplies 6 when the key is missing. A start that skips loading keeps 1 instead, as
    // the ignore_save_load case further down shows.
    EXPECT_EQ(data->story.side_id, 6);
    EXPECT_EQ(data->rewards.surprize_boxes_culldown, 3) << "the authored start value";
    EXPECT_FALSE(data->part1.race_finished);
    for (const s_event* ev : {&data->ev1, &data->ev2}) {
        EXPECT_FALSE(ev->event_finished);
        EXPECT_FALSE(ev->cutscene_finished);
        EXPECT_EQ(ev->cur_roadtrip, 0);
    }
    for (const item* it : {&data->bike_a, &data->bike_b, &data->gun_a, &data->gun_b})
        EXPECT_EQ(it->open, it->preopen) << it->name;
    EXPECT_EQ(hub->decode(cutscene->bs_best_score), 0);
    EXPECT_EQ(gs->get_stat_count("gold"), 10) << "authored counts stay";
    EXPECT_EQ(gs->get_player_perks_hold("speed"), 2);
    EXPECT_EQ(gs->cur_bike.get(), scene->find("bike_a"));
    EXPECT_EQ(writes(), 0);
    // The check above could miss a write that is still waiting, so time is stepped and the count
    // read again.
    let_the_store_write();
    EXPECT_EQ(writes(), 0) << "loading writes nothing";
}

TEST_F(Progress, SaveAllWritesExactlyTheKeyTableOnceAndAFreshStartReadsTheSameState) {
    start();
    sl->load_all();
    // 10 + 1224 makes the 1234 expected after the next start. The values set here differ from the
    // defaults, so a reload that fell back would show.
    gs->change_stat_count("gold", 1224);
    data->bike_b.open = true;
    gs->cur_bike = scene->find("bike_b");
    // get_player_perks returns a reference, so for a name in the list this changes the stored
    // record directly.
    gs->get_player_perks("shield").hold = 4;
    data->ev1.event_finished = true;
    data->ev1.cur_roadtrip = 1;
    data->ev2.cutscene_finished = true;
    data->part1.race_finished = true;
    data->rewards.surprize_boxes_culldown = 1;
    data->story.side_id = 9;
    sets->enable_sound = false;
    sets->enable_HD = true;
    sets->enable_shadows = false;
    loc->selected_lang = 2;
    cutscene->bs_best_score = hub->code(77);
    sl->save_all();

    // Event keys carry the part's name, the event's name and the field; shop keys carry the
    // subshop and the item. The sets are compared whole, so an extra key fails as surely as a
    // missing one.
    const std::set<std::string> table{
        "surprize_boxes_culldown", "part1_race_fin",
        "part1_ev1_event_fin", "part1_ev1_cutscene_fin", "part1_ev1_cur_roadtrip",
        "part1_ev2_event_fin", "part1_ev2_cutscene_fin", "part1_ev2_cur_roadtrip",
        "player_perks_speed", "player_perks_shield",
        "guns_gun_a", "guns_gun_b", "bikes_bike_a", "bikes_bike_b", "cur_bike", "cur_biker", "cur_gun",
        "enable_sound", "enable_music", "enable_shadows", "enable_HD", "selected_lang",
        "player_stats_gold", "player_stats_race_lvl", "bottle_shooter_score", "side_id"};
    EXPECT_EQ(stored_keys(), table);
    EXPECT_EQ(OrvoPrefs::GetFloat("bottle_shooter_score"), 77.0f) << "the best score is stored plain";
    // The chosen bike is stored by its object's name, as the object itself does not live on to the
    // next start.
    EXPECT_EQ(OrvoPrefs::GetString("cur_bike"), std::optional<std::string>("bike_b"));
    let_the_store_write();
    EXPECT_EQ(writes(), 1) << "every key of the table in one write";

    // Everything is rebuilt with its authored defaults, so the values matched below can only come
    // from the store.
    start();
    sl->load_all();
    EXPECT_EQ(gs->get_stat_count("gold"), 1234);
    EXPECT_TRUE(data->bike_b.open);
    EXPECT_EQ(gs->cur_bike.get(), scene->find("bike_b"));
    EXPECT_EQ(gs->cur_gun.get(), scene->find("gun_b")) << "gun_b has its own key now, open";
    EXPECT_EQ(gs->get_player_perks_hold("shield"), 4);
    EXPECT_TRUE(data->ev1.event_finished);
    EXPECT_EQ(data->ev1.cur_roadtrip, 1);
    // ev1 was finished without its cutscene and ev2 the other way round, so keys mixed up between
    // the two would be caught.
    EXPECT_FALSE(data->ev1.cutscene_finished);
    EXPECT_TRUE(data->ev2.cutscene_finished);
    EXPECT_TRUE(data->part1.race_finished);
    EXPECT_EQ(data->rewards.surprize_boxes_culldown, 1);
    EXPECT_EQ(data->story.side_id, 9);
    EXPECT_FALSE(sets->enable_sound);
    EXPECT_TRUE(sets->enable_music);
    EXPECT_TRUE(sets->enable_HD);
    EXPECT_FALSE(sets->enable_shadows);
    // The scene's light starts with shadows on, so None here is the work of the load.
    EXPECT_EQ(hub->BLD->LIGHT->shadows, eng::LightShadows::None) << "a stored shadow setting is applied to the light";
    EXPECT_EQ(loc->selected_lang, 2);
    EXPECT_EQ(hub->decode(cutscene->bs_best_score), 77);
    EXPECT_NE(cutscene->bs_best_score, 77.0f) << "held coded in memory";
}

TEST_F(Progress, AChosenModelIsRestoredOnlyForAnOpenItemWithItsOwnKey) {
    struct Case {
        const char* what;
        const char* key;
        const char* stored;
        int open_key;  // -1: no open key for the named item
        const char* expect;
    };
    for (const Case& c : {
             // A stored choice needs a stored open key of 1 for its item. With 0 the bike falls
             // back to bike_a; the gun has no key at all, and being preopen is not enough, so
             // gun_b stays.
             Case{"a stored bike whose item is stored closed", "cur_bike", "bike_b", 0, "bike_a"},
             Case{"a stored bike, open with its key", "cur_bike", "bike_b", 1, "bike_b"},
             Case{"a stored gun, open only from the start", "cur_gun", "gun_a", -1, "gun_b"},
         }) {
        start();
        const std::string sub = std::string(c.key) == "cur_bike" ? "bikes_" : "guns_";
        OrvoPrefs::SetString(c.key, c.stored);
        if (c.open_key >= 0) OrvoPrefs::SetInt(sub + c.stored, c.open_key);
        // Has to come after start(), which replaces the authored data and would undo it.
        if (std::string(c.stored) == "gun_a") data->gun_a.preopen = true;
        sl->load_all();
        const eng::GameObject* chosen = std::string(c.key) == "cur_bike" ? gs->cur_bike.get() : gs->cur_gun.get();
        ASSERT_NE(chosen, nullptr) << c.what;
        EXPECT_EQ(chosen->name, c.expect) << c.what;
        // The folder outlives a start, so keys left from this case would be read by the next one.
        OrvoPrefs::DeleteAll();
    }
}

TEST_F(Progress, StoredValuesOutsideTheirRangeFallBack) {
    // Only 1 and 2 name a column, so these try one below, one above and a negative number.
    for (int lang : {0, 3, -1}) {
        start();
        OrvoPrefs::SetInt("selected_lang", lang);
        sl->load_all();
        EXPECT_EQ(loc->selected_lang, 1) << "language " << lang << " is not one of the two: the system language";
        OrvoPrefs::DeleteAll();
    }
    start();
    OrvoPrefs::SetInt("selected_lang", 2);
    OrvoPrefs::SetInt("part1_ev1_cur_roadtrip", -4);
    OrvoPrefs::SetInt("enable_HD", 2);
    sl->load_all();
    EXPECT_EQ(loc->selected_lang, 2);
    EXPECT_EQ(data->ev1.cur_roadtrip, 0) << "a negative road-trip index loads as the first";
    EXPECT_EQ(data->ev1.get_cur_roadtrip(), &data->trip0);
    // Set past the loader on purpose: a negative index gives no road trip at all, which is why the
    // load turns -4 into 0.
    data->ev1.cur_roadtrip = -1;
    EXPECT_EQ(data->ev1.get_cur_roadtrip(), nullptr);
    EXPECT_FALSE(sets->enable_HD) << "only 1 reads as on";
}

// A damaged or hand-edited number is never loaded: not finite, far past what the game can earn, or
// below 0, the default stands and one warning names the record. Coins of NaN would otherwise buy
// everything, a negative stock would be charged for and never given.
TEST_F(Progress, ANumberThatIsNotFiniteOrOutOfRangeIsNotLoadedAndIsNamedOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct FloatRecord {
        const char* key;
        std::function<float()> loaded;
        float fallback;
    };
    // The lambdas capture the fixture and follow its pointers when called, so they read the
    // objects of the latest start even though the table is built before any.
    const FloatRecord floats[] = {
        {"player_stats_gold", [this] { return gs->get_stat_count("gold"); }, 10},
        {"player_stats_race_lvl", [this] { return gs->get_stat_count("race_lvl"); }, 1},
        {"bottle_shooter_score", [this] { return hub->decode(cutscene->bs_best_score); }, 0},
    };
    // Besides NaN and the infinities, the list has finite numbers that are too large: 2e9 is
    // refused, while 1e9 is accepted at the end of this test.
    for (const FloatRecord& r : floats)
        for (float bad : {nan, inf, -inf, 3.4e38f, 2e9f, -1.0f}) {
            SCOPED_TRACE(std::string(r.key) + " = " + std::to_string(bad));
            start();
            OrvoPrefs::SetFloat(r.key, bad);
            // Warnings of earlier rounds are still kept at this point, so without clearing the
            // count would go above 1.
            eng::Log::clearKept();
            sl->load_all();
            EXPECT_EQ(r.loaded(), r.fallback);
            EXPECT_EQ(count_kept("save_load: stored " + std::string(r.key) + " = "), 1);
            OrvoPrefs::DeleteAll();
        }
    struct IntRecord {
        const char* key;
        std::function<int()> loaded;
        int fallback;
    };
    // The perks fall back to their authored stocks, 2 and 0, while the last two take the defaults
    // that an empty store gives.
    const IntRecord ints[] = {
        {"player_perks_speed", [this] { return gs->get_player_perks_hold("speed"); }, 2},
        {"player_perks_shield", [this] { return gs->get_player_perks_hold("shield"); }, 0},
        {"surprize_boxes_culldown", [this] { return data->rewards.surprize_boxes_culldown; }, 3},
        {"side_id", [this] { return data->story.side_id; }, 6},
    };
    for (const IntRecord& r : ints)
        for (int bad : {-1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
            SCOPED_TRACE(std::string(r.key) + " = " + std::to_string(bad));
            start();
            OrvoPrefs::SetInt(r.key, bad);
            eng::Log::clearKept();
            sl->load_all();
            EXPECT_EQ(r.loaded(), r.fallback);
            EXPECT_EQ(count_kept("save_load: stored " + std::string(r.key) + " = "), 1);
            OrvoPrefs::DeleteAll();
        }
    // The edges the game can reach load as stored, without a word.
    start();
    // 0 differs from the defaults of 2 and 6 for the perk and the side id, so those checks prove
    // that the stored zeros were really loaded.
    OrvoPrefs::SetFloat("player_stats_gold", 1e9f);
    OrvoPrefs::SetFloat("bottle_shooter_score", 0);
    OrvoPrefs::SetInt("player_perks_speed", 0);
    OrvoPrefs::SetInt("side_id", 0);
    eng::Log::clearKept();
    sl->load_all();
    EXPECT_EQ(gs->get_stat_count("gold"), 1e9f);
    EXPECT_EQ(gs->get_player_perks_hold("speed"), 0);
    EXPECT_EQ(data->story.side_id, 0);
    EXPECT_EQ(count_kept("save_load: stored "), 0);
}

// A race level beyond the bikes' levels would give a race without rivals: it is brought back to 1
// as the statistics load (here the bikes have no level above 1), and saved so.
TEST_F(Progress, ARaceLevelBeyondTheBikesIsBroughtBackAsTheStatisticsLoad) {
    // One value is too high and two are below 1; all three end at 1.
    for (float stored : {3.0f, 0.0f, 0.4f}) {
        start();
        OrvoPrefs::SetFloat("player_stats_race_lvl", stored);
        sl->load_all();
        EXPECT_EQ(gs->get_stat_count("race_lvl"), 1) << stored;
        // The store is corrected as well, without any call to a save method by the test.
        EXPECT_EQ(OrvoPrefs::GetFloat("player_stats_race_lvl"), 1) << stored;
        OrvoPrefs::DeleteAll();
    }
}

TEST_F(Progress, TheDeveloperSeedsOverrideFloatKeysAtEveryStartAndIgnoreSaveLoadLoadsNothing) {
    const std::string seeds = R"("add_to_player_prefs_list": [
        {"name": "player_stats_gold", "count": 500}, {"name": "part1_ev1_event_fin", "count": 1}],
        "enable_hotkeys": true, "hide_on_start": [{"ref": "hidden_on_start"}])";
    start(seeds);
    // 42 stands for an earlier saved value. The seeds must be put in between it and load_all for
    // the 500 to win.
    OrvoPrefs::SetFloat("player_stats_gold", 42);
    dbg->add_to_player_prefs();
    sl->load_all();
    EXPECT_EQ(gs->get_stat_count("gold"), 500);
    EXPECT_FALSE(data->ev1.event_finished) << "a seed is a float: an integer key reads 0";
    // The debug component starts with this step, which switches off its hotkeys and hides the
    // listed object.
    scene->step(1);
    EXPECT_FALSE(dbg->enable_hotkeys) << "developer keys are off once the component started";
    EXPECT_FALSE(scene->find("hidden_on_start")->activeSelf());
    // 500 + 250 is saved as 750, so the next start has a real value for the seed to override.
    gs->change_stat_count("gold", 250);
    sl->save_all();
    let_the_store_write();

    start(seeds);
    dbg->add_to_player_prefs();
    sl->load_all();
    EXPECT_EQ(gs->get_stat_count("gold"), 500) << "whatever was earned before";

    start(R"("ignore_save_load": true)");
    // Both stored values are valid and differ from what is expected below, so a load that ignored
    // the switch would show.
    OrvoPrefs::SetInt("side_id", 11);
    OrvoPrefs::SetInt("selected_lang", 2);
    sl->load_all();
    EXPECT_EQ(gs->get_stat_count("gold"), 10) << "the authored count";
    EXPECT_EQ(data->story.side_id, 1) << "the story's own start value";
    EXPECT_EQ(loc->selected_lang, 1) << "the stored 2 is not loaded: the column picked at creation stays";
}

TEST_F(Progress, SaveShopAlsoWritesTheStatisticsAndTwoSavesGiveOneWrite) {
    start();
    sl->save_shop();
    EXPECT_TRUE(OrvoPrefs::HasKey("player_stats_gold"));
    EXPECT_TRUE(OrvoPrefs::HasKey("bikes_bike_b"));
    // The second save comes while the write asked for by the first is still waiting, so one write
    // serves both.
    sl->save_sets();
    let_the_store_write();
    EXPECT_EQ(writes(), 1);
}

// A surprise box or a perk taken mid-ride saves the statistics or the perks: once their records
// exist, the save allocates nothing (the keys are written into kept texts).
TEST_F(Progress, SavingTheStatisticsAndPerksAgainAllocatesNothing) {
    start();
    // The first round may allocate, since it creates the records and the key texts that later
    // saves use again.
    sl->save_player_stats();
    sl->save_player_perks();
    const std::uint64_t before = testing_support::allocationCount();
    sl->save_player_stats();
    sl->save_player_perks();
    // Only the two repeated saves lie between the readings; the key lookup that follows stays
    // outside the count.
    EXPECT_EQ(testing_support::allocationCount() - before, 0u);
    EXPECT_TRUE(OrvoPrefs::HasKey("player_stats_race_lvl"));
}

TEST_F(Progress, PerksAndStatisticsWithNeutralValuesForMissingNames) {
    start();
    // For a name without a record the value and the limit are 1 and the stock is 0, so callers
    // need no check of their own.
    EXPECT_EQ(gs->get_player_perks_val("life"), 1.0f);
    EXPECT_EQ(gs->get_player_total_limit("life"), 1.0f);
    EXPECT_EQ(gs->get_player_perks_hold("life"), 0);
    game_state::_player_perks& absent = gs->get_player_perks("life");
    EXPECT_EQ(absent.standart + absent.perk_greater + absent.total_limit + absent.hold, 0.0f);
    // The reference is valid even for an unknown name, but what is written to it is lost, so a
    // mistyped name fails silently.
    absent.hold = 9;
    EXPECT_EQ(gs->get_player_perks_hold("life"), 0) << "the fresh record is not in the list";
    EXPECT_EQ(gs->player_perks.size(), 2u);

    // 2 - 5 would be -3 and is held at 0.
    gs->add_player_perks_hold("speed", -5);
    EXPECT_EQ(gs->get_player_perks_hold("speed"), 0) << "stock never below 0";
    EXPECT_EQ(OrvoPrefs::GetInt("player_perks_speed"), 0) << "and the perks are saved";
    // The store is emptied so that a key found below must come from the next call.
    OrvoPrefs::DeleteAll();
    gs->add_player_perks_hold("life", 1);
    EXPECT_TRUE(OrvoPrefs::HasKey("player_perks_speed")) << "saved also when no record matched";

    // 10 - 50 gives -40: counts may go negative in memory, unlike perk stocks. Saved like that,
    // the number would be refused by the next load and the default used.
    gs->change_stat_count("gold", -50);
    EXPECT_EQ(gs->get_stat_count("gold"), -40) << "nothing bounds the counts";
    gs->change_stat_count("prize", 3);
    // Changing an unknown statistic does nothing and its count reads 0, but get_stat returns null,
    // so its result must be checked.
    EXPECT_EQ(gs->get_stat_count("prize"), 0);
    EXPECT_EQ(gs->get_stat(std::string("prize")), nullptr);

    gs->set_stat_count("race_lvl", 0);
    gs->check_speed_limit_borders();
    EXPECT_EQ(gs->get_stat_count("race_lvl"), 1);
    // The level may be fractional, and the limit rounds it: 2.5 gives 2, just as 3.5 would give 4.
    gs->set_stat_count("race_lvl", 2.5f);
    EXPECT_EQ(gs->get_speed_limit(), 2) << "halves go to the even neighbour";

    scene->step(1);
    ASSERT_NE(gs->player_perks_shield, nullptr);
    // The shortcut is set when the component starts and points into the player_perks vector, so
    // adding records later could leave it dangling.
    EXPECT_EQ(gs->player_perks_shield, &gs->player_perks[1]);
}

TEST_F(Progress, PreparePropsClearsTheLastBonusesBeforeTheRoadTripsStartPerks) {
    start();
    // These stand for bonuses left from an earlier ride, one on a perk that the road trip raises
    // and one on a perk it does not.
    gs->add_player_perks_greater("shield", 3);
    gs->add_player_perks_greater("speed", 2);
    data->trip0.perks_on_start = {{&data->speed, 4}};
    // prepare_props finds the start perks through the current event, whose road-trip index is 0
    // and so means trip0.
    events->current = &data->ev1;
    gs->prepare_props();
    EXPECT_EQ(gs->get_player_perks("shield").perk_greater, 0);
    // 4 and not 2 + 4 = 6, which shows that the clearing comes before the road trip's perks are
    // added. The value is then 1 + 4 = 5.
    EXPECT_EQ(gs->get_player_perks("speed").perk_greater, 4);
    EXPECT_EQ(gs->get_player_perks_val("speed"), 5);
}

}  // namespace

namespace {

// The shipped game scene: progress made in one run is there at the next start.
TEST(GameSceneProgress, CoinsAndAPerkStockSurviveAQuitAndTheNextStart) {
    test::TempDir dir;
    test::ScopedEnv data_dir("DUSKROVER_DATA_DIR", dir.path().c_str());
    eng::Diagnostics diag;
    eng::Content content{eng::Content::defaultRoot()};
    ASSERT_TRUE(content.load(diag));
    {
        // The inner block ends the first run: leaving it destroys the world, while the content and
        // the data folder stay for the second.
        eng::World world;
        world.setContent(&content);
        ASSERT_TRUE(world.loadSceneNow("game"));
        // One step is taken before the managers are fetched from the hub and changed.
        world.step(1.0f / 60.0f);
        game_state* gs = G::get(&G::GSTATE);
        ASSERT_NE(gs, nullptr);
        EXPECT_EQ(gs->get_stat_count("gold"), 0);
        gs->change_stat_count("gold", 120);
        gs->add_player_perks_hold("shield", 2);
        G::get(&G::SL)->save_all();
    }  // quit right away: the pending write is made as the world ends
    // Uses the same data folder as the first run. No step is taken after the scene loads, so the
    // progress must already be in place by then.
    eng::World world;
    world.setContent(&content);
    ASSERT_TRUE(world.loadSceneNow("game"));
    game_state* gs = G::get(&G::GSTATE);
    EXPECT_EQ(gs->get_stat_count("gold"), 120);
    EXPECT_EQ(gs->get_player_perks_hold("shield"), 2);
    EXPECT_EQ(gs->get_stat_count("race_lvl"), 1);
}

}  // namespace

namespace {

TEST_F(Progress, TwoQuickSoundSwitchesLeaveItOnAndWriteTheStoreOnce) {
    start();
    // Lets out any write still pending from the start, so the baseline below counts only what the
    // switches cause.
    let_the_store_write();
    const int before = writes();
    sets->pressBTN_switch_sound();
    // 0.05 s is shorter than the store's delay, so the second press lands while the first change
    // is still waiting to be written. The sound goes off and on again, and only the final state
    // reaches the disk.
    scene->step(1, 0.05f);
    sets->pressBTN_switch_sound();
    let_the_store_write();
    EXPECT_TRUE(sets->enable_sound);
    EXPECT_EQ(OrvoPrefs::GetInt("enable_sound"), 1);
    EXPECT_EQ(writes(), before + 1);
}

}  // namespace
