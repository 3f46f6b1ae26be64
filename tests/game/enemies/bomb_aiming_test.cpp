// The aiming indicator: the aim phase and its gate at full scale, the perk "aim_time", the swing
// and the aimed target, the spacing of enemy riders, the three time-outs and the frozen swing.
// The hero holds an aim point directly and the indicator's steps are run by hand, so each case
// controls the scale, the swing and the time scale itself.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/game_state.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/enemies/aim_point.h"
#include "game/enemies/bomb.h"
#include "game/enemies/bomb_aiming.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/ui/message.h"
#include "game/world/obj.h"
#include "tests/game/enemies/aim_ride.h"
#include "tests/game/player/ride_world.h"

using eng::Vec3;
using ride_testing::aim_ride;
using ride_testing::ride_world;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A living target (switched off, so only its pose and life count), optionally an enemy rider
// on his bike.
struct target {
    target(ride_world& r, Vec3 at, bool rider = false, float life_left = 1000) {
        go = r.world.createObject("target");
        go->setActive(false);
        go->transform()->setPosition(at);
        life.count = life_left;
        life.max_count = life_left;
        o = go->addComponent<obj>();
        o->ene = true;
        o->life_prop_ID = &life;
        o->aiming_point = go->transform();
        if (!rider) return;
        bike_go = r.world.createObject("rider_bike");
        bike_go->setActive(false);
        bike_go->transform()->setPosition(at);
        biker* b = go->addComponent<biker>();
        b->BIKE = bike_go->addComponent<bike>();
        o->BIKER = b;
    }
    float bike_z() const { return bike_go->transform()->position().z; }
    eng::GameObject* go = nullptr;
    eng::GameObject* bike_go = nullptr;
    property life;
    obj* o = nullptr;
};

// A ride under way in which the hero holds one of his aim points, fully entered.
struct indicator_ride : ride_world {
    indicator_ride() {
        press(1);
        step(30);
    }
    ~indicator_ride() {
        if (hero) hero->aimpoint = nullptr;
        eng::Time::setTimeScale(1);
    }
    bomb_aiming* hold(const std::string& kind) {
        ap = kind == "bomb_aiming" ? PL->bomb_aim_point.get() : kind == "jump_aiming" ? PL->jump_aim_point.get() : PL->gun_aim_point.get();
        hero->aimpoint = ap;
        ap->start_aim_timer = 1;
        ap->end_aim_timer = 0;
        ap->bullets_count = 100;
        ap->target_objs.clear();
        BA = ap->BOMB_AIMING.get();
        return BA;
    }
    target& add_target(Vec3 offset, bool rider = false) {
        targets.push_back(std::make_unique<target>(*this, hero->transform()->position() + offset, rider));
        ap->target_objs.emplace_back(targets.back()->o);
        return *targets.back();
    }
    aim_point* ap = nullptr;
    bomb_aiming* BA = nullptr;
    std::vector<std::unique_ptr<target>> targets;
};

}  // namespace

TEST(AimIndicator, TheSceneGivesEachAimPointItsIndicatorAndTheScaleCurveEndsAtExactlyOne) {
    indicator_ride r;
    for (const char* kind : {"gun_aiming", "bomb_aiming", "jump_aiming"}) {
        SCOPED_TRACE(kind);
        bomb_aiming* BA = r.hold(kind);
        ASSERT_NE(BA, nullptr);
        EXPECT_TRUE(BA->TR && BA->aim && BA->point && BA->MR);
    }
    EXPECT_EQ(r.g->curves.bomb_scale.evaluate(1), 1.0f) << "the phase only runs at a scale of exactly 1";
    EXPECT_NE(r.g->curves.bomb_scale.evaluate(0.99f), 1.0f);
}

TEST(AimIndicator, ThePhaseRunsOnlyAtAScaleOfExactlyOne) {
    indicator_ride r;
    r.hold("gun_aiming");
    r.add_target({8, 1, 0});
    struct row {
        float start_aim_timer;
        bool runs;
    };
    // The scale comes from the curve at 2 x (start - 0.5): below 0.5 it is 0, then it grows,
    // overshoots and settles at 1 when the slow motion is complete.
    for (const row& c : {row{0.4f, false}, row{0.8f, false}, row{0.95f, false}, row{1, true}}) {
        SCOPED_TRACE(c.start_aim_timer);
        r.ap->start_aim_timer = c.start_aim_timer;
        r.BA->phase = 0.2f;
        r.BA->lateUpdate();
        EXPECT_EQ(r.BA->TR->localScale().x, r.BA->sc);
        if (c.runs)
            EXPECT_NEAR(r.BA->phase, 0.2f + 0.25f * kFrame, 1e-6f) << "0.25 per second with the perk at 1";
        else
            EXPECT_EQ(r.BA->phase, 0.2f);
    }
}

