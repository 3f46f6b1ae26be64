// The king boss on the empty test road: his entry, the stamp zone and its knock-off, the footfall
// shake, the leap's windows, marks and end, the run after remove_front, the foot pin and the leg
// bending, the origin reset, a template missing leg bones; and the road crack of his sword: its
// speed, its hit, its stop and switch-off, and the reset it holds off.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/math/Math.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/enemies/ene_king.h"
#include "game/enemies/sword_crack_road.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/cam.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "tests/game/tasks/combat_world.h"

using eng::Vec3;

namespace {

struct king_ride : task_testing::combat_world {
    king_ride() { step(); }  // a first frame: the frame time is 1/60 from here on

    ene_king* enter(int life = 10, float dist = -3) {
        eng::GameObject* go = g->POOL->get("ene_king");
        EXPECT_NE(go, nullptr);
        ene_king* k = go ? go->getComponent<ene_king>() : nullptr;
        if (k) k->prepare_add(life, dist);
        return k;
    }
    float hero_x() const { return hero->transform()->position().x; }
    Vec3 hero_pos() const { return hero->transform()->position(); }
    // The king `ahead` of the hero (negative: behind), on the hero's line at road height.
    void place(ene_king* k, float ahead) {
        const Vec3 h = hero_pos();
        k->TR->setPosition({h.x + ahead, g->line_pos(h.x + ahead).y, h.z});
    }
    // The run phase this frame reads, after `old` last frame.
    static void phase(ene_king* k, float old, float now) {
        k->oldNTIMER = old;
        (*k->ANIM)["run"].setNormalizedTime(now);
    }
    float hero_life() const { return hero->OBJ->life_prop_ID->count; }
    bool knocked_off() const { return hero->RBS && hero->RBS->GO && hero->RBS->GO->activeSelf(); }
    cam* camera() const { return G::get(&G::camS); }
};

}  // namespace

TEST(KingBoss, EntryPutsHimOnTheCentreLineStandingWithHisDistancesAndLife) {
    king_ride r;
    ene_king* k = r.enter(7, -50);
    ASSERT_TRUE(k && k->gameObject()->activeSelf());
    const Vec3 c = r.g->line_pos(r.hero_x() - 50);
    EXPECT_NEAR(k->TR->position().x, c.x, 1e-3f);
    EXPECT_NEAR(k->TR->position().z, c.z, 1e-3f);
    EXPECT_EQ(k->aim_dist, -3);
    EXPECT_EQ(k->mid_dist, -12);
    EXPECT_EQ(k->hold_dist, -18);
    EXPECT_EQ(k->OBJ->life_prop_ID->count, 7);
    EXPECT_EQ(k->OBJ->PROPS->KING.get(), k) << "the HUD finds him through his properties";
    EXPECT_TRUE(k->ANIM->isPlaying("run"));
    EXPECT_FLOAT_EQ((*k->ANIM)["run"].speed(), 0.75f);
    EXPECT_FALSE(k->start_movement);
    const float x = k->TR->position().x;
    r.step(30);
    EXPECT_NEAR(k->TR->position().x, x, 1e-3f) << "he stands until he is told to run";
}

// A hero more than 1 s in the stamp zone is knocked off at the next footfall with a foot under
// him; before that second, or out of the zone, the footfall passes him by.
TEST(KingBoss, AStampKnocksOffAHeroWhoLingersInFrontForOverASecond) {
    struct row {
        const char* what;
        int frames_in_zone;
        float ahead_at_footfall;  // where the king is at the footfall
        bool stamping;
        bool knocked_off;
    };
    // The footfall's own frame counts too: 58 + 1 frames stay below 1 s, 60 + 1 go beyond it.
    for (const row& c : {row{"under 1 s in the zone", 58, -3, true, false},
                         row{"over 1 s in the zone", 60, -3, true, true},
                         row{"left the zone at the footfall", 90, -1, true, false},
                         row{"not stamping", 90, -3, false, false}}) {
        SCOPED_TRACE(c.what);
        king_ride r;
        ene_king* k = r.enter();
        ASSERT_TRUE(k);
        if (c.stamping) k->king_attack_steps();
        else k->follow_mid_dist();
        // His foot 0 comes down right under the hero.
        k->legFootTR[0]->setLocalPosition({0, 0, 0});
        const float life = r.hero_life();
        for (int i = 0; i < c.frames_in_zone; ++i) {
            r.place(k, -3);
            king_ride::phase(k, 0.5f, 0.5f);
            k->control_run();
        }
        EXPECT_NEAR(k->foot_hit_hero_delay, c.stamping ? c.frames_in_zone / 60.0f : 0, 1e-3f);
        r.place(k, c.ahead_at_footfall);
        king_ride::phase(k, 0.1f, 0.16f);
        k->control_run();
        EXPECT_EQ(r.knocked_off(), c.knocked_off);
        EXPECT_EQ(r.hero_life(), c.knocked_off ? life - 1 : life);
        if (c.ahead_at_footfall != -3) {
            EXPECT_EQ(k->foot_hit_hero_delay, 0) << "leaving the zone resets the count";
        }
    }
}

