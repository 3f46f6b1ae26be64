// The pooled bombs on the empty road: the enemy's lob (its arc, bounce, pace with the ride, the
// burst ahead of the hero or at the end of its fuse) and the hero's roll (speed, drift and homing
// towards the first target, the enemy it passes, the road's edge, the drop after its fuse), one
// burst per frame, and the world-origin reset under a flying bomb.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/core/property.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb.h"
#include "game/enemies/bomb_aiming.h"
#include "game/enemies/npc.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/story/event_controller.h"
#include "game/story/s_event.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "tests/game/enemies/aim_ride.h"
#include "tests/game/player/ride_world.h"

using eng::Vec3;
using ride_testing::ride_world;

namespace {

// The tests turn frame counts into seconds with this, so it has to match the time one step() runs:
// a flight of 24/35 s comes to about 41 frames.
constexpr float kFrame = 1.0f / 60.0f;

// One burst as read back from the log: where it went off and how many it hit.
struct burst_record {
    Vec3 at;
    int hits = 0;
};

// A ride under way with bombs taken from the pool. A bomb is first held for a frame (under the
// pool's root, as in a hand) so that it knows where the camera was, then let go.
struct bomb_ride : ride_world {
    // The ride is brought under way first and the log is kept only from then on, so bursts()
    // starts with an empty record.
    bomb_ride() {
        press(1);
        step(30);
        eng::Log::keepLines(400);
        eng::Log::clearKept();
    }
    // A test's local s_event is declared after the ride and so is destroyed before it. The pointer
    // to it is dropped here, before the base class takes the ride down.
    ~bomb_ride() {
        eng::Log::keepLines(0);
        if (G::AME && g->EVENT) g->EVENT->current = nullptr;
    }

    // The side is set before the bomb is switched on, because glow and smoke depend on it from the
    // first frame. The one step runs with the bomb still under the pool's root, which counts as
    // being held.
    bomb* take(bool ene) {
        eng::GameObject* go = g->POOL->get("bomb");
        EXPECT_NE(go, nullptr);
        bomb* b = go->getComponent<bomb>();
        b->ene = ene;
        go->setActive(true);
        step();
        return b;
    }
    // Returns before any flight frame has run, so a caller can still set fields such as
    // use_corrector. For an enemy's bomb `vel` is a true velocity; for the hero's {1, 0, 0} works
    // as a direction, and the roll adds the speed of 40.
    bomb* throw_bomb(bool ene, Vec3 at, Vec3 vel) {
        bomb* b = take(ene);
        b->transform()->setParent(nullptr, true);
        b->transform()->setPosition(at);
        b->VEL = vel;
        return b;
    }
    // A point `ahead` of the hero and `side` across from the centre line, `up` above the road.
    Vec3 on_road(float ahead, float side = 0, float up = 0.2f) {
        // The height and the centre line are taken at the x of the wanted point, not at the
        // hero's, so the result also fits a road that bends or climbs.
        const Vec3 c = g->line_pos(hero_x() + ahead);
        return {c.x, c.y + up, c.z + side};
    }
    float hero_x() const { return hero_aiming_point().x; }
    Vec3 hero_aiming_point() const {
        obj* o = hero->OBJ.get();
        return o && o->aiming_point ? o->aiming_point->position() : hero->transform()->position();
    }
    float cam_x() const { return g->camT->position().x; }