TEST(AimIndicator, ThePerkSetsTheTimeOutAndShotsEvery1_2SecondsHoldThePhase) {
    struct row {
        int perk;
        float seconds;  // real time to the time-out
    };
    for (const row& c : {row{1, 4}, row{2, 10}, row{3, 40}}) {
        SCOPED_TRACE(c.perk);
        indicator_ride r;
        r.g->GSTATE->set_player_perks_standart("aim_time", c.perk);
        r.hold("gun_aiming");
        r.add_target({8, 1, 0});
        r.PL->combat_wait_list.emplace_back(r.hero->gameObject());
        int frames = 0;
        while (r.BA->phase < 1 && frames < 5000) {
            r.BA->lateUpdate();
            ++frames;
        }
        EXPECT_NEAR(frames * kFrame, c.seconds, 2 * kFrame);
        // The time-out ends the gun aiming and the slow motion runs back from three quarters.
        EXPECT_EQ(r.ap->bullets_count, 0);
        EXPECT_EQ(r.ap->end_aim_timer, 1);
        EXPECT_EQ(r.ap->start_aim_timer, 0.75f);
        EXPECT_TRUE(r.PL->combat_wait_list.empty());
    }
    // Each shot takes 0.3 off: one every 1.2 s keeps the phase below 0.3 for good.
    indicator_ride r;
    r.hold("gun_aiming");
    r.add_target({8, 1, 0});
    float highest = 0;
    for (int i = 1; i <= 60 * 20; ++i) {
        r.BA->lateUpdate();
        highest = std::max(highest, r.BA->phase);
        if (i % 72 == 0) r.PL->gun_shot();
        // The shot's own target check and bullet count are the aim point's; keep the aiming up.
        r.ap->bullets_count = 100;
        r.ap->end_aim_timer = 0;
        r.ap->target_objs = {eng::Ref<obj>(r.targets.front()->o)};
    }
    EXPECT_GT(highest, 0.29f);
    EXPECT_LT(highest, 0.31f);
}

TEST(AimIndicator, EnemyRidersAreEasedApartSideways) {
    struct row {
        const char* what;
        const char* kind;
        float dist;
        float za, zb;     // the two riders' sideways offsets from the centre line
        float want_a, want_b;
    };
    // Moves are on real time: 5 x the frame per step, so a second of frames settles them.
    for (const row& c : {row{"gun, 0.5 apart", "gun_aiming", 1.75f, 0.25f, -0.25f, NAN, NAN},
                         row{"bomb, 0.5 apart", "bomb_aiming", 1.2f, 0.25f, -0.25f, NAN, NAN},
                         row{"capture, 0.5 apart", "jump_aiming", 1.2f, 0.25f, -0.25f, NAN, NAN},
                         row{"one 3.5 off the centre stays", "jump_aiming", 1.2f, 3.5f, 3.0f, 3.5f, 2.3f},
                         row{"equal z: the first goes to the positive side", "gun_aiming", 1.75f, 0, 0, NAN, NAN}}) {
        SCOPED_TRACE(c.what);
        indicator_ride r;
        r.hold(c.kind);
        const Vec3 centre = r.g->line_pos(r.hero->transform()->position().x + 8) - r.hero->transform()->position();
        target& a = r.add_target(centre + Vec3{0, 1, c.za}, true);
        target& b = r.add_target(centre + Vec3{0, 1, c.zb}, true);
        r.add_target(centre + Vec3{0, 1, 0.1f});  // a target without a rider takes no part
        const float x = a.bike_go->transform()->position().x;
        for (int i = 0; i < 120; ++i) r.BA->spacing_enes(c.dist);
        const float cz = centre.z + r.hero->transform()->position().z;
        EXPECT_NEAR(std::abs(a.bike_z() - b.bike_z()), c.dist, 0.01f);
        EXPECT_EQ(a.bike_go->transform()->position().x, x) << "only sideways";
        if (!std::isnan(c.want_a)) {
            EXPECT_NEAR(a.bike_z() - cz, c.want_a, 1e-4f);
            EXPECT_NEAR(b.bike_z() - cz, c.want_b, 0.01f);
        }
        if (c.za == c.zb) {
            EXPECT_GT(a.bike_z(), b.bike_z());
        }
    }
}

