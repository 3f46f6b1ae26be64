// The hero and rider control actions on the running combat: the bike flags reach the hero or the
// first living rider of the name and nobody else, the hero's bike rolls out when no longer
// ridden, a rider's new maximum life is filled, and the bike swap works on a dead rider but
// leaves a record without a rider or a script without a template alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/pool_controller.h"
#include "game/core/property.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/world/obj.h"
#include "tests/game/tasks/action_world.h"

using namespace combat_action_testing;
using eng::Vec3;

namespace {

// The action world with enemy riders on their bikes: each record's combatant rides the rider,
// whose living object is the record's.
struct rider_world : action_world {
    std::vector<eng::GameObject*> made;
    ~rider_world() {
        for (eng::GameObject* go : made) go->setActive(false);
        if (g->POOL)
            for (const auto& t : g->POOL->temp_pool)
                if (t) t->setActive(false);
    }
    // A running script of these records after a wait of 0.25 s (time to add the riders, which
    // takes a frame each), then the probe "end".
    void run(std::vector<ACT> recs) {
        ACT wait = rec(kind("CA_wait"));
        wait.FLT1 = 0.25f;
        recs.insert(recs.begin(), wait);
        recs.push_back(rec(probe("end")));
        start({make_phase(std::move(recs))});
    }
    // A record `name` in the running combat riding an enemy rider with `life` (of 3).
    biker* add_rider(const std::string& name, float life) {
        action_test_npc* n = add_npc(name, life);
        eng::GameObject* copy = world.instantiate(content.findTemplate("biker_nomad"));
        made.push_back(copy);
        biker* b = copy->getComponent<biker>();
        b->BIKE_prefab = content.findTemplate("bike_dune");
        b->OBJ->ene = true;
        step();
        EXPECT_TRUE(b->BIKE);
        if (b->BIKE) {
            made.push_back(b->BIKE->gameObject());
            b->BIKE->transform()->setPosition(bike_pos() + Vec3{5, 0, 6});
        }
        b->OBJ->life_prop_ID = n->OBJ->life_prop_ID;
        b->OBJ->life_prop_ID->max_count = 3;
        n->OBJ = b->OBJ;
        n->BIKER = eng::Ref<biker>(b);
        return b;
    }
    bool ended(int frames = 30) {
        for (int i = 0; i < frames; ++i) {
            step();
            if (!action_probe::starts().empty()) return true;
        }
        return false;
    }
};

ACT with(rider_world& w, const char* kind, const std::string& who, bool b1) {
    ACT a = w.rec(w.kind(kind));
    a.STR1 = who;
    a.BOOL1 = b1;
    return a;
}

}  // namespace

TEST(RiderControlActions, TheBikeFlagsReachTheHeroOrTheFirstLivingRiderOfTheNameOnly) {
    struct row {
        const char* STR1;
        bool hero, raven, dune;  // whose bike takes the flags
    };
    for (const row r : {row{"hero", true, false, false}, row{"raven", false, true, false},
                        row{"dune", false, false, false}, row{"nobody", false, false, false}}) {
        SCOPED_TRACE(r.STR1);
        rider_world w;
        w.run({with(w, "CA_set_autopilot", r.STR1, true), with(w, "CA_ignor_crash", r.STR1, true)});
        biker* dead_dune = w.add_rider("dune", 0);
        biker* raven = w.add_rider("raven", 2);
        biker* second_raven = w.add_rider("raven", 2);
        w.B->autopilot = false;
        ASSERT_TRUE(w.ended());
        EXPECT_EQ(w.B->autopilot, r.hero);
        EXPECT_EQ(w.B->ignor_crash, r.hero);
        EXPECT_EQ(raven->BIKE->autopilot, r.raven);
        EXPECT_EQ(raven->BIKE->ignor_crash, r.raven);
        EXPECT_EQ(raven->BIKE->start_ride || !r.raven, true) << "the autopilot rides";
        EXPECT_FALSE(second_raven->BIKE->autopilot) << "the first of the name only";
        EXPECT_FALSE(dead_dune->BIKE->autopilot) << "a dead rider is left alone";
        EXPECT_FALSE(dead_dune->BIKE->ignor_crash);
    }
}

TEST(RiderControlActions, SwitchedOffTheAutopilotAndTheCrashImmunityGoAndTheHerosBikeRollsOut) {
    rider_world w;
    w.B->start_autopilot(true, false);
    w.B->ignor_crash = true;
    w.step(60);
    const float riding = w.B->OBJ->veloc.x;
    ASSERT_GT(riding, 5);
    w.run({with(w, "CA_set_autopilot", "hero", false), with(w, "CA_ignor_crash", "hero", false),
           with(w, "CA_start_ride", "hero", false)});
    ASSERT_TRUE(w.ended());
    EXPECT_FALSE(w.B->autopilot);
    EXPECT_FALSE(w.B->ignor_crash);
    EXPECT_FALSE(w.B->start_ride);
    w.step(120);
    EXPECT_LT(w.B->OBJ->veloc.x, riding - 1) << "no longer driven forward, the bike slows";
}

TEST(RiderControlActions, ANewMaximumLifeIsFilledForALivingRiderButNotForTheHero) {
    rider_world w;
    const float hero_max = w.hero->OBJ && w.hero->OBJ->life_prop_ID ? w.hero->OBJ->life_prop_ID->max_count : 0;
    ACT life = w.rec(w.kind("CA_set_life"));
    life.STR1 = "raven";
    life.INT1 = 5;
    ACT hero = life;
    hero.STR1 = "hero";
    hero.INT1 = 50;
    w.run({life, hero});
    biker* raven = w.add_rider("raven", 1);  // wounded: 1 of 3
    ASSERT_TRUE(w.ended());
    EXPECT_FLOAT_EQ(raven->OBJ->life_prop_ID->count, 5);
    EXPECT_FLOAT_EQ(raven->OBJ->life_prop_ID->max_count, 5);
    if (w.hero->OBJ && w.hero->OBJ->life_prop_ID) { EXPECT_FLOAT_EQ(w.hero->OBJ->life_prop_ID->max_count, hero_max); }
}

TEST(RiderControlActions, TheBikeSwapSeatsEvenADeadRiderAndWithoutARiderOrATemplateTheScriptGoesOn) {
    struct row {
        const char* what;
        bool rider, tpl;
    };
    for (const row r : {row{"a dead rider", true, true}, row{"no rider", false, true}, row{"no template", true, false}}) {
        SCOPED_TRACE(r.what);
        rider_world w;
        eng::Log::keepLines(50);
        ACT swap = w.rec(w.kind("CA_assign_bike"));
        swap.STR1 = "dune";
        if (r.tpl) swap.GO1 = w.content.findTemplate("bike_raven");
        w.run({swap});
        biker* dune = nullptr;
        if (r.rider) dune = w.add_rider("dune", 0);
        else w.add_npc("dune", 0);
        bike* old = dune ? dune->BIKE.get() : nullptr;
        ASSERT_TRUE(w.ended()) << "the script goes on";
        if (r.rider && r.tpl) {
            ASSERT_TRUE(dune->BIKE);
            EXPECT_NE(dune->BIKE.get(), old);
            EXPECT_EQ(dune->BIKE->gameObject()->name.rfind("bike_raven", 0), 0u) << dune->BIKE->gameObject()->name;
            EXPECT_FALSE(old->gameObject()->activeSelf()) << "the old bike goes";
        } else if (dune) {
            EXPECT_EQ(dune->BIKE.get(), old) << "kept";
        }
        eng::Log::keepLines(0);
    }
}