    // The bombs' bursts logged since the last call.
    std::vector<burst_record> bursts() {
        // Bursts are known only through the log text, so the pattern must match the logged line
        // exactly. The range is read but not stored (%*f), which leaves four conversions; a line
        // that yields fewer is some other message and is skipped. The kept lines are then cleared,
        // so a burst is reported once.
        std::vector<burst_record> out;
        for (const std::string& line : eng::Log::keptLines()) {
            burst_record r;
            if (std::sscanf(line.c_str(), "bang \"bomb\" at (%f, %f, %f) range %*f: %d hit", &r.at.x, &r.at.y, &r.at.z, &r.hits) == 4)
                out.push_back(r);
        }
        eng::Log::clearKept();
        return out;
    }
    // Steps until the bomb has burst or `frames` have run; the number of frames stepped.
    int until_burst(bomb* b, int frames) {
        // A burst is seen by the bomb's object being switched off. If that never happens the
        // result equals `frames`, so callers pass a limit well above the count they expect.
        int n = 0;
        while (n < frames && b->gameObject()->activeSelf()) {
            step();
            ++n;
        }
        return n;
    }
};

// A living enemy standing at `at`, aimed at its own position.
struct enemy {
    // The obj keeps a pointer to this struct's own `life`, so the struct must outlive the use of
    // the object. The fields are filled in before reset() is called.
    enemy(bomb_ride& r, Vec3 at, float life_left = 3) {
        go = r.world.createObject("enemy");
        go->transform()->setPosition(at);
        life.count = life_left;
        life.max_count = 5;
        o = go->addComponent<obj>();
        o->ene = true;
        o->life_prop_ID = &life;
        o->aiming_point = go->transform();
        o->reset();
    }
    // Runs while the ride still exists, since enemies are declared after it. Switching the object
    // off matters because `life`, which the obj points to, goes away with this struct.
    ~enemy() {
        if (G::AME) go->setActive(false);  // leaves the player's lists
    }
    eng::GameObject* go = nullptr;
    property life;
    obj* o = nullptr;
};

// The hero holds his bomb aim point with these targets.
void hold_aim_point(bomb_ride& r, std::vector<obj*> targets) {
    // The aim point is set directly, without the hero entering it. The order of `targets` counts:
    // a thrown bomb is drawn to the first one.
    aim_point* ap = r.PL->bomb_aim_point.get();
    r.hero->aimpoint = ap;
    ap->target_objs.clear();
    for (obj* o : targets) ap->target_objs.emplace_back(o);
}

}  // namespace

