// The hero's turns in a combat: when the aim point is put on the road (combatants at their
// places, the hero riding, the road level at the two test points), where it goes, and what holds
// the turn's end back (the aim point still on the road, a bomb in play, a capture jump in
// flight). The aim points' own behaviour is switched off here, so that the turn is judged on its
// own: switching the point's object on only shows that the turn placed it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/tasks/actions/hero_attack_actions.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "tests/game/tasks/action_world.h"

using namespace combat_action_testing;
using eng::Vec3;

namespace {

struct attack_world : action_world {
    attack_world() {
        for (aim_point* ap : {PL->gun_aim_point.get(), PL->bomb_aim_point.get(), PL->jump_aim_point.get()}) {
            ap->gameObject()->setActive(false);
            ap->setEnabled(false);
        }
        PL->on_scene_aim = nullptr;
        step(2);
    }
    aim_point* point(const std::string& kind) const {
        if (kind == "CA_pl_bomb_attack") return PL->bomb_aim_point.get();
        if (kind == "CA_pl_capture_attack") return PL->jump_aim_point.get();
        return PL->gun_aim_point.get();
    }
    // The turn, then the probe "z", then a long wait; the turn's aim point.
    aim_point* run(const std::string& kind) {
        ACT idle = rec(this->kind("CA_wait"));
        idle.FLT1 = 1000;
        start({make_phase({rec(this->kind(kind)), rec(probe("z")), idle})});
        return point(kind);
    }
    static bool placed(const aim_point* ap) { return ap->gameObject()->activeSelf(); }
    bool z_started() const { return !action_probe::starts().empty(); }
    float hero_x() const { return hero->transform()->position().x; }
    // Every centre-line point from `from` to `to` ahead of the hero raised by `dy`.
    void raise(float from, float to, float dy) {
        const float x = hero_x();
        for (Vec3& p : BLD->spline_points)
            if (p.x >= x + from && p.x <= x + to) p.y += dy;
    }
    void set_bombs(float n) { properties::SET_COUNT(hero->PROPS->GET_ID("bombs"), n); }
};

}  // namespace

TEST(HeroAttack, CombatantsMustStandWithinOneOfTheirPlacesEndsIncluded) {
    struct row {
        const char* what;
        float off;
        bool hold;
        bool placed;
    };
    for (const row& r : {row{"1.5 behind the fighting distance", -1.5f, false, false},
                         row{"1.0 behind it", -1.0f, false, true},
                         row{"1.0 past the hold distance", 1.0f, true, true},
                         row{"1.5 past the hold distance", 1.5f, true, false}}) {
        SCOPED_TRACE(r.what);
        attack_world w;
        aim_point* ap = w.run("CA_pl_gun_attack");
        w.add_npc("near", 2);
        action_test_npc* judged = w.add_npc("judged", 2, r.hold);
        judged->off = r.off;
        w.step(5);
        EXPECT_EQ(attack_world::placed(ap), r.placed);
        if (!r.placed) {
            EXPECT_FALSE(w.z_started()) << "the turn keeps waiting";
        }
        // The follow step kept running meanwhile.
        EXPECT_GE(r.hold ? judged->hold_steps : judged->mid_steps, 4);
    }
}

TEST(HeroAttack, AimPointGoesOnTheCentreLineThirtyOrFortyAheadAndWaitsForItToGoOff) {
    for (const char* kind : {"CA_pl_gun_attack", "CA_pl_capture_attack"}) {
        SCOPED_TRACE(kind);
        attack_world w;
        aim_point* ap = w.run(kind);
        w.step();
        ASSERT_TRUE(attack_world::placed(ap));
        const float ahead = std::string(kind) == "CA_pl_gun_attack" ? 30 : 40;
        const Vec3 at = ap->transform()->position();
        EXPECT_NEAR(at.x - w.hero_x(), ahead, 1);
        EXPECT_NEAR(at.y, w.g->line_pos(at.x).y, 1e-4f);
        EXPECT_NEAR(at.z, 0, 1e-4f);
        // What the aim point's start does: it is the one on the road until it is switched off.
        w.PL->on_scene_aim = eng::Ref<aim_point>(ap);
        w.step(30);
        EXPECT_FALSE(w.z_started());
        w.PL->on_scene_aim = nullptr;
        w.step(2);
        EXPECT_TRUE(w.z_started());
    }
}

