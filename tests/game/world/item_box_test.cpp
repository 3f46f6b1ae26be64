// Item boxes: the free box's hide distance and who takes it, the falling box's catch window and
// hover, one perk box per section, the gun box's candidates and the surprise draw.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "game/core/game_state.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/npc.h"
#include "game/player/bike.h"
#include "game/shop/coinprice.h"
#include "game/shop/coinprice_controller.h"
#include "game/shop/item_perk.h"
#include "game/story/fin_roadtrip.h"
#include "game/story/s_part.h"
#include "game/shop/item_type.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/world/airbox_surprize_dead.h"
#include "game/world/gun_item_box.h"
#include "game/world/item_box.h"
#include "game/world/obj.h"
#include "game/world/onEnable_add_item.h"
#include "game/world/phys_garbage.h"
#include "tests/game/world/road_world.h"

namespace {

using eng::Vec3;

// Exercises boxes on the road from lying free, through being knocked into a fall, to being caught,
// dropped or flown in to the rider who takes them. The shared fixture supplies a road world with a
// hero and his inactive bike; a typical test makes a box, sets its state or clock, moves the hero,
// steps the world and reads back the condition, TAKER or activity. Other tests cover what a box
// grants, such as coins, perks and gun upgrades. The last ones work without the fixture and check
// the gun candidates, the point spawner and loot placement.
class Boxes : public ::testing::Test {
protected:
    void SetUp() override {
        hero = w.hero_at(0);
        // The hero's bike is kept inactive: only its kinematic body (being ridden) matters here.
        eng::GameObject* bo = w.t.world().createObject("hero_bike");
        bo->setActive(false);
        hero_bike = bo->addComponent<bike>();
        auto* rb = bo->addComponent<eng::Rigidbody>();
        rb->setKinematic(true);
        hero_bike->bike_RB = rb;
        // Rider and bike are linked in both directions, and the bike is listed with the player.
        // Tests compare TAKER with this bike, not with the hero himself.
        hero_bike->BIKER = hero;
        hero->BIKE = hero_bike;
        w.PL->bikes_list.emplace_back(hero_bike);
    }
    // The component is added before the object is moved, so whatever runs inside addComponent sees
    // the object where createObject left it and not at the requested place.
    item_box* make_box(const char* name, Vec3 at) {
        eng::GameObject* go = w.t.world().createObject(name);
        item_box* b = go->addComponent<item_box>();
        go->transform()->setPosition(at);
        return b;
    }
    // Starts a box in the middle of its fall. The clock is written after set_falling so that the
    // test's value stands, whatever that call leaves in it.
    void fall(item_box* b, float clock) {
        b->set_falling();
        b->hero_catching = clock;
    }
    road_testing::road_world w;
    biker* hero = nullptr;
    bike* hero_bike = nullptr;
};

TEST_F(Boxes, AFreeBoxLeftBehindHides) {
    // The distance that hides a box lies between 29 and 31 on a plain ride and between 4 and 6
    // during an event. Rows without an event must come first, because the event is started once
    // and stays on for the rows after it.
    const struct {
        float behind;
        bool event;
        bool hidden;
    } cases[] = {{29, false, false}, {31, false, true}, {6, true, true}, {4, true, false}};
    int n = 0;
    for (const auto& c : cases) {
        if (c.event && !w.events->current) w.start_event({s_roadtrip::_road_side::normal});
        w.hero_at(100);
        // The offset of 5 in z keeps the box out of the hero's reach even in the row where it is
        // only 4 behind him, so hiding is the only thing that can happen to it.
        item_box* b = make_box(("box" + std::to_string(n++)).c_str(), {100 - c.behind, 0, 5});
        w.t.step();
        EXPECT_EQ(!b->gameObject()->activeSelf(), c.hidden) << c.behind;
    }
}

TEST_F(Boxes, ARiderWithinReachTakesAFreeBoxAndEnemiesKnockOnlyBadOnesLoose) {
    item_box* good = make_box("good", {1.1f, 0, 0});
    w.t.step();
    EXPECT_EQ(good->TAKER.get(), hero_bike);
    EXPECT_TRUE(good->magnet_to);

    // An enemy rider near a good box leaves it; near a bad box he knocks it into a fall.
    eng::GameObject* eo = w.t.world().createObject("enemy_bike");
    eo->setActive(false);
    bike* eb = eo->addComponent<bike>();
    auto* rb = eo->addComponent<eng::Rigidbody>();
    rb->setKinematic(true);
    eb->bike_RB = rb;
    eng::GameObject* er = w.t.world().createObject("enemy_rider");
    er->setActive(false);
    biker* enemy = er->addComponent<biker>();
    obj* eobj = er->addComponent<obj>();
    eobj->ene = true;
    enemy->OBJ = eobj;
    eb->BIKER = enemy;
    // Only the rider is placed at x = 50; his bike object is never moved. The boxes half a unit
    // from him therefore test reach from the rider's position.
    er->transform()->setPosition({50, 0, 0});
    w.PL->bikes_list.emplace_back(eb);

    item_box* left = make_box("left_alone", {50.5f, 0, 0});
    item_box* bad = make_box("bad", {50.5f, 0, 0.5f});
    bad->bad_item = true;
    // At 45 the hero is 5.5 short of both boxes: too far to take them himself, and behind them, so
    // they do not count as left behind.
    w.hero_at(45);
    w.t.step();
    // Despite its name, the condition "taken" is what a box nobody has touched shows here; whether
    // someone has it is told by TAKER, which is empty.
    EXPECT_EQ(left->condition, item_box::_condition::taken);
    EXPECT_FALSE(left->TAKER);
    EXPECT_EQ(bad->condition, item_box::_condition::falling);
    ASSERT_FALSE(w.PL->combat_wait_list.empty());
    EXPECT_EQ(w.PL->combat_wait_list.back().get(), bad->gameObject());
    bad->gameObject()->setActive(false);  // leaves the wait list
    EXPECT_TRUE(w.PL->combat_wait_list.empty());
}

// A jeep of the combat; jeeps proper come with the enemies.
class test_jeep : public npc {
public:
    // This answer is the only difference from a plain npc, so the last row of the next test, an
    // npc with life beside a bad box, shows that being a jeep is what counts.
    bool is_jeep() const override { return true; }
};

TEST_F(Boxes, ALivingJeepKnocksOnlyABadBoxLoose) {
    // The first row is the one that falls, and each later row changes what should prevent it: 1.6
    // is beyond reach while 1.4 is within it, a life of 0 disables the jeep, a good box is left
    // alone, and a plain npc does nothing.
    const struct {
        bool jeep;
        float life;
        bool bad;
        float distance;
        bool falls;
    } cases[] = {{true, 5, true, 1.4f, true},  {true, 5, true, 1.6f, false}, {true, 0, true, 1.0f, false},
                 {true, 5, false, 1.0f, false}, {false, 5, true, 1.0f, false}};
    int n = 0;
    for (const auto& c : cases) {
        // Each row gets its own stretch of road, at x = 100, 200 and so on, so that nothing from
        // one row is near the next.
        const float x = 100.0f * static_cast<float>(++n);
        eng::GameObject* jo = w.t.world().createObject("jeep" + std::to_string(n));
        jo->setActive(false);
        npc* j = c.jeep ? static_cast<npc*>(jo->addComponent<test_jeep>()) : jo->addComponent<npc>();
        obj* o = jo->addComponent<obj>();
        property life;
        life.set_name = "life";
        life.max_count = 10;
        life.count = c.life;
        o->life_prop_ID = &life;
        j->OBJ = o;
        jo->transform()->setPosition({x, 0, 0});
        w.PL->npcs.emplace_back(j);
        item_box* b = make_box(("jbox" + std::to_string(n)).c_str(), {x + c.distance, 0, 0});
        b->bad_item = c.bad;
        w.hero_at(x - 10);  // out of reach, and the box is not left behind
        w.t.step();
        EXPECT_EQ(b->condition == item_box::_condition::falling, c.falls)
            << "jeep " << c.jeep << " life " << c.life << " bad " << c.bad << " at " << c.distance;
        b->gameObject()->setActive(false);
        w.PL->npcs.clear();
        // The life property is a local of this loop pass while the obj lives on in the world, so
        // the pointer must be cleared before the pass ends.
        o->life_prop_ID = nullptr;
    }
}

TEST_F(Boxes, FallingBoxCatchWindow) {
    // Right at the hero: caught unless bad and its clock has reached 3.5; dropped after 4.5.
    const struct {
        bool bad;
        float clock;
        bool caught;
        bool dropped;
    } cases[] = {{false, 4.4f, true, false}, {true, 3.3f, true, false}, {true, 3.6f, false, false},
                 {false, 4.6f, false, true}, {true, 4.6f, false, true}};
    int n = 0;
    for (const auto& c : cases) {
        item_box* b = make_box(("f" + std::to_string(n++)).c_str(), {0, 0, 0});
        b->bad_item = c.bad;
        fall(b, c.clock);
        // One short step keeps the clock close to the value in the row, so 4.4 and 4.6 stay on
        // their own sides of the 4.5 limit, as 3.3 and 3.6 do for 3.5.
        w.t.step(1, 0.01f);
        EXPECT_EQ(b->TAKER.get() == hero_bike, c.caught) << c.bad << " " << c.clock;
        EXPECT_EQ(!b->gameObject()->activeSelf(), c.dropped) << c.bad << " " << c.clock;
        // A falling box sits in the combat wait list, and switching it off takes it out. Left in,
        // it could hold back the box of the next row.
        b->gameObject()->setActive(false);
    }
}

TEST_F(Boxes, AFallingBoxKnocksStandingDebrisAheadOfItself) {
    // Debris stands (kinematic) until knocked; the sweep reaches 5 from 2 ahead of the box.
    auto debris = [&](const char* name, Vec3 at) {
        eng::GameObject* go = w.t.world().createObject(name);
        go->setActive(false);
        go->transform()->setPosition(at);
        go->addComponent<eng::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        phys_garbage* g = go->addComponent<phys_garbage>();
        g->RB = go->addComponent<eng::Rigidbody>();
        g->reset_angle = false;
        // The object is switched on only now, after its body and reset_angle are set, so the
        // debris is enabled with its final settings.
        go->setActive(true);
        return g;
    };
    // With the box at x = 20 the sweep starts at 22 and ends at 27: debris at 24 lies inside it
    // and debris at 30 does not.
    item_box* b = make_box("falling", {20, 1, 0});
    phys_garbage* near = debris("near", {24, 0, 0});
    phys_garbage* far = debris("far", {30, 0, 0});
    ASSERT_TRUE(near->RB->isKinematic() && far->RB->isKinematic());
    fall(b, 0.1f);
    w.t.step(1, 0.01f);
    EXPECT_FALSE(near->RB->isKinematic()) << "knocked off the road";
    EXPECT_TRUE(far->RB->isKinematic()) << "out of the sweep's reach";
}

TEST_F(Boxes, WhileTheHeroAimsAFallingBoxHovers) {
    hero->aimpoint = w.t.world().createObject("aim")->addComponent<aim_point>();
    item_box* b = make_box("hover", {40, 5, 0});
    fall(b, 2.6f);
    // Thirty steps make 0.6 seconds, yet the clock moves only from 2.6 to 2.625 and stays there,
    // well short of the 4.5 at which a box is dropped. The box is 40 ahead of the hero, so he
    // cannot catch it meanwhile.
    w.t.step(30, 0.02f);
    EXPECT_FLOAT_EQ(b->hero_catching, 2.625f);
    EXPECT_TRUE(b->gameObject()->activeSelf());
}

TEST_F(Boxes, FallingBoxesQueueOneUnitApart) {
    item_box* first = make_box("q1", {40, 5, 0});
    // This box is behind the first in the queue but 0.2 ahead of it on the road, so the unit of
    // spacing is missing and its clock must wait. For the third, a unit behind 40.2 is 39.2, which
    // is why passing 38.5 from a start at 38 shows that it was moved up.
    item_box* second = make_box("q2", {40.2f, 5, 0});
    item_box* third = make_box("q3", {38, 5, 0});
    fall(first, 1);
    fall(second, 1);
    fall(third, 1);
    ASSERT_EQ(w.PL->combat_wait_list.size(), 3u);
    w.t.step(1, 0.001f);
    EXPECT_GT(first->hero_catching, 1);
    EXPECT_FLOAT_EQ(second->hero_catching, 1) << "held while the one before is not a unit ahead";
    EXPECT_FLOAT_EQ(third->hero_catching, 1);
    // The third or later is put a unit behind the one before it, then flies on from there.
    EXPECT_GT(third->transform()->position().x, 38.5f);
}

// A held clock reads 1.75 in all five frames, so a bounce decided by the clock's value alone would
// repeat in each. Such a bounce would draw a new spin and overwrite the 1000.
TEST_F(Boxes, AQueuedBoxHeldOnItsBounceMarkDoesNotBounceEachFrame) {
    item_box* first = make_box("q1", {40, 5, 0});
    item_box* second = make_box("q2", {40.2f, 5, 0});
    fall(first, 1);
    fall(second, 1.75f);  // it reached its bounce mark exactly, and bounced, in an earlier frame
    second->angular_vel = {1000, 1000, 1000};  // beyond any drawn spin
    w.t.step(5, 0.001f);
    EXPECT_FLOAT_EQ(second->hero_catching, 1.75f) << "held while the one before is not a unit ahead";
    EXPECT_FLOAT_EQ(second->angular_vel.x, 1000) << "no second bounce";
}

TEST_F(Boxes, OnePerkBoxPerRoadSection) {
    item_perk perk;
    perk.name = "shield";
    item_box* first = make_box("perk1", {30, 0, 0});
    item_box* second = make_box("perk2", {30, 0, 0});
    first->is_perk = second->is_perk = &perk;
    // The flag is cleared once for both boxes. The first take uses up the section's perk, and the
    // second is refused outright: it neither flies in nor gets a TAKER.
    w.B->perk_airbox_taken = false;
    first->force_take(hero_bike);
    second->force_take(hero_bike);
    EXPECT_TRUE(first->magnet_to);
    EXPECT_FALSE(second->magnet_to);
    EXPECT_FALSE(second->TAKER);
}

TEST_F(Boxes, TakingChangesThePropertyAndTheFlyInHides) {
    item_box* b = make_box("fly", {0.5f, 0, 0.3f});
    b->item_name = "absent";  // a name the rider's list lacks changes nothing
    b->force_take(hero_bike);
    ASSERT_TRUE(b->magnet_to);
    EXPECT_NEAR(b->magnet_offset.x, 0.5f, 1e-5);
    w.t.step(10, 0.02f);  // magnet_timer 0.4: still flying in
    EXPECT_TRUE(b->gameObject()->activeSelf());
    // The timer runs at twice real time: 10 steps of 0.02 bring it to 0.4, and 13 steps, or 0.26
    // seconds, bring it to 0.52.
    w.t.step(3, 0.02f);  // past 0.5: back to the pool
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(Boxes, ACoinBoxCountsTheAirBoxPriceOfTheLatestStoryPart) {
    eng::GameObject* fo = w.t.world().createObject("fin");
    fo->setActive(false);
    fin_roadtrip* fin = fo->addComponent<fin_roadtrip>();
    w.g->FINRT = fin;
    eng::GameObject* po = w.t.world().createObject("prices");
    po->setActive(false);
    coinprice_controller* prices = po->addComponent<coinprice_controller>();
    w.g->COINPRICES = prices;
    coinprice lv1, lv3;
    lv1.name = "airbox_coins_lv1";
    lv1.value = 50;
    lv3.name = "airbox_coins_lv3";
    lv3.value = 150;
    prices->coinprices = {&lv1, &lv3};
    s_part early, late;
    w.story->story_parts = {&early, &late};
    item_box* b = make_box("coins", {90, 0, 0});

    // The last part without a price of its own falls back to the first level's; with one, its own.
    const struct {
        coinprice* last_part_price;
        int counted;
    } cases[] = {{nullptr, 50}, {&lv3, 150}};
    for (const auto& c : cases) {
        late.airbox_coin_lv = c.last_part_price;
        early.airbox_coin_lv = &lv3;  // only the last part counts
        // The statline is a running total, so each row compares it with its value just before the
        // box is taken.
        const int before = fin->get_statline_collected_gold();
        b->take_coin_box();
        EXPECT_EQ(fin->get_statline_collected_gold() - before, c.counted);
    }
    // Emptying both lists sets up the case without a price. It also drops the pointers to local
    // story parts and prices, which die before the fixture's world does.
    w.story->story_parts.clear();
    prices->coinprices.clear();
    const int before = fin->get_statline_collected_gold();
    b->take_coin_box();
    EXPECT_EQ(fin->get_statline_collected_gold(), before) << "no price: nothing counted";
}

TEST_F(Boxes, TheHeroTakingABoxLogsWhatItGrants) {
    item_perk perk;
    perk.name = "shield";
    const struct {
        const char* name;
        const char* item;
        bool bike_item;
        bool perk;
        const char* reaction;
        const char* info;
        const char* expect;
    } cases[] = {
        {"airbox_nitro", "nitro", true, false, "check_hero_nitro_sound", "$+nitro",
         "loot: the hero takes airbox_nitro: nitro +1 on the bike, check_hero_nitro_sound (shows \"+nitro\")"},
        {"airbox_life", "life", false, false, nullptr, nullptr, "loot: the hero takes airbox_life: life +1 on the rider"},
        {"airbox_perk", "", false, true, nullptr, nullptr, "loot: the hero takes airbox_perk: perk shield +1"},
        {"airbox_surprize", "", false, false, "take_surprize_box", nullptr, "loot: the hero takes airbox_surprize: take_surprize_box"},
        {"airbox_gun", "", false, false, nullptr, "$<size=25>MAX</size>\n+g",
         "loot: the hero takes airbox_gun: nothing (shows \"<size=25>MAX</size> +g\")"},
    };
    // Line keeping belongs to the log and not to this test's world, so it is switched off again at
    // the end. Within the loop the kept lines are cleared per row, so the count of 1 covers that
    // row's two touches alone.
    eng::Log::keepLines(20);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        item_box* b = make_box(k.name, {0.5f, 0, 0});
        b->item_name = k.item;
        b->bike_item = k.bike_item;
        if (k.perk) b->is_perk = &perk;
        if (k.reaction) b->taken_event.add(b, k.reaction);
        if (k.info) b->infopart_string = k.info;
        w.B->perk_airbox_taken = false;
        eng::Log::clearKept();
        b->force_take(hero_bike);
        b->force_take(hero_bike);  // a second touch while it flies in says nothing more
        int lines = 0;
        for (const std::string& line : eng::Log::keptLines())
            if (line.find("loot: ") != std::string::npos) {
                ++lines;
                // The expected texts show how the label is written in the log: the leading $ is
                // dropped, and a line break inside it becomes a space.
                EXPECT_NE(line.find(k.expect), std::string::npos) << line;
            }
        EXPECT_EQ(lines, 1);
    }
    eng::Log::keepLines(0);
}

TEST(GunBox, CandidatesFavourLowLevelsAndEmptyMeansMax) {
    std::vector<std::string> c;
    // The levels are given as attempts, timer, convenience, accuracy. An upgrade is entered once
    // for each level it still lacks, up to 4 for attempts and 5 for the others: 4 - 3 = 1, 5 - 4 =
    // 1, 5 - 2 = 3 and 5 - 0 = 5.
    gun_item_box::candidates(3, 4, 2, 0, c);
    EXPECT_EQ(std::count(c.begin(), c.end(), "gun_attempts"), 1);
    EXPECT_EQ(std::count(c.begin(), c.end(), "gun_timer"), 1);
    EXPECT_EQ(std::count(c.begin(), c.end(), "gun_convenience"), 3);
    EXPECT_EQ(std::count(c.begin(), c.end(), "gun_accuracy"), 5);
    // The vector still holds the ten entries of the first call, so an empty result also shows that
    // the call clears it before filling it.
    gun_item_box::candidates(4, 5, 5, 5, c);
    EXPECT_TRUE(c.empty());
}

TEST_F(Boxes, GunBoxAtTopLevelsShowsMax) {
    item_box* b = make_box("gunbox", {90, 0, 0});
    b->gameObject()->setActive(false);
    // A leftover name is set on purpose: at top levels the gun box must blank it, or the box would
    // still grant a timer upgrade.
    b->item_name = "gun_timer";
    gun_item_box* gb = b->gameObject()->addComponent<gun_item_box>();
    gb->iBOX = b;
    // The hero's levels: the gun's own -1 plus his "gun_" properties.
    eng::GameObject* ho = hero->gameObject();
    properties* props = ho->addComponent<properties>();
    hero->PROPS = props;
    std::vector<std::unique_ptr<property>> owned;
    // Less the gun's own -1, these counts give levels 4, 5, 5 and 5, which are the top ones, so no
    // candidate remains.
    for (auto [name, count] : {std::pair{"gun_attempts", 5.0f}, {"gun_timer", 6.0f}, {"gun_convenience", 6.0f},
                               {"gun_accuracy", 6.0f}}) {
        auto p = std::make_unique<property>();
        p->set_name = name;
        p->count = count;
        p->max_count = 100;
        props->PROPS.push_back(p.get());
        owned.push_back(std::move(p));
    }
    b->gameObject()->setActive(true);
    EXPECT_EQ(b->item_name, "");
    EXPECT_NE(b->infopart_string.find("MAX"), std::string::npos);
    EXPECT_EQ(b->infopart_string.front(), '$');

    props->PROPS[1]->count = 4;  // timer level 3: two entries, the only candidates
    // The choice is made when the box is enabled, so it has to be switched off and on to see the
    // changed count.
    b->gameObject()->setActive(false);
    b->gameObject()->setActive(true);
    EXPECT_EQ(b->item_name, "gun_timer");
    // The list holds bare pointers to properties owned by this test, so it is emptied before they
    // are destroyed.
    props->PROPS.clear();
}

TEST_F(Boxes, SurpriseDrawGivesPerksThenCoinsAndNeedsStock) {
    eng::GameObject* so = w.t.world().createObject("state");
    game_state* S = so->addComponent<game_state>();
    w.g->GSTATE = S;
    item_type gold_type, surprize_type;
    gold_type.name = "gold";
    surprize_type.name = "surprize";
    S->player_stats = {{&gold_type, 0}, {&surprize_type, 0}};
    std::vector<std::unique_ptr<item>> perks;
    for (int i = 0; i < 9; ++i) {
        perks.push_back(std::make_unique<item>());
        perks.back()->name = "perk" + std::to_string(i);
        S->player_perks.push_back({perks.back().get()});
    }
    eng::GameObject* opened = w.t.world().createObject("opened");
    // The object stays off while grant is called directly, because enabling it is what opens a
    // surprise and uses up stock.
    opened->setActive(false);
    auto* surprise = opened->addComponent<airbox_surprize_dead>();
    // Nine perks against fifteen draws: draws 0 to 8 each give the perk of the same index, and
    // draws 9 to 14 find none left and pay gold in steps of 25, from 200 to 725.
    for (int draw = 0; draw < 15; ++draw) {
        const float gold = S->get_stat_count("gold");
        surprise->grant(draw);
        if (draw < 9) {
            EXPECT_EQ(S->player_perks[static_cast<size_t>(draw)].hold, 1) << draw;
            EXPECT_EQ(S->get_stat_count("gold"), gold) << draw;
        } else {
            const float got = S->get_stat_count("gold") - gold;
            EXPECT_GE(got, 200) << draw;
            EXPECT_LE(got, 725) << draw;
            EXPECT_EQ(static_cast<int>(got) % 25, 0) << draw;
        }
    }
    // Opening uses one stocked surprise; with none in stock, nothing is granted or subtracted.
    const float gold = S->get_stat_count("gold");
    opened->setActive(true);
    EXPECT_EQ(S->get_stat_count("surprize"), 0);
    EXPECT_EQ(S->get_stat_count("gold"), gold);
    opened->setActive(false);
    S->set_stat_count("surprize", 1);
    opened->setActive(true);
    EXPECT_EQ(S->get_stat_count("surprize"), 0);
}

}  // namespace