TEST(EnemyBomb, IsLitInTheHandWithItsGlowAndSmokeAndHoldsTheWorldInPlace) {
    bomb_ride r;
    // Zeroed so that the value checked below can only have come from the held bomb.
    r.BLD->xpos_delay = 0;
    bomb* b = r.take(true);
    EXPECT_TRUE(b->glow->gameObject()->activeSelf());
    EXPECT_GT(b->glow->localScale().x, 0.1f) << "the glow grows from 0.1";
    EXPECT_TRUE(b->TRAIL->isPlaying());
    EXPECT_GT(r.BLD->xpos_delay, 1.9f);
    EXPECT_FLOAT_EQ(b->b_timer, 2) << "the fuse waits while held";
    ASSERT_EQ(r.PL->bombs.size(), 1u);
    EXPECT_EQ(r.PL->bombs.front().get(), b);

    bomb* h = r.take(false);
    EXPECT_FALSE(h->glow->gameObject()->activeSelf());
    EXPECT_FALSE(h->TRAIL->isPlaying()) << "the hero's bomb smokes only once thrown";
    // The enemy's bomb is still held and lifts the delay to about 2 by itself. The bound of 3.9
    // therefore shows that the hero's flying bomb asks for a longer hold.
    r.BLD->xpos_delay = 0;
    h->transform()->setParent(nullptr, true);
    h->transform()->setPosition(r.on_road(10));
    h->VEL = {1, 0, 0};
    r.step();
    EXPECT_TRUE(h->TRAIL->isPlaying());
    EXPECT_GT(r.BLD->xpos_delay, 3.9f);
    EXPECT_EQ(r.PL->bombs.size(), 2u);

    // The scale is spoiled on purpose, to show that switching off restores it. Bombs are pooled,
    // so size, side and smoke must not carry over to the next user.
    h->transform()->setLocalScale({2, 2, 2});
    h->gameObject()->setActive(false);
    b->gameObject()->setActive(false);
    EXPECT_TRUE(r.PL->bombs.empty());
    EXPECT_FALSE(b->ene);
    EXPECT_EQ(h->transform()->localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(b->TRAIL->isPlaying());
}

// The throw starts 0.2 above the road, the same height at which the bomb bounces, so rise and fall
// take equal time: 2 x 12 / 35 = 0.686 s under a fall of 35 per second squared.
TEST(EnemyBomb, ThrownUpAt12ReturnsToTheRoadAfterAbout069SecondsAndBouncesAtHalfSpeed) {
    bomb_ride r;
    bomb* b = r.throw_bomb(true, r.on_road(40), {0, 12, 0});
    const Vec3 spin = b->angVel;
    // The camera moves after the bomb in a frame, so the bomb follows its previous frame's move:
    // its x against the camera's x of the frame before stays the same while the pace is full.
    float cam_before = r.cam_x();
    float ahead_of_camera = 0;
    float last_vy = b->VEL.y;
    int frames = 0;
    while (frames < 120) {
        last_vy = b->VEL.y;
        r.step();
        ++frames;
        const float ahead = b->transform()->position().x - cam_before;
        cam_before = r.cam_x();
        // The first frame only sets the reference. After that the distance is compared while at
        // least 1.5 of the fuse's 2 is left; later the bomb may fall behind the ride.
        if (frames == 1) {
            ahead_of_camera = ahead;
        } else if (b->b_timer >= 1.5f) {
            EXPECT_NEAR(ahead, ahead_of_camera, 1e-3f) << "keeps pace with the ride";
        }
        if (last_vy < 0 && b->VEL.y > 0) break;  // bounced
    }
    ASSERT_TRUE(b->gameObject()->activeSelf());
    EXPECT_NEAR(frames * kFrame, 24.0f / 35.0f, 1.5f * kFrame);
    // last_vy was read before the step, so the pull of the bounce frame is still to be added: 35 /
    // 60, about 0.58. An impact at roughly -12 then leaves at roughly +6.
    const float impact = last_vy - 35 * kFrame;
    EXPECT_NEAR(b->VEL.y, -0.5f * impact, 1e-3f);
    EXPECT_NEAR(b->VEL.y, 6, 0.4f);
    EXPECT_NEAR(b->transform()->position().y, r.g->line_pos(b->transform()->position().x).y + 0.2f, 1e-4f);
    EXPECT_NEAR(b->angVel.x, 0.5f * spin.x, 1e-3f);
    EXPECT_TRUE(r.bursts().empty());
}

TEST(EnemyBomb, BurstsHalfAUnitAheadOfTheHeroOnceLevelAndHitsHimOnlyNearItsLine) {
    struct row {
        const char* what;
        float side;  // from the hero's line
        bool hit;
    };
    for (const row& c : {row{"on his line", 0.3f, true}, row{"steered aside", 3.0f, false}}) {
        SCOPED_TRACE(c.what);
        bomb_ride r;
        // The hit cool-down is cleared so that a burst near the hero can count as a hit.
        r.hero->OBJ->culldown = 0;
        const Vec3 hero_at = r.hero_aiming_point();
        // Only x and y come from the road point. The sideways place is measured from the hero's
        // own line, because he need not be on the centre line.
        Vec3 at = r.on_road(0.3f);
        at.z = hero_at.z + c.side;
        bomb* b = r.throw_bomb(true, at, {0, 0, 0});
        r.step(20);  // 0.33 s: too early, whatever the distance
        EXPECT_TRUE(b->gameObject()->activeSelf());
        EXPECT_TRUE(r.bursts().empty());
        EXPECT_LE(r.until_burst(b, 5), 3) << "at 0.35 s";
        const std::vector<burst_record> got = r.bursts();
        ASSERT_EQ(got.size(), 1u);
        // The bomb keeps its last position after the burst, which allows the comparison: y and z
        // of the burst are the bomb's, while x is taken from the hero. The tolerance of 0.6 leaves
        // room for his own travel.
        const Vec3 left = b->transform()->position();
        EXPECT_NEAR(got[0].at.x, r.hero_x() + 0.5f, 0.6f) << "just ahead of the hero";
        EXPECT_GT(got[0].at.x, left.x) << "not where the bomb had fallen behind to";
        EXPECT_NEAR(got[0].at.y, left.y, 1e-3f);
        EXPECT_NEAR(got[0].at.z, left.z, 1e-3f);
        EXPECT_EQ(got[0].hits > 0, c.hit);
        EXPECT_TRUE(r.PL->bombs.empty());
    }
}

TEST(EnemyBomb, TheHeroNeverReachesBurstsTwoAndAHalfSecondsAfterTheThrow) {
    bomb_ride r;
    bomb* b = r.throw_bomb(true, r.on_road(90), {0, 0, 0});
    // 2.5 s are 150 frames, so the limit of 200 leaves room to notice a late burst. The bomb
    // starts 90 ahead so that the hero cannot catch up with it first.
    const int frames = r.until_burst(b, 200);
    EXPECT_NEAR(frames * kFrame, 2.5f, 1.5f * kFrame);
    const std::vector<burst_record> got = r.bursts();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0].at.x, b->transform()->position().x, 1e-3f) << "where it lies";
    EXPECT_GT(got[0].at.x, r.hero_x() + 0.5f);
}