TEST(AimIndicator, ATargetIsAimedOnlyWithin0_15OfThePointersDirection) {
    struct row {
        float ang;  // the swing, held still by the stopped clock
        int aimed;  // index of the aimed target, -1 for none
    };
    // Two targets on the same line: the first stays aimed (a later one must be strictly closer).
    // The unit vectors differ by 2 sin(ang / 2): 0.15 lies at about 8.6 degrees.
    for (const row& c : {row{0, 0}, row{8, 0}, row{9, -1}, row{-20, -1}}) {
        SCOPED_TRACE(c.ang);
        indicator_ride r;
        r.hold("jump_aiming");
        target& first = r.add_target({8, 1, 0});
        r.add_target({12, 1, 0});
        r.BA->lateUpdate();  // the pointer at the bike
        eng::Time::setTimeScale(0);
        r.BA->ang = c.ang;
        r.BA->_jump_aiming();
        if (c.aimed < 0) EXPECT_EQ(r.hero->gun_aimed.get(), nullptr);
        else EXPECT_EQ(r.hero->gun_aimed.get(), first.o);
        // The hero's leap direction is the pointer's, flat along the level road.
        const Vec3 v = r.hero->OBJ->veloc;
        EXPECT_NEAR(v.length(), 1, 1e-4f);
        // The swing turns the pointer clockwise seen from above: from ahead (+x) towards -z.
        EXPECT_NEAR(-std::atan2(v.z, v.x) * 57.29578f, c.ang, 0.5f);
    }
    // A dead target is never aimed.
    indicator_ride r;
    r.hold("jump_aiming");
    r.add_target({8, 1, 0}).life.count = 0;
    r.BA->lateUpdate();
    eng::Time::setTimeScale(0);
    r.BA->ang = 0;
    r.BA->_jump_aiming();
    EXPECT_EQ(r.hero->gun_aimed.get(), nullptr);
}

TEST(AimIndicator, WhileTimeStandsStillTheSwingAndThePhaseHoldAndThePointerPulses) {
    indicator_ride r;
    r.hold("gun_aiming");
    r.add_target({8, 1, 2});
    for (int i = 0; i < 20; ++i) r.BA->lateUpdate();
    ASSERT_GT(r.BA->phase, 0);
    const float ang = r.BA->ang, clock = r.BA->angle_time, phase = r.BA->phase;
    eng::Time::setTimeScale(0);
    for (int i = 0; i < 30; ++i) r.step();
    r.BA->lateUpdate();
    EXPECT_EQ(r.BA->ang, ang);
    EXPECT_EQ(r.BA->angle_time, clock);
    EXPECT_EQ(r.BA->phase, phase);
    EXPECT_NEAR(r.BA->sc, 1.11f + 0.1f * std::sin(5 * eng::Time::unscaledTime()), 1e-5f);
}

TEST(AimIndicator, TheBombIsAimedAlongThePointerAndBurstsInTheHandAtTheTimeOut) {
    indicator_ride r;
    r.hold("bomb_aiming");
    r.add_target({8, 1, 0});
    // The bomb the aim point put in the hero's hand.
    eng::GameObject* go = r.g->POOL->get("bomb");
    ASSERT_NE(go, nullptr);
    bomb* b = go->getComponent<bomb>();
    go->transform()->setParent(r.hero->rh_item.get(), false);
    go->setActive(true);
    r.hero->BOMB = b;
    property* bombs = r.hero->PROPS->GET_ID("bombs");
    ASSERT_NE(bombs, nullptr);
    properties::SET_COUNT(bombs, 2);
    r.B->ignor_crash = true;
    r.BA->lateUpdate();
    eng::Time::setTimeScale(0);
    for (float ang : {0.0f, 9.5f, 10.0f, -12.0f}) {
        SCOPED_TRACE(ang);
        r.BA->ang = ang;
        r.BA->_bomb_aiming();
        EXPECT_NEAR(-std::atan2(b->VEL.z, b->VEL.x) * 57.29578f, ang, 0.5f);
        EXPECT_EQ(b->use_corrector, std::abs(ang) < 10) << "it homes in only when thrown close to the target";
    }
    eng::Time::setTimeScale(0.1f);
    const float life = r.hero->OBJ->life_prop_ID->count;
    r.BA->phase = 0.9999f;
    r.BA->_bomb_aiming();
    EXPECT_EQ(r.BA->phase, 1) << r.BA->sc;
    EXPECT_FALSE(r.B->ignor_crash) << "the hero is no longer shielded";
    EXPECT_LT(r.hero->OBJ->life_prop_ID->count, life) << "the burst hurts him: his hit cool-down was ended first";
    EXPECT_FALSE(go->activeSelf()) << "the bomb burst";
    EXPECT_EQ(go->transform()->parent(), nullptr);
    EXPECT_EQ(r.hero->BOMB.get(), nullptr);
    EXPECT_EQ(bombs->count, 1);
    EXPECT_EQ(r.ap->end_aim_timer, 0.49f);
}