// The footfall leaves a shake at or above s alone and sets one below s to 0.75 s.
TEST(KingBoss, AFootfallShakesTheCameraByTheRule) {
    struct row {
        float before, after;
    };
    // The king 5 behind the hero: s = 0.5.
    for (const row& c : {row{0.6f, 0.6f}, row{0.5f, 0.5f}, row{0.45f, 0.375f}, row{0, 0.375f}}) {
        SCOPED_TRACE(c.before);
        king_ride r;
        ene_king* k = r.enter();
        k->follow_mid_dist();
        r.place(k, -5);
        r.camera()->cam_shake = c.before;
        king_ride::phase(k, 0.6f, 0.66f);
        k->control_run();
        EXPECT_FLOAT_EQ(r.camera()->cam_shake, c.after);
        EXPECT_EQ(k->IKqueue, 1) << "foot 1 came down";
    }
}

TEST(KingBoss, TheLeapStartsOnlyInsideItsPhaseWindowsAtTheFightingDistance) {
    struct row {
        float ahead, phase;
        bool starts;
    };
    for (const row& c : {row{-12, 0.1f, false}, row{-12, 0.15f, false}, row{-12, 0.17f, true}, row{-12, 0.2f, false},
                         row{-12, 0.5f, false}, row{-12, 0.66f, true}, row{-12, 0.7f, false}, row{-11.2f, 0.17f, true},
                         row{-10.9f, 0.17f, false}, row{-20, 0.66f, false}}) {
        SCOPED_TRACE(std::to_string(c.ahead) + " at " + std::to_string(c.phase));
        king_ride r;
        ene_king* k = r.enter();
        k->king_attack_steps();
        r.place(k, c.ahead);
        k->NTIMER = c.phase;
        k->king_attack_jump();
        EXPECT_EQ(k->attack_action, c.starts);
        const bool in_window = c.ahead > -13 && c.ahead < -11;
        EXPECT_EQ(k->run_dist, in_window ? k->aim_dist : k->mid_dist) << "out of the window he is sent there";
    }
}

TEST(KingBoss, TheLeapLandsAtItsMarkAndEndsBackInTheRunWithoutAFootfall) {
    king_ride r;
    ene_king* k = r.enter();
    k->start_movement = true;
    r.place(k, -12);
    k->NTIMER = 0.17f;
    k->king_attack_jump();
    ASSERT_TRUE(k->attack_action);

    // Landing: the camera shakes hard and the hero's bike spins out.
    k->oldNTIMER = 0.6f;
    (*k->ANIM)["attack_jump"].setNormalizedTime(0.63f);
    k->king_attack_jump();
    EXPECT_EQ(r.camera()->cam_shake, 2);
    EXPECT_FLOAT_EQ(r.B->uncontrol_timer, 1.5f);

    // The end: the run cycle restarts with a foot planted, at its phase.
    (*k->ANIM)["attack_jump"].setNormalizedTime(0.95f);
    k->king_attack_jump();
    EXPECT_FALSE(k->attack_action);
    const float run = (*k->ANIM)["run"].normalizedTime();
    EXPECT_NEAR(run, k->IKqueue == 1 ? 0.7f : 0.2f, 1e-4f);
    EXPECT_NEAR(k->legPOS.x, k->legFootTR[static_cast<size_t>(k->IKqueue)]->position().x, 1e-4f);

    // The first running frame detects no footfall: the stored phase is the attack's.
    const int queue = k->IKqueue;
    k->legPOS = Vec3{1000, 0, 0};
    k->control_run();
    EXPECT_EQ(k->IKqueue, queue);
    EXPECT_EQ(k->legPOS.x, 1000) << "no foot planted";
}