TEST(EnemyBomb, StaysWithinTheRoadsWidth) {
    bomb_ride r;
    // One frame at 30 per second adds 0.5 to the 4.2, giving 4.7, which is cut back to 4.4. Unlike
    // the hero's bomb, the enemy's does not burst at the edge.
    bomb* b = r.throw_bomb(true, r.on_road(40, 4.2f, 1), {0, 0, 30});
    r.step();
    const Vec3 p = b->transform()->position();
    EXPECT_NEAR(p.z, r.g->line_pos(p.x).z + 4.4f, 1e-3f);
    EXPECT_TRUE(b->gameObject()->activeSelf());
}

TEST(HeroBomb, RollsAt40JustAboveTheRoadAndDropsAfterItsFuse) {
    bomb_ride r;
    bomb* b = r.throw_bomb(false, r.on_road(3, 0, 1.5f), {1, 0, 0});
    const float x0 = b->transform()->position().x, cam0 = r.cam_x();
    r.step(60);
    const Vec3 p = b->transform()->position();
    // In one second the roll itself makes 40, and a quarter of the camera's travel in that time
    // comes on top.
    EXPECT_NEAR(p.x - x0, 40 + 0.25f * (r.cam_x() - cam0), 0.2f);
    EXPECT_NEAR(p.y, r.g->line_pos(p.x).y + 0.6f, 0.02f) << "settled at 0.6 above the road";
    EXPECT_NEAR(b->transform()->localScale().x, 2.5f, 1e-4f) << "grown to full size";
    // 60 + 58 = 118 frames are 1.97 s, just short of the fuse's 2 s.
    r.step(58);
    EXPECT_TRUE(b->gameObject()->activeSelf()) << "still rolling before 2 s";
    const int more = r.until_burst(b, 130);
    EXPECT_LT(more, 20) << "drops steeply once the fuse is out";
    EXPECT_EQ(r.bursts().size(), 1u);
}

TEST(HeroBomb, AWellAimedThrowDriftsTowardsTheFirstTargetAndNoneOtherwise) {
    struct row {
        const char* what;
        bool use_corrector;
    };
    for (const row& c : {row{"well aimed", true}, row{"more than 10 degrees off", false}}) {
        SCOPED_TRACE(c.what);
        bomb_ride r;
        enemy t(r, r.on_road(30, 3, 1));
        hold_aim_point(r, {t.o});
        const Vec3 from = r.on_road(3, 0, 0.6f);
        bomb* b = r.throw_bomb(false, from, {1, 0, 0});
        b->use_corrector = c.use_corrector;
        r.step();
        const Vec3 p = b->transform()->position();
        if (c.use_corrector) {
            // The drift is 10 long towards the target, with its x part then halved. On a straight
            // road the target is 27 ahead and 3 aside, which gives about 5 along the road and 1.1
            // across, or 0.018 across per frame.
            Vec3 want = (t.go->transform()->position() - from).normalized() * 10;
            want.x *= 0.5f;
            EXPECT_NEAR(b->corrector.x, want.x, 0.1f);
            EXPECT_NEAR(b->corrector.z, want.z, 0.1f);
            EXPECT_NEAR(p.z - from.z, want.z * kFrame, 0.01f) << "in real time";
        } else {
            EXPECT_EQ(b->corrector, Vec3{});
            EXPECT_NEAR(p.z, from.z, 1e-4f);
        }
        // The last drift keeps acting after the aiming has ended.
        r.hero->aimpoint = nullptr;
        // The corrector is not cleared when the aim point is gone; it keeps its last value, so the
        // path does not kink when the aiming ends.
        const Vec3 drift = b->corrector;
        r.step();
        EXPECT_EQ(b->corrector, drift);
        // The aim point outlives the enemy, which is destroyed at the end of this pass, so its
        // entry is removed first.
        r.PL->bomb_aim_point->target_objs.clear();
    }
}

