// The meteor rain on the running combat: where the meteors are aimed (and how the arcade speed
// moves that), when the rain ends, and the hub's meteor effect turning each collision record into
// one blast that spares the enemies, with the shipped meteor landing on its marked point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "game/enemies/npc.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/story/arcade.h"
#include "game/tasks/task_controller.h"
#include "game/world/meteor.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "tests/game/tasks/action_world.h"

using namespace combat_action_testing;
using eng::Vec3;

namespace {

// A rain of INT1 road parts, then the probe "after".
ACT rain(action_world& w, int parts, bool from_zero) {
    ACT r = w.rec(w.kind("CA_meteors"));
    r.INT1 = parts;
    r.BOOL1 = from_zero;
    return r;
}

eng::ParticleSystem* effect(action_world& w, const char* name) { return w.g->get_effect(name); }

int meteor_blasts() {
    int n = 0;
    for (const std::string& line : eng::Log::keptLines())
        if (line.rfind("bang \"meteor\"", 0) == 0) {
            ++n;
            EXPECT_NE(line.find("range 1.700000"), std::string::npos) << line;
        }
    return n;
}

// Every ray hits at its start, facing up: each live particle makes one collision record per step.
struct hit_everything : eng::ParticleCollisionQuery {
    bool raycast(Vec3 origin, Vec3 /*direction*/, float /*distance*/, int /*layerMask*/, eng::ParticleRayHit& hit) override {
        hit.point = origin;
        hit.normal = {0, 1, 0};
        return true;
    }
};

Vec3 aim(obj* o) { return o->aiming_point ? o->aiming_point->position() : o->transform()->position(); }

}  // namespace

TEST(MeteorRain, StrikesTwentyFourOrOneInTenThirtyFourAheadAndTheArcadeSpeedPushesBoth) {
    struct row {
        float arcade_speed;
        float near, far;
    };
    for (const row r : {row{1, 24, 34}, row{1.3f, 30, 40}}) {
        SCOPED_TRACE(r.arcade_speed);
        action_world w;
        ASSERT_TRUE(w.g->ARCADE);
        w.g->ARCADE->arcade_speed = r.arcade_speed;
        w.start({action_world::make_phase({rain(w, 10000, true), w.rec(w.probe("after"))})});
        eng::ParticleSystem* point = effect(w, "meteor_point");
        eng::ParticleSystem* rock = effect(w, "meteor");
        int near = 0, far = 0;
        for (int i = 0; i < 100; ++i) {
            point->clear();
            rock->clear();
            w.C()->timer = -1;  // a launch this frame
            w.step();
            ASSERT_EQ(point->particleCount(), 1) << "one marked point per launch";
            ASSERT_EQ(rock->particleCount(), 1) << "one meteor per launch";
            const Vec3 p = point->particles().back().position;
            const float ahead = p.x - w.bike_pos().x;
            // The hero moves a fraction of a unit in the frame.
            const bool is_near = std::abs(ahead - r.near) < 0.5f, is_far = std::abs(ahead - r.far) < 0.5f;
            EXPECT_TRUE(is_near || is_far) << ahead << " ahead";
            near += is_near;
            far += is_far;
            const Vec3 centre = w.g->line_pos(p.x);
            EXPECT_LE(std::abs(p.z - centre.z), 4.0f) << "within the strike band";
            // The meteor starts above and ahead of the point (it has flown one frame at most).
            const Vec3 from = rock->particles().back().position - p;
            EXPECT_NEAR(from.x, 13, 0.5f);
            EXPECT_NEAR(from.y, 20, 0.5f);
            EXPECT_NEAR(from.z, -5, 0.5f);
            EXPECT_GE(w.BLD->xpos_delay, 2.4f) << "the world origin holds while it flies";
        }
        EXPECT_GT(near, 75);
        EXPECT_GT(far, 0) << "now and then the far target";
        EXPECT_TRUE(action_probe::names().empty()) << "the rain goes on";
    }
}