namespace {

TEST(Spawner, OneItemPerPointOnEveryEnableAndEmptyPointsSkipped) {
    road_testing::road_world w;
    w.t.addTemplate(R"({"name": "crate_a"})");
    w.t.addTemplate(R"({"name": "crate_b"})");
    eng::GameObject* a = w.t.content().findTemplate("crate_a");
    eng::GameObject* b = w.t.content().findTemplate("crate_b");
    ASSERT_TRUE(a && b);

    eng::GameObject* host = w.t.world().createObject("spawner");
    // The spawner is kept off until its list is filled, since enabling it is what triggers the
    // spawning.
    host->setActive(false);
    auto* sp = host->addComponent<onEnable_add_item>();
    const eng::Vec3 points[] = {{10, 0, 1}, {20, 0, -1}, {30, 0, 3}};
    // The first point has two candidates but must receive one item, the second has none and is
    // skipped, and the third has a single choice.
    std::vector<eng::Ref<eng::GameObject>> lists[] = {{a, b}, {}, {b}};
    for (int i = 0; i < 3; ++i) {
        eng::Transform* p = w.t.world().createObject("point" + std::to_string(i))->transform();
        p->setPosition(points[i]);
        sp->items.push_back({p, lists[i]});
    }
    // Counts the active crates standing at a point and checks their scale of 0.1 on the way. Only
    // root objects are searched, so a spawned item must not be parented to its point.
    auto spawned_near = [&](eng::Vec3 at) {
        int n = 0;
        for (eng::GameObject* go : w.t.world().roots())
            if (go->activeInHierarchy() && go->name.rfind("crate_", 0) == 0 &&
                (go->transform()->position() - at).length() < 1e-3f) {
                EXPECT_NEAR(go->transform()->localScale().x, 0.1f, 1e-5);
                ++n;
            }
        return n;
    };
    host->setActive(true);
    EXPECT_EQ(spawned_near(points[0]), 0) << "placed one physics step later";
    w.t.step(3);
    EXPECT_EQ(spawned_near(points[0]), 1);
    EXPECT_EQ(spawned_near(points[1]), 0);
    EXPECT_EQ(spawned_near(points[2]), 1);
    host->setActive(false);
    host->setActive(true);
    w.t.step(3);
    // Disabling does not remove what was spawned before, so the second enable leaves two crates at
    // the same point.
    EXPECT_EQ(spawned_near(points[2]), 2) << "every enable spawns again";
}

}  // namespace

namespace {

TEST(RoadLoot, AddLootWithoutAReadyBoxPlacesNothing) {
    road_testing::road_world w;
    w.t.addTemplate(R"({"name": "nitro_box", "components": [{"type": "item_box"}]})");
    loot_scheme s;
    loot_controller::_loot e;
    e.iBOX = w.t.content().findTemplate("nitro_box")->getComponent<item_box>();
    // A need of 0 makes the entry ready at once, so the first add_loot places nothing only because
    // no check has chosen a box yet.
    e.culldown_need = 0;
    s.loots = {e};
    w.g->LOOT->ls_standart = &s;
    w.g->LOOT->sync_loot_scheme();
    const size_t roots = w.t.world().roots().size();
    w.B->add_loot({10, 0, 0});  // no check before: nothing is pending
    EXPECT_EQ(w.t.world().roots().size(), roots);
    // This check does more than answer: it leaves a choice pending, which the following add_loot
    // turns into exactly one new root object.
    ASSERT_TRUE(w.g->LOOT->check_available_loot());
    w.B->add_loot({10, 0, 0});
    EXPECT_EQ(w.t.world().roots().size(), roots + 1) << "a temporary box from the template";
}

}  // namespace