// Homing needs both the event's flag and a well-aimed throw. With the flag alone the bomb goes
// straight on, and with the good aim alone it only drifts.
TEST(HeroBomb, UnderFullTargetingAWellAimedThrowHomesInJustBeyondTheTarget) {
    struct row {
        const char* what;
        bool flag;
        bool use_corrector;
        bool homes;
    };
    for (const row& c : {row{"full targeting, well aimed", true, true, true}, row{"full targeting, badly aimed", true, false, false},
                         row{"no full targeting", false, true, false}}) {
        SCOPED_TRACE(c.what);
        bomb_ride r;
        s_event ev;
        ev.bomb_100_percent_targeting = c.flag;
        r.g->EVENT->current = &ev;
        enemy t(r, r.on_road(25, -2.5f, 1));
        hold_aim_point(r, {t.o});
        bomb* b = r.throw_bomb(false, r.on_road(3, 1, 0.6f), {1, 0, 0});
        b->use_corrector = c.use_corrector;
        r.step();
        if (c.homes) {
            const Vec3 p = b->transform()->position();
            // The aim is 0.75 past the target because an enemy stops the bomb only once it has
            // been passed. The direction is checked from the position after the move.
            const Vec3 want = (t.go->transform()->position() + Vec3{0.75f, 0, 0} - p).normalized();
            EXPECT_NEAR(b->VEL.x, want.x, 1e-4f);
            EXPECT_NEAR(b->VEL.z, want.z, 1e-4f);
            EXPECT_EQ(b->corrector, Vec3{}) << "homing, not drifting";
            // 40 frames at 40 per second cover about 26.7, enough for the 22 or so to the target.
            for (int i = 0; i < 40 && b->gameObject()->activeSelf(); ++i) r.step();
            const std::vector<burst_record> got = r.bursts();
            ASSERT_EQ(got.size(), 1u);
            EXPECT_LT(std::fabs(got[0].at.z - t.go->transform()->position().z), 1.5f) << "burst on the target";
        } else {
            EXPECT_FLOAT_EQ(b->VEL.z, 0);
            EXPECT_EQ(b->corrector == Vec3{}, !c.use_corrector);
        }
        r.PL->bomb_aim_point->target_objs.clear();
    }
}

TEST(HeroBomb, BurstsOnAnEnemyItHasPassedWithinOneAndAHalf) {
    struct row {
        const char* what;
        Vec3 offset;  // of the enemy from the bomb, after the bomb's next frame
        float life;
        bool bursts;
    };
    for (const row& c : {row{"just passed", {-0.5f, 0, 0.8f}, 3, true}, row{"passed, dead already", {-0.5f, 0, 0.8f}, 0, true},
                         row{"not yet reached", {0.3f, 0, 0.5f}, 3, false}, row{"passed, too far aside", {-0.5f, 0, 1.6f}, 3, false}}) {
        SCOPED_TRACE(c.what);
        bomb_ride r;
        bomb* b = r.throw_bomb(false, r.on_road(10, 0, 0.6f), {0, 0, 0});
        r.step();  // settles (no travel: VEL is zero)
        const Vec3 p = b->transform()->position();
        enemy e(r, p + c.offset, c.life);
        // The check is asked directly first, then a frame is run to show that the bomb acts on the
        // same answer.
        EXPECT_EQ(b->ene_collide(), c.bursts);
        r.step();
        EXPECT_EQ(!b->gameObject()->activeSelf(), c.bursts);
    }
}

TEST(HeroBomb, InACombatOnlyTheCombatantsNotHeldInFrontStopIt) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held in front" : "fighting");
        bomb_ride r;
        bomb* b = r.throw_bomb(false, r.on_road(10, 0, 0.6f), {0, 0, 0});
        r.step();
        const Vec3 p = b->transform()->position();
        enemy listed(r, p + Vec3{-0.5f, 0, 0.3f});  // in the player's enemies, not in the combat
        enemy fighter(r, p + Vec3{-0.5f, 0, 0.3f});
        EXPECT_TRUE(b->ene_collide()) << "without a combat the player's enemies stop it";
        auto* combat = new task_combat();
        // active_task takes over the task; the plain pointer is kept for filling in records and is
        // valid until the reset at the end of the pass.
        r.g->TASK->active_task.reset(combat);
        EXPECT_FALSE(b->ene_collide()) << "a combat asks only its own records";
        // A combat record leads to its enemy through the npc and its OBJ, so both links are needed
        // before `fighter` can stop the bomb.
        npc* n = fighter.go->addComponent<npc>();
        n->OBJ = fighter.o;
        task_combat::_npc rec;
        rec.NPC = n;
        rec.hold_front = held;
        combat->NPCS.push_back(rec);
        EXPECT_EQ(b->ene_collide(), !held);
        // The records refer to the fighter's npc, so they are emptied before the task and the
        // enemy go away.
        combat->NPCS.clear();
        r.g->TASK->active_task.reset();
    }
}