TEST(MeteorRain, EndsOnceTheRoadPartCountPassesInt1AndLaunchesEveryHalfToTwoSeconds) {
    struct row {
        const char* what;
        bool from_zero;
        int count_before;
        int parts_to_end;  // road parts laid after the start until "after" starts
    };
    const row rows[] = {
        {"BOOL1 with INT1 2: the third part", true, 50, 3},
        {"without BOOL1 the running count goes on: it ends at its first frame", false, 50, 0},
        {"without BOOL1 from a count of 1: the second part", false, 1, 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        action_world w;
        // The last wait keeps the combat on after the rain.
        ACT hold = w.rec(w.kind("CA_wait"));
        hold.FLT1 = 1000;
        task_combat* script = w.make_script({action_world::make_phase({rain(w, 2, r.from_zero), w.rec(w.probe("after")), hold})});
        script->on_road_counter = r.count_before;
        w.BLD->GAME_START = true;
        w.start(script);
        const long long started = w.frame();
        w.press(1);
        eng::ParticleSystem* point = effect(w, "meteor_point");
        int parts = 0, part_of_end = -1;
        long long first_launch = -1;
        float built_to = w.BLD->build_road_to;
        for (int i = 0; i < 3000 && part_of_end < 0; ++i) {
            const int launched = point->particleCount();
            w.step();
            if (w.BLD->build_road_to != built_to) {
                built_to = w.BLD->build_road_to;
                ++parts;
            }
            if (first_launch < 0 && point->particleCount() > launched) first_launch = w.frame();
            if (!action_probe::names().empty()) part_of_end = parts;
        }
        ASSERT_GE(part_of_end, 0) << "the road grew by " << parts << " parts";
        EXPECT_EQ(part_of_end, r.parts_to_end);
        if (r.parts_to_end >= 2) {
            ASSERT_GE(first_launch, 0) << "meteors fell meanwhile";
            const float after = static_cast<float>(first_launch - started) * w.frame_dt();
            EXPECT_GE(after, 0.5f);
            EXPECT_LE(after, 2.1f);
        }
    }
}

TEST(MeteorStrike, EachCollisionRecordIsOneBlastOfRangeOnePointSevenThatSparesTheEnemies) {
    action_world w;
    ACT wait = w.rec(w.kind("CA_wait"));
    wait.FLT1 = 100;
    w.start({action_world::make_phase({wait})});
    // An enemy rider 15 ahead, a combatant of the running combat.
    eng::GameObject* copy = w.world.instantiate(w.content.findTemplate("biker_nomad"));
    biker* ene = copy->getComponent<biker>();
    ene->BIKE_prefab = w.content.findTemplate("bike_dune");
    ene->OBJ->ene = true;
    w.step();
    ASSERT_TRUE(ene->BIKE);
    ene->BIKE->transform()->setPosition(w.bike_pos() + Vec3{15, 0, 0});
    npc* n = copy->addComponent<npc>();
    task_combat::_npc rec;
    rec.name = "ene";
    rec.NPC = eng::Ref<npc>(n);
    w.C()->NPCS.push_back(rec);
    w.step(2);

    eng::ParticleSystem* rock = effect(w, "meteor");
    meteor* M = rock->gameObject()->getComponent<meteor>();
    ASSERT_NE(M, nullptr) << "the hub's meteor effect carries its blast maker";
    hit_everything everywhere;
    rock->setCollisionQuery(&everywhere);
    eng::Log::keepLines(400);
    eng::Log::clearKept();
    obj* hero = w.hero->OBJ.get();
    obj* enemy = ene->OBJ.get();
    hero->culldown = 0;
    const float hero_life = hero->life_prop_ID->count, ene_life = enemy->life_prop_ID->count;
    const int blasts_before = w.g->TASK->tally.counts[road_tally::meteor_blast];

    // Two meteors right on the enemy, one 2.5 ahead of the hero: the blast's centre 1 behind the
    // strike reaches him (1.5 away), the strike point itself would not.
    const Vec3 at_enemy = aim(enemy), ahead_of_hero = aim(hero) + Vec3{2.5f, 0, 0};
    rock->transform()->setPosition(at_enemy);
    rock->emit(2);
    rock->transform()->setPosition(ahead_of_hero);
    rock->emit(1);
    w.step();
    rock->setCollisionQuery(nullptr);

    EXPECT_EQ(meteor_blasts(), 3) << "one blast per record";
    EXPECT_EQ(w.g->TASK->tally.counts[road_tally::meteor_blast] - blasts_before, 3);
    EXPECT_EQ(M->collisionEvents.size(), 1u) << "the records of the collision handled last";
    EXPECT_FLOAT_EQ(enemy->life_prop_ID->count, ene_life) << "enemies are spared";
    EXPECT_FLOAT_EQ(hero->life_prop_ID->count, hero_life - 1) << "the hero is not";
    eng::Log::keepLines(0);
}

TEST(MeteorStrike, TheShippedMeteorFallsOntoTheRoadAtItsMarkedPoint) {
    action_world w;
    w.start({action_world::make_phase({rain(w, 10000, true)})});
    eng::ParticleSystem* point = effect(w, "meteor_point");
    eng::ParticleSystem* rock = effect(w, "meteor");
    meteor* M = rock->gameObject()->getComponent<meteor>();
    ASSERT_NE(M, nullptr);
    eng::Log::keepLines(400);
    eng::Log::clearKept();
    w.C()->timer = -1;
    w.step();
    ASSERT_EQ(point->particleCount(), 1);
    const Vec3 marked = point->particles().back().position;
    w.C()->timer = 100;  // no second meteor
    int frames = 0;
    while (meteor_blasts() == 0 && frames < 240) {
        w.step();
        ++frames;
    }
    ASSERT_EQ(meteor_blasts(), 1) << "it strikes the road once";
    ASSERT_EQ(M->collisionEvents.size(), 1u);
    const Vec3 struck = M->collisionEvents.front().intersection;
    EXPECT_NEAR(struck.x, marked.x, 0.6f);
    EXPECT_NEAR(struck.y, marked.y, 0.6f);
    EXPECT_NEAR(struck.z, marked.z, 0.6f);
    EXPECT_NEAR(frames * w.frame_dt(), 1.0f, 0.1f) << "after about a second of flight";
    EXPECT_EQ(rock->particleCount(), 0) << "a meteor goes out where it strikes";
    eng::Log::keepLines(0);
}