TEST(HeroAttack, OnlyTheKindsTwoTestPointsJudgeTheRoadAhead) {
    struct row {
        const char* kind;
        const char* what;
        float from, to, dy;
        bool placed;
    };
    const row rows[] = {
        {"CA_pl_gun_attack", "higher from 35 ahead on (36 is)", 35, 1000, 0.2f, false},
        {"CA_pl_gun_attack", "lower from 35 ahead on", 35, 1000, -0.2f, false},
        {"CA_pl_gun_attack", "a rise below the limit", 35, 1000, 0.05f, true},
        {"CA_pl_gun_attack", "a hump between 24 and 36 that comes back down", 26, 34, 1, true},
        {"CA_pl_bomb_attack", "higher from 31 ahead on (33 is)", 31, 1000, 0.2f, false},
        {"CA_pl_bomb_attack", "higher only from 35 ahead on", 35, 1000, 0.2f, true},
        {"CA_pl_capture_attack", "higher from 41 ahead on (43 is)", 41, 1000, 0.2f, false},
        {"CA_pl_capture_attack", "higher only from 45 ahead on", 45, 1000, 0.2f, true},
        {"CA_pl_capture_attack", "a hump between 34 and 43", 36, 41, -2, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.kind) + ": " + r.what);
        attack_world w;
        w.set_bombs(1);
        w.raise(r.from, r.to, r.dy);
        aim_point* ap = w.run(r.kind);
        w.step(2);
        EXPECT_EQ(attack_world::placed(ap), r.placed);
    }
}

TEST(HeroAttack, ACrashedHeroGetsNoAimPointUntilHeRidesAgain) {
    attack_world w;
    aim_point* ap = w.run("CA_pl_gun_attack");
    w.B->KILL();
    w.step(20);
    EXPECT_FALSE(attack_world::placed(ap));
    EXPECT_FALSE(w.z_started()) << "no time-out of its own";
    w.B->restart();
    w.step(2);
    EXPECT_TRUE(attack_world::placed(ap));
}

TEST(HeroAttack, WithoutABombTheBombTurnIsSkippedAtOnce) {
    attack_world w;
    w.set_bombs(0);
    aim_point* ap = w.run("CA_pl_bomb_attack");
    w.step(2);
    EXPECT_TRUE(w.z_started());
    EXPECT_FALSE(attack_world::placed(ap));
}

TEST(HeroAttack, TheBombTurnEndsOnlyOnceEveryBombIsGone) {
    attack_world w;
    w.set_bombs(2);
    aim_point* ap = w.run("CA_pl_bomb_attack");
    w.step();
    ASSERT_TRUE(attack_world::placed(ap));
    // The hero's thrown bomb and an enemy's, both still in play; the aiming itself is over.
    bomb* bombs[2];
    for (bool ene : {false, true}) {
        eng::GameObject* go = w.g->POOL->get("bomb");
        ASSERT_NE(go, nullptr);
        bombs[ene] = go->getComponent<bomb>();
        bombs[ene]->ene = ene;
        go->setActive(true);
    }
    ASSERT_EQ(w.PL->bombs.size(), 2u);
    ap->gameObject()->setActive(false);
    w.step(10);
    EXPECT_FALSE(w.z_started());
    bombs[0]->gameObject()->setActive(false);
    w.step(10);
    EXPECT_FALSE(w.z_started()) << "the enemy's bomb is still in play";
    bombs[1]->gameObject()->setActive(false);
    w.step(2);
    EXPECT_TRUE(w.z_started());
}

TEST(HeroAttack, ACaptureJumpInFlightHoldsTheTurnsEndUntilItIsOver) {
    attack_world w;
    aim_point* ap = w.run("CA_pl_capture_attack");
    w.step();
    ASSERT_TRUE(attack_world::placed(ap));
    w.PL->on_scene_aim = eng::Ref<aim_point>(ap);
    // An enemy rider 12 ahead, and the hero's aimed leap at him as the capture press starts it.
    eng::GameObject* copy = w.world.instantiate(w.content.findTemplate("biker_nomad"));
    copy->transform()->setPosition(w.bike_pos() + Vec3{12, 0, 0});
    biker* enemy = copy->getComponent<biker>();
    enemy->BIKE_prefab = w.content.findTemplate("bike_dune");
    enemy->OBJ->ene = true;
    w.step(2);
    ASSERT_FALSE(w.z_started()) << "the aim point is on: nothing ends yet";
    ap->gameObject()->setActive(false);
    w.PL->on_scene_aim = nullptr;
    w.B->KILL(false);
    w.hero->transform()->setParent(nullptr, true);
    w.hero->try2capture = eng::Ref<obj>(enemy->OBJ.get());
    w.hero->gun_aimed = eng::Ref<obj>(enemy->OBJ.get());
    w.hero->OBJ->veloc = {1, 0, 0};
    int flight = 0;
    while (w.hero->try2capture && flight < 300) {
        EXPECT_FALSE(w.z_started()) << "frame " << flight << " of the leap";
        w.step();
        ++flight;
    }
    ASSERT_LT(flight, 300) << "the leap never ended";
    EXPECT_GT(flight, 3);
    w.step(2);
    EXPECT_TRUE(w.z_started());
}