TEST(HeroBomb, LeavingTheRoadsWidthBurstsUnlessHighAboveTheRoad) {
    struct row {
        const char* what;
        float up;
        bool bursts;
    };
    for (const row& c : {row{"on the road", 0.6f, true}, row{"3 above the road", 3.0f, false}}) {
        SCOPED_TRACE(c.what);
        bomb_ride r;
        // Sideways at 40 per second the bomb moves 0.67 in a frame, from 4.3 to about 4.97, past
        // the edge at 4.4.
        bomb* b = r.throw_bomb(false, r.on_road(10, 4.3f, c.up), {0, 0, 1});
        r.step();
        EXPECT_EQ(!b->gameObject()->activeSelf(), c.bursts);
        if (!c.bursts) {
            const Vec3 p = b->transform()->position();
            EXPECT_NEAR(p.z, r.g->line_pos(p.x).z + 4.4f, 1e-3f) << "held at the edge";
        }
        EXPECT_EQ(r.bursts().size(), c.bursts ? 1u : 0u);
    }
}

TEST(HeroBomb, BurstsOnlyOnceInAFrameWhereEveryReasonHolds) {
    bomb_ride r;
    bomb* b = r.throw_bomb(false, r.on_road(10, 0, 0.6f), {0, 0, 0});
    r.step();
    Vec3 p = b->transform()->position();
    enemy e(r, p + Vec3{-0.5f, 0, 0});
    b->b_timer = -3;                       // past its fuse, long since
    p.y = r.g->line_pos(p.x).y - 0.5f;     // below the road
    p.z += 5;                              // off the road
    // The enemy is moved along with the bomb, so it is still half a unit behind and its reason to
    // burst holds together with the other three.
    b->transform()->setPosition(p);
    e.go->transform()->setPosition(p + Vec3{-0.5f, 0, 0});
    // Called only to empty the log, so that the count below covers just the next frame.
    r.bursts();
    r.step();
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(r.bursts().size(), 1u);
    EXPECT_TRUE(r.PL->bombs.empty());
}

TEST(Bombs, AWorldOriginResetInFlightDoesNotShiftThemByTheCamerasMove) {
    bomb_ride r;
    // The long delay holds the reset off until the ride is far enough out and both bombs are in
    // flight.
    r.BLD->xpos_delay = 1000;
    for (int i = 0; i < 1200 && r.hero_x() < 105; ++i) r.step();
    ASSERT_GT(r.hero_x(), 105) << "the ride got far enough for a reset";
    bomb* lob = r.throw_bomb(true, r.on_road(40, 0, 3), {0, 0, 0});
    bomb* roll = r.throw_bomb(false, r.on_road(3, 0, 0.6f), {1, 0, 0});
    r.step(2);
    // Per frame, the lob keeps its place in front of the camera and the roll moves 40 / 60
    // plus a quarter of the camera's travel.
    const float lob_ahead = lob->transform()->position().x - r.cam_x();
    float roll_x = roll->transform()->position().x, cam = r.cam_x();
    r.step();
    const float roll_step = (roll->transform()->position().x - roll_x) - 0.25f * (r.cam_x() - cam);
    roll_x = roll->transform()->position().x;
    cam = r.cam_x();
    // Flying bombs raise this delay themselves, so it is zeroed right before the one step in which
    // the reset has to happen.
    r.BLD->xpos_delay = 0;
    r.step();
    const float shift = r.BLD->xoffset_max;
    ASSERT_GT(shift, 100) << "the world moved back";
    EXPECT_LT(r.hero_x(), 5);
    ASSERT_TRUE(lob->gameObject()->activeSelf());
    ASSERT_TRUE(roll->gameObject()->activeSelf());
    EXPECT_NEAR(lob->transform()->position().x - r.cam_x(), lob_ahead, 0.05f);
    // Adding the shift back undoes the reset: a camera going from 110 to 4.2 under a shift of 106
    // has really travelled 0.2. The roll's position is corrected in the same way, so its step can
    // be compared with the one before.
    const float cam_travel = r.cam_x() + shift - cam;
    EXPECT_NEAR(roll->transform()->position().x + shift - roll_x - 0.25f * cam_travel, roll_step, 0.05f);
}

