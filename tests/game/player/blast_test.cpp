// Blasts in the shipped game scene: what a hit does to the hero, enemies and objects outside its
// range, the hero's cooldown, combat exclusions, the camera shake's range, the nitro ram's throw,
// the wreck's small blast, the reusable wreck itself and the hero's low-life smoke.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/property.h"
#include "game/enemies/npc.h"
#include "game/player/bike.h"
#include "game/player/bikerRB.h"
#include "game/player/biker.h"
#include "game/player/broken_bike.h"
#include "game/player/cam.h"
#include "game/player/effects.h"
#include "game/player/player.h"
#include "game/player/screen_effects.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/world/item_box.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

using eng::Vec3;
using ride_testing::ride_world;

namespace {

// The ride with its blast component, its game events kept from the log.
struct blast_ride : ride_world {
    // The kept lines are cleared last, once the base class has loaded the scene, so that raised()
    // finds only events of the test itself.
    blast_ride() {
        EF = g->EF.get();
        c = g->camS.get();
        eng::Log::keepLines(200);
        eng::Log::clearKept();
    }
    // The log is shared by the whole process, so keeping is switched off again for the tests that
    // follow.
    ~blast_ride() { eng::Log::keepLines(0); }

    // An enemy rider on his bike, his bike placed at `at` (registered a physics step later).
    biker* add_enemy(Vec3 at, const char* rider = "biker_nomad", const char* model = "bike_dune") {
        // The template and the enemy flag go in before the first step, which gives the rider his
        // bike. Only then is there a bike to move, and two more steps let the physics take over
        // the new place before a test measures distances from it.
        eng::GameObject* copy = world.instantiate(content.findTemplate(rider));
        biker* b = copy->getComponent<biker>();
        b->BIKE_prefab = content.findTemplate(model);
        b->OBJ->ene = true;
        step();
        // An ASSERT cannot be used here, because a fatal googletest check returns without a value
        // and this helper returns the rider.
        EXPECT_TRUE(b->BIKE);
        b->BIKE->transform()->setPosition(at);
        step(2);
        return b;
    }
    // The whole line has to match, so an event whose name merely begins with the given one is not
    // taken for it. The answer covers everything since the ride was built, not just the last call.
    bool raised(const std::string& event) const {
        const auto& lines = eng::Log::keptLines();
        return std::find(lines.begin(), lines.end(), "game event " + event) != lines.end();
    }
    int particles(const char* effect) const { return g->get_effect(effect)->particleCount(); }
    // Blast ranges are measured to the aiming point where an object has one. The tests build their
    // centres from this same point, so that distances close to a range come out exact.
    static Vec3 aim(obj* o) { return o->aiming_point ? o->aiming_point->position() : o->transform()->position(); }
    static float life(obj* o) { return o->life_prop_ID->count; }