// Scripts must let each attack finish: one no longer called leaves him frozen where he stands.
TEST(KingBoss, AnAttackNoLongerCalledLeavesHimStandingStill) {
    king_ride r;
    ene_king* k = r.enter();
    k->start_movement = true;
    k->attack_action = true;
    k->OBJ->veloc = Vec3{20, 0, 0};
    const Vec3 at = k->TR->position();
    r.step(30);
    EXPECT_NEAR((k->TR->position() - at).length(), 0, 1e-4f);
    EXPECT_TRUE(k->attack_action);
}

TEST(KingBoss, AfterRemoveFrontHeRunsUpTo16FasterThanTheHeroBikeAndStaysOn) {
    king_ride r;
    ene_king* k = r.enter();
    k->remove_front();
    r.place(k, 0);
    for (int i = 0; i < 240; ++i) {
        r.place(k, 0);
        k->control_run();
    }
    EXPECT_NEAR(k->OBJ->veloc.x, k->BIKE_prop_speed() + 16, 0.05f);
    EXPECT_TRUE(k->gameObject()->activeSelf());
}

TEST(KingBoss, TheHeroBikesTargetSpeedIsItsLimitOnlyBelowItsSpeed) {
    king_ride r;
    ene_king* k = r.enter();
    struct row {
        float speed, limit, target;
    };
    for (const row& c : {row{30, 0, 30}, row{30, 20, 20}, row{30, 40, 30}, row{30, -1, 30}}) {
        r.B->prop_speed = c.speed;
        r.B->prop_speed_limit = c.limit;
        EXPECT_EQ(k->BIKE_prop_speed(), c.target) << c.limit;
    }
}

// While a foot bears the weight it stays where it came down, and each leg bends so that thigh
// and shin (4.25 each) reach its point: stretched at 8.5, a right angle at the knee at 6.01.
TEST(KingBoss, ThePlantedFootIsPinnedAndTheLegsBendToReachTheirPoints) {
    king_ride r;
    ene_king* k = r.enter();
    k->NTIMER = 0.2f;
    k->IKqueue = 0;
    const Vec3 thigh = k->legThighTR[0]->position();
    const Vec3 ankle_offset = k->pointFootTR[0]->position() - k->legFootTR[0]->position();
    k->legPOS = thigh - ankle_offset + Vec3{0, -6.0104f, 0};
    k->legQUAT = k->legFootTR[0]->rotation();
    k->lateUpdate();
    EXPECT_EQ(k->IKtimer, 1);
    EXPECT_NEAR((k->legFootTR[0]->position() - k->legPOS).length(), 0, 1e-3f);
    const eng::Quat bent = k->legShinTR[0]->localRotation();
    EXPECT_NEAR(eng::Quat::angle(bent, eng::Quat::euler(0, 0, 90)), 0, 0.5f) << "A = 45";

    k->legPOS = thigh - ankle_offset + Vec3{0, -9, 0};
    k->lateUpdate();
    EXPECT_NEAR(eng::Quat::angle(k->legShinTR[0]->localRotation(), eng::Quat::identity()), 0, 0.5f) << "stretched";

    k->attack_action = true;
    k->lateUpdate();
    EXPECT_EQ(k->IKtimer, 0) << "no pin during an attack";
}

TEST(KingBoss, TheOriginResetMovesThePlantedFootBack) {
    king_ride r;
    ene_king* k = r.enter();
    k->legPOS = Vec3{250, 1, 2};
    k->Xoffset();
    EXPECT_FLOAT_EQ(k->legPOS.x, 250 - r.BLD->xoffset_max);
}