TEST(AimIndicator, ACaptureJumpTimeOutCostsHalfALifeAndKnocksTheHeroOff) {
    indicator_ride r;
    r.hold("jump_aiming");
    r.add_target({8, 1, 0});
    r.PL->combat_wait_list.emplace_back(r.hero->gameObject());
    r.B->ignor_crash = true;
    const float life = r.hero->OBJ->life_prop_ID->count;
    r.BA->lateUpdate();
    r.BA->phase = 0.9999f;
    r.BA->lateUpdate();
    EXPECT_EQ(r.BA->phase, 1);
    EXPECT_NEAR(r.hero->OBJ->life_prop_ID->count, life - 0.5f, 1e-5f);
    EXPECT_FALSE(r.B->bike_RB->isKinematic()) << "the bike crashed";
    EXPECT_EQ(r.hero->try2capture.get(), nullptr);
    EXPECT_EQ(r.ap->end_aim_timer, 0.99f);
    EXPECT_TRUE(r.PL->combat_wait_list.empty());
    // The next frames do nothing more: the bike is no longer ridden.
    r.BA->lateUpdate();
    EXPECT_NEAR(r.hero->OBJ->life_prop_ID->count, life - 0.5f, 1e-5f);
}

TEST(AimIndicator, TheManualsMessageStopsTimeOnceATargetIsAimedUntilAPressAfterTwoSeconds) {
    struct row {
        const char* what;
        const char* kind;
        const char* preset;  // the message shown once the aiming is entered, or none
        bool altfire;
        bool freezes;
    };
    for (const row& c : {row{"capture jump, the manual's message up", "jump_aiming", "mnl_aim_point_trigged", false, true},
                         row{"capture jump, no message", "jump_aiming", nullptr, false, false},
                         row{"capture jump, another message up", "jump_aiming", "not_enough_money", false, false},
                         row{"gun, the manual's message up", "gun_aiming", "mnl_aim_point_trigged", false, false},
                         row{"bomb, the manual's message up: nobody is aimed", "bomb_aiming", "mnl_aim_point_trigged", false, false},
                         row{"bomb under the alternative fire, the manual's message up", "bomb_aiming", "mnl_aim_point_trigged", true,
                             true}}) {
        SCOPED_TRACE(c.what);
        aim_ride r;
        r.g->DBG->altfire = c.altfire;
        aim_point* ap = r.enter(c.kind);
        ASSERT_EQ(r.hero->aimpoint.get(), ap);
        ASSERT_FLOAT_EQ(eng::Time::timeScale(), 0.1f) << "the slow motion is built up";
        bomb_aiming* BA = ap->BOMB_AIMING.get();
        message* M = r.g->MESSAGE.get();
        if (c.preset) {
            M->show(c.preset);
            ASSERT_TRUE(M->GO->activeSelf());
        }
        // Over a second and a half of real time the swing passes the first target once.
        bool aimed = false;
        int frames = 0;
        for (; frames < 100 && eng::Time::timeScale() != 0; ++frames) {
            r.step();
            aimed = aimed || r.hero->gun_aimed;
        }
        const bool frozen = eng::Time::timeScale() == 0;
        EXPECT_EQ(frozen, c.freezes) << "after " << frames << " frames";
        if (std::string(c.kind) != "bomb_aiming") { EXPECT_TRUE(aimed) << "the target came under the pointer"; }
        if (!frozen || !c.freezes) continue;
        if (c.altfire) EXPECT_LT(std::abs(std::sin(2 * BA->angle_time)), 0.1f) << "stopped with the swing in the middle";
        else EXPECT_NE(r.hero->gun_aimed.get(), nullptr) << "stopped on the aimed target";

        // Time stands still: the swing, the phase and the slow motion hold. A press within the
        // message's first 2 s neither lets time run nor acts.
        ASSERT_LT(M->showen_timer, 2);
        const float ang = BA->ang, clock = BA->angle_time, phase = BA->phase, start = ap->start_aim_timer;
        r.press(1);
        r.step(5);  // the press is over
        EXPECT_EQ(eng::Time::timeScale(), 0);
        EXPECT_TRUE(M->GO->activeSelf());
        EXPECT_EQ(ap->end_aim_timer, 0) << "the press did not act";
        for (int i = 0; i < 150 && M->showen_timer <= 2; ++i) r.step();
        EXPECT_EQ(eng::Time::timeScale(), 0);
        EXPECT_EQ(BA->ang, ang);
        EXPECT_EQ(BA->angle_time, clock);
        EXPECT_EQ(BA->phase, phase);
        EXPECT_EQ(ap->start_aim_timer, start);
        EXPECT_GT(BA->sc, 1) << "the pointer pulses";

        // After 2 s a press lets time run at a tenth again and closes the message; the same press
        // then acts in its frame, and time does not stop again.
        r.PL->player_btn(1);
        EXPECT_FALSE(r.PL->msg_aim_manual(true));
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
        EXPECT_FALSE(M->GO->activeSelf());
        r.step();
        EXPECT_GT(ap->end_aim_timer, 0) << "the press acted";
        for (int i = 0; i < 30; ++i) {
            r.step();
            EXPECT_GT(eng::Time::timeScale(), 0);
        }
    }
}