    effects* EF = nullptr;
    cam* c = nullptr;
};

void expect_vec_near(Vec3 a, Vec3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

}  // namespace

TEST(HitForce, ABombNextToTheHeroPushesHimAndTakesALifeOnlyOutsideHisCooldown) {
    struct Case {
        bool in_cooldown;
        int hits;
    };
    for (Case k : {Case{false, 1}, Case{true, 0}}) {
        blast_ride r;
        obj* hero = r.hero->OBJ.get();
        obj* hero_bike = r.B->OBJ.get();
        hero->culldown = k.in_cooldown ? 1.0f : 0.0f;
        // 1 away from the hero, on the side away from his bike's aiming point, so that only he is in range.
        const Vec3 away = (r.aim(hero) - r.aim(hero_bike)).normalized();
        // The centre is 1 from the hero's aiming point and the range is 1.2, so he is reached. The
        // push runs from the centre to him, which is against `away`, hence the expected -5 along
        // it.
        const Vec3 centre = r.aim(hero) + away;
        const Vec3 v0 = hero->veloc, bike_v0 = hero_bike->veloc;
        const float life0 = r.life(hero);
        // Zeroed so that a shake of 1 afterwards must come from this blast.
        r.c->cam_shake = 0;

        // The result does not count pushed bodies. In cooldown the hero is thrown just as hard,
        // yet the call returns 0, because no life was taken.
        const int hits = r.EF->add_hit_force(centre, 1.2f, 5.0f, -1, "bomb");

        const std::string when = k.in_cooldown ? "in cooldown" : "outside cooldown";
        EXPECT_EQ(hits, k.hits) << when;
        expect_vec_near(hero->veloc - v0, away * -5.0f + Vec3{0, 1.5f, 0}, 1e-4f, "pushed away and up, " + when);
        EXPECT_EQ(hero_bike->veloc, bike_v0) << "outside the range";
        EXPECT_FLOAT_EQ(r.life(hero), k.in_cooldown ? life0 : life0 - 1) << when;
        EXPECT_FLOAT_EQ(r.c->cam_shake, k.in_cooldown ? 0.0f : 1.0f) << when;
        EXPECT_EQ(r.raised("ch_hero_bombed_by_bomb"), !k.in_cooldown) << when;
        EXPECT_EQ(r.particles("screen_hit"), k.in_cooldown ? 0 : 2) << when;
    }
}

TEST(HitForce, AnEnemyKilledByABlastRaisesTheKillWithoutAHitStopAndASurvivorGetsOne) {
    struct Case {
        float life;
        bool killed;
    };
    for (Case k : {Case{3, false}, Case{1, true}}) {
        blast_ride r;
        biker* ene = r.add_enemy(r.bike_pos() + Vec3{20, 0, 0});
        biker* far = r.add_enemy(r.bike_pos() + Vec3{26, 0, 0}, "biker_ghost", "bike_raven");
        obj* o = ene->OBJ.get();
        // The blast takes one life: from 3 the enemy is left with 2, from 1 he is left with 0 and
        // counts as killed.
        o->set_life(k.life);
        // Half a unit to the +z side of the aiming point, so the push has to point exactly along
        // -z. The enemy stands still before the blast, so his whole velocity can be compared with
        // the push.
        const Vec3 centre = r.aim(o) + Vec3{0, 0, 0.5f};
        const Vec3 far_v = far->OBJ->veloc;
        const float far_life = r.life(far->OBJ.get());
        // Cleared so that the 0.4 of a survivor and the 0 of a killed enemy are both this blast's
        // doing.
        r.PL->nitro_hit_culldown = 0;

        // Only a lower bound, since the enemy's bike is a living object of its own close to the
        // same centre.
        EXPECT_GE(r.EF->add_hit_force(centre, 1.6f, 5.0f, -1, "bomb"), 1);

        const std::string what = k.killed ? "killed" : "survives";
        EXPECT_FLOAT_EQ(r.life(o), k.life - 1) << what;
        expect_vec_near(o->veloc, Vec3{0, 1.5f, -5}, 1e-3f, "pushed away and up, " + what);
        EXPECT_TRUE(r.raised("ch_ene_bombed_by_bomb")) << what;
        EXPECT_EQ(r.raised("ch_ene_killed_by_bang"), k.killed) << what;
        EXPECT_FLOAT_EQ(r.PL->nitro_hit_culldown, k.killed ? 0.0f : 0.4f) << "the hit-stop, " << what;
        EXPECT_GE(r.particles("hit"), 1) << what;
        EXPECT_EQ(far->OBJ->veloc, far_v) << "an enemy 6 away is out of range";
        EXPECT_FLOAT_EQ(r.life(far->OBJ.get()), far_life);
        EXPECT_FALSE(r.raised("ch_hero_bombed_by_bomb"));
    }
}

TEST(Bang, DuringACombatSparesEnemiesHeldInFrontAndOptionallyAllEnemies) {
    struct Case {
        bool hold_front;
        bool exclude_enes;
        bool hit;
    };
    // Without either flag the blast hits. Each flag is then tried alone, so that each has to spare
    // the enemy without help from the other.
    for (Case k : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        blast_ride r;
        biker* ene = r.add_enemy(r.bike_pos() + Vec3{20, 0, 0});
        npc* n = ene->gameObject()->addComponent<npc>();
        ASSERT_EQ(n->OBJ.get(), ene->OBJ.get()) << "a combatant takes the living object on his object";
        auto combat = std::make_unique<task_combat>();
        // The record's last field is the hold in front. It protects the enemy through the active
        // combat, while exclude_enes is an argument of the single blast.
        combat->NPCS.push_back({"rider", eng::Ref<npc>(n), k.hold_front});
        r.g->TASK->active_task = std::move(combat);
        obj* o = ene->OBJ.get();
        const float life0 = r.life(o);
        const Vec3 at = r.aim(o) + Vec3{0, 0, 0.5f};

        r.EF->bang(at.x, at.y, at.z, 1.6f, 0, k.exclude_enes, "bomb");

        // Life and push are checked separately, because the hero's cooldown shows that a blast can
        // push without hurting. A spared enemy must get neither.
        EXPECT_EQ(r.life(o) < life0, k.hit) << "hold_front " << k.hold_front << ", exclude_enes " << k.exclude_enes;
        EXPECT_EQ(o->veloc.y > 1, k.hit) << "pushed";
        // The combat is dropped while the ride and its combatant still exist, so its reference
        // never outlives them.
        r.g->TASK->active_task.reset();
    }
}

TEST(Bang, ShakesAndFlashesOnlyWhenAheadOfTheCameraAndNearerThanTen) {
    // The shake falls off in a straight line with the distance ahead, 1 - ahead / 10: 5 ahead
    // gives 0.5 and 1 ahead gives 0.9. It would reach zero at 10, so 12 is out of reach, and -2 is
    // behind the camera.
    struct Case {
        float ahead;
        float shake;  // < 0: untouched
    };
    for (Case k : {Case{5, 0.5f}, Case{1, 0.9f}, Case{-2, -1}, Case{12, -1}}) {
        blast_ride r;
        screen_effects* fx = r.g->SCREENFX.get();
        fx->se_preset = nullptr;
        // A small value that no case expects from a blast, so an untouched shake can be told from
        // one set to zero.
        r.c->cam_shake = 0.05f;
        // Starts at zero so that the delay found afterwards was set by this blast, even in the
        // cases without a shake.
        r.g->BLD->xpos_delay = 0;
        const Vec3 at = r.c->camt->position() + Vec3{k.ahead, 0, 0};
        // Range 0: a blast without hits, so only the camera is in question.
        r.EF->bang(at.x, at.y, at.z, 0, 0, "jeep");

        const bool shakes = k.shake >= 0;
        EXPECT_NEAR(r.c->cam_shake, shakes ? k.shake : 0.05f, 1e-4f) << k.ahead << " ahead";
        EXPECT_EQ(fx->se_preset && fx->se_preset->name == "se_meteor", shakes) << k.ahead << " ahead";
        EXPECT_EQ(r.particles("bang"), 20) << "the blast itself plays wherever it is";
        EXPECT_EQ(r.particles("bang_center"), 2);
        EXPECT_FLOAT_EQ(r.g->BLD->xpos_delay, 1.75f) << "the world-origin reset waits";
    }
}

TEST(HitForce, ANitroRamThrowsKilledEnemiesAheadOfTheHeroAndCarriesTheRandomSideOffset) {
    blast_ride r;
    biker* a = r.add_enemy(r.bike_pos() + Vec3{20, 0, 0});
    // The second rider is only 0.4 to the side, so a centre halfway between the two has both well
    // inside the range of 1.1.
    biker* b = r.add_enemy(r.bike_pos() + Vec3{20, 0, 0.4f}, "biker_ghost", "bike_raven");
    // Half a life means that the single hit kills, and only killed enemies are thrown ahead of the
    // hero.
    a->OBJ->set_life(0.5f);
    b->OBJ->set_life(0.5f);
    const Vec3 pos = (r.aim(a->OBJ.get()) + r.aim(b->OBJ.get())) * 0.5f;
    const Vec3 v{20, 1, 2};
    const float hero_life = r.life(r.hero->OBJ.get());

    // The hero's ram: everything that is not an enemy is left alone, the hero and his bike included.
    const int hits = r.EF->add_hit_force(pos, 1.1f, v, -1, false, "nitro");

    EXPECT_EQ(hits, 2);
    EXPECT_FLOAT_EQ(r.life(r.hero->OBJ.get()), hero_life);
    EXPECT_TRUE(r.raised("ch_ene_bombed_by_nitro"));
    EXPECT_TRUE(r.raised("ch_ene_killed_by_nitro"));
    EXPECT_FLOAT_EQ(r.PL->nitro_hit_culldown, 0.7f);
    EXPECT_FLOAT_EQ(r.PL->nitro_hit_pre_culldown, 0.11f);
    const Vec3 ahead = r.hero->transform()->position() + Vec3{1.1f, 0, 0};
    for (biker* e : {a, b}) {
        expect_vec_near(e->RBS->TR->position(), ahead, 1e-4f, "the ragdoll ahead of the hero");
        expect_vec_near(e->BIKE->transform()->position(), ahead, 1e-4f, "the bike ahead of the hero");
    }
    const Vec3 ra = a->RBS->RB->velocity(), rb = b->RBS->RB->velocity();
    const Vec3 ba = a->BIKE->bike_RB->velocity(), bb = b->BIKE->bike_RB->velocity();
    // Only the height is replaced: (20, 1, 2) becomes (20, 10, 2), and times 1.04 that is (20.8,
    // 10.4, 2.08). No side offset has been drawn yet when the first ragdoll is thrown.
    expect_vec_near(ra, Vec3{v.x, 10, v.z} * 1.04f, 1e-3f, "the first ragdoll flies on with the ram");
    EXPECT_NEAR(ba.x, v.x * 1.02f, 1e-3f);
    EXPECT_NEAR(ba.y, 0.7f * 1.02f, 1e-3f);
    // Dividing by the bike's factor of 1.02 gives back the unscaled side speed, which can then be
    // compared with the ragdoll's, whose factor is 1.04.
    const float z1 = ba.z / 1.02f;  // v.z plus the first offset
    EXPECT_LE(std::fabs(z1 - v.z), 5.0f + 1e-3f);
    // The offset adds up over the bodies in the order they are thrown. With draws of 3 and then -1
    // on a side speed of 2, the unscaled values are 2 for the first ragdoll, 5 for its bike, 5 for
    // the second ragdoll and 4 for its bike. Drawing anew for each rider, or changing the order,
    // would break this.
    EXPECT_NEAR(rb.z / 1.04f, z1, 1e-3f) << "the second ragdoll takes the offset of the first";
    const float z2 = bb.z / 1.02f;
    EXPECT_LE(std::fabs(z2 - z1), 5.0f + 1e-3f) << "and the second bike adds one more";
    EXPECT_NE(z2, z1);

    // Placed bodies stay placed: the next physics step goes on from ahead of the hero.
    r.step();
    for (biker* e : {a, b}) {
        // At 20.8 per second one frame covers about 0.35, so a tolerance of 1 allows the flight
        // but not a jump back to where the enemy was hit.
        EXPECT_NEAR(e->RBS->TR->position().x, ahead.x, 1.0f) << "the ragdoll after a step";
        EXPECT_NEAR(e->BIKE->transform()->position().x, ahead.x, 1.0f) << "the bike after a step";
    }
}

TEST(BikeBang, SpinsOutTheHeroWithinThreeAndHitsNobody) {
    struct Case {
        float dist;
        bool spins;
    };
    for (Case k : {Case{2, true}, Case{4, false}}) {
        blast_ride r;
        r.B->uncontrol_timer = 0;
        const float life0 = r.life(r.hero->OBJ.get());
        // The blast is moved only across the road, so the distance to the bike is the case's
        // number: 2 lies within the 3 that spins him out, 4 does not.
        const Vec3 at = r.bike_pos() + Vec3{0, 0, k.dist};
        r.EF->bike_bang(at.x, at.y, at.z);
        EXPECT_EQ(r.B->uncontrol_timer > 0, k.spins) << k.dist << " away";
        EXPECT_FLOAT_EQ(r.life(r.hero->OBJ.get()), life0);
        EXPECT_EQ(r.particles("bang_small"), 10);
        EXPECT_EQ(r.particles("bang_center_small"), 2);
    }
}

TEST(Wreck, OnlyABikeAheadOfTheHeroExplodesAndAShownWreckStaysWhereItIs) {
    blast_ride r;
    broken_bike* BB = r.EF->BB.get();
    ASSERT_TRUE(BB && BB->GO);
    ASSERT_FALSE(BB->parts.empty());
    // Six behind the hero at first. The same bike is later moved ahead of him, so its place is all
    // that changes between the two calls.
    biker* ene = r.add_enemy(r.bike_pos() + Vec3{-6, 0, 0});
    bike* eb = ene->BIKE.get();

    BB->bang_bike(eb);
    EXPECT_FALSE(BB->GO->activeSelf()) << "behind the hero: no wreck";
    EXPECT_EQ(r.particles("bang_small"), 0) << "and no blast";

    eb->transform()->setPosition(r.bike_pos() + Vec3{8, 0, 0});
    r.step();
    // Turned after the step and with no further one before the blast, so that the ride cannot
    // steer the bike straight again before the wreck copies its heading.
    eb->transform()->setEulerAngles({0, 30, 0});
    const Vec3 bike_at = eb->transform()->position();
    BB->bang_bike(eb);
    ASSERT_TRUE(BB->GO->activeSelf());
    EXPECT_EQ(r.particles("bang_small"), 10);
    expect_vec_near(BB->TR->position(), bike_at, 1e-4f, "the wreck at the bike");
    EXPECT_NEAR(BB->TR->eulerAngles().y, 30, 1e-2f);
    EXPECT_EQ(BB->Vel, eb->bike_RB->velocity());
    float widest = 0;
    for (const auto& p : BB->parts) {
        // Taking the bike's velocity off leaves each part's own scatter, which is held within 15
        // along the road and 10 in height and across.
        const Vec3 d = p.RB->velocity() - BB->Vel;
        EXPECT_LE(std::fabs(d.x), 15.0f + 1e-3f);
        EXPECT_LE(std::fabs(d.y), 10.0f + 1e-3f);
        EXPECT_LE(std::fabs(d.z), 10.0f + 1e-3f);
        widest = std::max(widest, d.length());
    }
    EXPECT_GT(widest, 1) << "the parts scatter";
    r.step();
    float fastest = 0;
    for (const auto& p : BB->parts) fastest = std::max(fastest, p.RB->velocity().length());
    EXPECT_GT(fastest, 1) << "and the physics carries the throw on";

    // Together with the step above this makes 60 frames, so the wreck has been flying for one
    // second when the second bike explodes.
    r.step(59);
    const Vec3 wreck_at = BB->TR->position();
    eb->transform()->setPosition(r.bike_pos() + Vec3{12, 0, 0});
    // The first blast's particles are removed, so that the 10 counted below can only belong to the
    // second one.
    r.g->clear_effects();
    BB->bang_bike(eb);
    EXPECT_EQ(r.particles("bang_small"), 10) << "a second bike still explodes";
    EXPECT_EQ(BB->TR->position(), wreck_at) << "but the flying wreck stays";
    EXPECT_GT(BB->timer, 0.9f);

    r.step(150);  // 3.5 s in all
    EXPECT_FALSE(BB->GO->activeSelf()) << "hidden after 3 s";
}

TEST(Wreck, EveryShowingAfterTheFirstStartsThePartsFromTheirRestPlaces) {
    blast_ride r;
    broken_bike* BB = r.EF->BB.get();
    biker* ene = r.add_enemy(r.bike_pos() + Vec3{8, 0, 0});
    // Taken before the first showing, because that showing records the rest places in start_pos.
    // Any later reading would give places the parts have already flown to.
    std::vector<Vec3> authored;
    for (const auto& p : BB->parts) authored.push_back(p.TR->localPosition());

    BB->bang_bike(ene->BIKE.get());
    ASSERT_TRUE(BB->started);
    for (size_t i = 0; i < BB->parts.size(); ++i) EXPECT_EQ(BB->parts[i].start_pos, authored[i]);
    r.step(30);
    EXPECT_NE(BB->parts[0].TR->localPosition(), authored[0]) << "the parts flew";
    // Hidden by hand, since a wreck that is still shown stays as it is and would not be set up
    // again by the next call.
    BB->GO->setActive(false);

    BB->bang_bike(ene->BIKE.get());
    for (size_t i = 0; i < BB->parts.size(); ++i) {
        const auto& p = BB->parts[i];
        EXPECT_TRUE(p.TR->gameObject()->activeSelf());
        expect_vec_near(p.TR->localPosition(), authored[i], 1e-4f, p.TR->gameObject()->name + " back at rest");
        // Local Euler (-90, 0, 0) reads back as (270, 0, 0).
        expect_vec_near(p.TR->localEulerAngles(), Vec3{270, 0, 0}, 1e-2f, p.TR->gameObject()->name + " rest orientation");
    }
    // The second showing is still on the screen here, so the reset has something to hide.
    r.PL->reset_game("test", true);
    EXPECT_FALSE(BB->GO->activeSelf()) << "the ride reset hides the wreck";
}

TEST(Wreck, ACombatantDisabledDeadBlowsUpHisBikeAndOneAliveDoesNot) {
    for (bool dead : {false, true}) {
        blast_ride r;
        broken_bike* BB = r.EF->BB.get();
        biker* ene = r.add_enemy(r.bike_pos() + Vec3{8, 0, 0});
        // The combatant component is what ties the rider's being disabled to the wreck, so it has
        // to be there before he is switched off.
        ene->gameObject()->addComponent<npc>();
        bike* eb = ene->BIKE.get();
        // Life is set to zero without any hit, so nothing explodes yet. The wreck may appear only
        // when the object is disabled, and that is checked without a step.
        if (dead) ene->OBJ->set_life(0);
        ene->gameObject()->setActive(false);
        EXPECT_EQ(BB->GO->activeSelf(), dead) << (dead ? "dead" : "alive");
        EXPECT_FALSE(eb->gameObject()->activeSelf()) << "the bike leaves with its rider, dead or alive";
    }
}

TEST(LowLifeSmoke, TrailsBehindTheHeroOnAboutOneFrameInSixAtHalfALife) {
    struct Case {
        float life;
        bool smokes;
    };
    // Half a life still smokes and 0.6 does not, so the pair stands close around the limit.
    for (Case k : {Case{0.5f, true}, Case{0.6f, false}}) {
        blast_ride r;
        eng::ParticleSystem* smoke = r.EF->heroSmokePS.get();
        ASSERT_TRUE(smoke && r.EF->VEL);
        smoke->startLifetime = eng::FloatRange(100.0f);  // every puff stays, so the count is the emissions
        // Far above the 600 frames of the run, so that the cap cannot cut the count short.
        smoke->maxParticles = 10000;
        smoke->clear();
        r.press(1);
        const int frames = 600;
        for (int i = 0; i < frames; ++i) {
            // Written again before every frame, so that nothing in the ride can move the life away
            // from the case's value.
            r.hero->OBJ->life_prop_ID->count = k.life;
            r.step();
        }
        const int puffs = smoke->particleCount();
        if (k.smokes) {
            // One frame in six would give 100 puffs out of 600. Chance decides each frame, so
            // between 50 and 200 is accepted.
            EXPECT_GT(puffs, frames / 6 / 2) << "life " << k.life;
            EXPECT_LT(puffs, frames / 6 * 2) << "life " << k.life;
            EXPECT_NEAR(r.EF->VEL->velocity.z.evaluate(0), -0.1f * r.B->OBJ->veloc.z, 0.2f) << "trails behind the bike";
        } else {
            EXPECT_EQ(puffs, 0) << "life " << k.life;
        }
    }
}

TEST(HitForce, ABlastRightOnAnAimingPointPushesStraightUp) {
    blast_ride r;
    biker* ene = r.add_enemy(r.bike_pos() + Vec3{20, 0, 0});
    obj* o = ene->OBJ.get();
    // The centre is the aiming point itself, so the direction to push along has length zero and
    // must not be normalized. Only the lift of 1.5 is left.
    r.EF->add_hit_force(r.aim(o), 0.5f, 5.0f, -1, "bomb");
    expect_vec_near(o->veloc, Vec3{0, 1.5f, 0}, 1e-5f, "no direction: only the lift, and no NaN");
}

TEST(HitForce, AKilledRidersExplosiveBoxGoesOffInsideTheBlastThatKilledHim) {
    blast_ride r;
    biker* carrier = r.add_enemy(r.bike_pos() + Vec3{20, 0, 0});
    // The two riders are 2.5 apart. The first centre lies 1 on the near side of the carrier, about
    // 3.5 from this one, so a range of 1.6 cannot touch him; the box, at the carrier's place, is
    // nearer.
    biker* other = r.add_enemy(r.bike_pos() + Vec3{22.5f, 0, 0}, "biker_ghost", "bike_raven");
    eng::GameObject* box = r.world.createObject("explosive_box");
    item_box* item = box->addComponent<item_box>();
    item->item_name = "explosion";
    box->transform()->setPosition(carrier->transform()->position());
    carrier->item = eng::Ref<item_box>(item);
    // One life, so that the first blast kills the carrier and thereby sets off what he carries.
    carrier->OBJ->set_life(1);
    const float other_life = r.life(other->OBJ.get());
    const Vec3 centre = r.aim(carrier->OBJ.get()) + Vec3{-1, 0, 0};
    ASSERT_GT((r.aim(other->OBJ.get()) - centre).length(), 1.6f) << "the first blast cannot reach the other rider";

    // The call is entered a second time from within itself: the carrier's death fires the box,
    // whose blast walks the same registry before the outer walk has ended. A change to that loop
    // has to stand up to nested hits and to objects being switched off on the way.
    const int hits = r.EF->add_hit_force(centre, 1.6f, 5.0f, -1, "bomb");

    EXPECT_GE(hits, 1);
    EXPECT_LE(r.life(carrier->OBJ.get()), 0);
    EXPECT_FALSE(box->activeSelf()) << "the box went off while the first blast still walked the registry";
    EXPECT_LT(r.life(other->OBJ.get()), other_life) << "and its own blast reached the other rider";
    // The box's blast raises an event under its own name, which tells its hit from that of the
    // first blast.
    EXPECT_TRUE(r.raised("ch_ene_bombed_by_item_explosion"));
    r.step(5);  // the world goes on
}

TEST(DevBlasts, KeysSetOffABlastAheadOfTheHeroAndBlowUpAnEnemyBikeOnlyWhileSwitchedOn) {
    for (bool on : {false, true}) {
        blast_ride r;
        // Both rounds send the same keys, so the switch alone decides between a blast and none.
        r.g->DBG->blast_hotkeys = on;
        // The press and the release get a frame each, so the second key is never sent while the
        // first is still down.
        auto tap = [&](eng::Key k) {
            eng::Input::queue(eng::InputEvent::keyEvent(k, true));
            r.step();
            eng::Input::queue(eng::InputEvent::keyEvent(k, false));
            r.step();
        };
        tap(eng::Key::B);
        EXPECT_EQ(r.particles("bang") > 0, on) << (on ? "on" : "off");
        tap(eng::Key::N);
        r.step(3);  // the enemy gets his bike, then dies
        EXPECT_EQ(r.EF->BB->GO->activeSelf(), on) << (on ? "on" : "off");
    }
}

TEST(Wreck, FlyingPartsMoveBackWithTheWorld) {
    blast_ride r;
    broken_bike* BB = r.EF->BB.get();
    biker* ene = r.add_enemy(r.bike_pos() + Vec3{8, 0, 0});
    BB->bang_bike(ene->BIKE.get());
    r.step(5);
    std::vector<Vec3> before;
    for (const auto& p : BB->parts) before.push_back(p.TR->position());
    // No waiting time may be left from the explosion, or the check below could put the move off.
    r.g->BLD->xpos_delay = 0;
    r.hero->transform()->setPosition(r.hero->transform()->position() + Vec3{120, 0, 0});
    r.g->BLD->check_xpos_reset();
    // The distance the world was moved back. The parts are thrown bodies, so each one has to be
    // shifted by it along with the scene, or the wreck would be left far ahead of the hero.
    const float off = r.g->BLD->xoffset_max;
    ASSERT_GT(off, 100) << "the world moved back";
    for (size_t i = 0; i < BB->parts.size(); ++i)
        EXPECT_NEAR(BB->parts[i].TR->position().x, before[i].x - off, 1e-3f) << BB->parts[i].TR->gameObject()->name;
    r.step();
    // A part whose body had kept its old place would jump forward by more than 100 in this step;
    // one frame of flight stays within 2.
    for (size_t i = 0; i < BB->parts.size(); ++i)
        EXPECT_LT(BB->parts[i].TR->position().x, before[i].x - off + 2) << "the physics goes on from there";
}