// Leg bones missing from the lists (or unset) lose their footfall and bending, not the frame.
TEST(KingBoss, MissingLegEntriesAreSkipped) {
    king_ride r;
    ene_king* k = r.enter();
    k->legFootTR.resize(1);
    k->legShinTR.clear();
    k->pointFootTR[0] = eng::Ref<eng::Transform>();
    k->king_attack_steps();
    r.place(k, -3);
    k->foot_hit_hero_delay = 2;
    king_ride::phase(k, 0.6f, 0.66f);
    k->control_run();  // foot 1 comes down: it is not in the list
    EXPECT_EQ(k->IKqueue, 1);
    k->NTIMER = 0.7f;
    k->lateUpdate();
    EXPECT_EQ(k->IKtimer, 1);
}

namespace {
sword_crack_road* crack_at(king_ride& r, float ahead, float lane = 0) {
    eng::GameObject* go = r.g->POOL->get("sword_crack_road");
    EXPECT_NE(go, nullptr);
    if (!go) return nullptr;
    const Vec3 h = r.hero_pos();
    go->transform()->setPosition({h.x + ahead, h.y, h.z + lane});
    go->setActive(true);
    return go->getComponent<sword_crack_road>();
}
}  // namespace

TEST(RoadCrack, RunsAt165TimesTheHeroBikeSpeedWithAFloorOf20) {
    struct row {
        float bike, crack;
    };
    for (const row& c : {row{10, 20}, row{20, 33}}) {
        king_ride r;
        r.B->prop_speed = c.bike;
        sword_crack_road* s = crack_at(r, -30);
        ASSERT_TRUE(s);
        EXPECT_FLOAT_EQ(s->speed, c.crack);
        const float x = s->TR->position().x;
        r.step();
        EXPECT_NEAR(s->TR->position().x - x, c.crack / 60, 1e-3f);
        EXPECT_TRUE(s->PS->emission.enabled);
    }
}

TEST(RoadCrack, KnocksOffOnlyARidingHeroWhoDoesNotIgnoreCrashesAndShakesTheCameraAnyway) {
    struct row {
        const char* what;
        bool ignore_crash, off_bike, hit;
    };
    for (const row& c : {row{"riding", false, false, true}, row{"ignoring crashes", true, false, false},
                         row{"already off his bike", false, true, false}}) {
        SCOPED_TRACE(c.what);
        king_ride r;
        r.B->ignor_crash = c.ignore_crash;
        if (c.off_bike) r.B->bike_RB->setKinematic(false);
        sword_crack_road* s = crack_at(r, -0.5f);
        ASSERT_TRUE(s);
        const float life = r.hero_life();
        r.camera()->cam_shake = 0;
        s->update();
        EXPECT_EQ(r.hero_life(), c.hit ? life - 1 : life);
        if (!c.off_bike) {
            EXPECT_EQ(r.knocked_off(), c.hit);
        }
        EXPECT_GT(r.camera()->cam_shake, 0.9f) << "right at the hero";
    }
}

TEST(RoadCrack, StopsFiveAheadOfTheHeroAndGoesBackToThePoolFiveSecondsLater) {
    king_ride r;
    sword_crack_road* s = crack_at(r, 4.99f);
    ASSERT_TRUE(s);
    s->update();
    EXPECT_NEAR(s->hide_timer, 0.01f, 1e-6f);
    EXPECT_FALSE(s->PS->emission.enabled);
    r.step(60);
    EXPECT_EQ(s->AS->volume, 0) << "the rumble has faded";
    r.step(4 * 60 - 1);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    r.step(2);
    EXPECT_FALSE(s->gameObject()->activeSelf());
}

// While a crack runs the origin reset waits at least 5 s; camera shake falls to 0 at 10 away.
TEST(RoadCrack, HoldsOffTheOriginResetAndShakesByDistance) {
    king_ride r;
    sword_crack_road* s = crack_at(r, -8);
    ASSERT_TRUE(s);
    r.BLD->xpos_delay = 0;
    r.camera()->cam_shake = 0;
    s->update();
    EXPECT_GE(r.BLD->xpos_delay, 5);
    const float d = std::fabs(r.hero_x() - s->TR->position().x);
    EXPECT_NEAR(r.camera()->cam_shake, 1 - d / 10, 1e-3f);
}
