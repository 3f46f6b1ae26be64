// The passenger seat: seated at once or blended in over a second with its one sound and flash,
// invulnerable while seated, leaning, aiming and cheering with the driver.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/property.h"
#include "game/enemies/aim_point.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/tasks/task_combat.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui.h"
#include "game/world/obj.h"
#include "tests/game/player/ride_world.h"

using eng::Vec3;
using ride_testing::ride_world;

namespace {

// The ride with a rider standing beside the hero, ready to be seated behind him.
struct passenger_ride : ride_world {
    // The ride is already under way when the rider is copied, so bike_pos() gives the place after
    // those 20 steps. The two steps after placing him let the new object run before a test seats
    // him, and the fixed seed makes the random choices repeat from run to run.
    passenger_ride() {
        press(1);
        step(20);
        eng::GameObject* copy = world.instantiate(content.findTemplate("biker_ghost"));
        copy->transform()->setPosition(bike_pos() + Vec3{0, 2, 1});
        P = copy->getComponent<biker>();
        step(2);
        eng::Random::seed(1);
    }
    // The seat is derived from the hero as driver and compared with the passenger's local
    // position, so the two agree only while both have the same parent.
    Vec3 seat(float phase) const { return biker::passenger_seat(hero, phase); }
    // Starts of the sound "change_dress" seen on the pooled sources over `frames` frames.
    int change_dress_starts(int frames) {
        // Each source keeps its last playback time, or -1 while it is not playing this clip. A
        // start is counted when the clip appears or its time runs backwards: readings of -1, 0.02,
        // 0.04, 0.01 give two starts. Since every entry begins at -1, a sound set off just before
        // the call is counted too.
        audio* au = g->AUDIO.get();
        std::vector<double> last(au->AScontrollers.size(), -1);
        int starts = 0;
        for (int f = 0; f < frames; ++f) {
            step();
            // The last times are matched to sources by index and sized once before the loop, so
            // the pool must keep its size and order throughout the call.
            for (size_t i = 0; i < au->AScontrollers.size(); ++i) {
                eng::AudioSource* as = au->AScontrollers[i]->AS.get();
                const bool mine = as && as->isPlaying() && as->clip && as->clip->name == "sfx_change_dress";
                const double t = mine ? as->time() : -1;
                if (mine && (last[i] < 0 || t < last[i])) ++starts;
                last[i] = t;
            }
        }
        return starts;
    }
    biker* P = nullptr;
};

}  // namespace

TEST(PassengerSeat, TheSeatStartsHighAboveTheDriverAndReachesItsHeightAtAThirdOfTheBlend) {
    passenger_ride r;
    const Vec3 d = r.hero->transform()->localPosition();
    struct row {
        float phase, height;
    };
    // The first three rows lie on a straight fall of 5 per unit of phase: 1.85 - 5 * 0.2 = 0.85
    // and 1.85 - 5 * 0.35 = 0.1. From there on the height must stay level, while the offset behind
    // the driver is the same at every phase.
    for (const row& w : {row{0, 1.85f}, row{0.2f, 0.85f}, row{0.35f, 0.1f}, row{0.6f, 0.1f}, row{1, 0.1f}}) {
        const Vec3 s = r.seat(w.phase);
        EXPECT_NEAR(s.y - d.y, w.height, 1e-5f) << "phase " << w.phase;
        EXPECT_NEAR(s.x - d.x, -0.25f, 1e-6f);
        EXPECT_NEAR(s.z - d.z, 0, 1e-6f);
    }
}

TEST(PassengerSeat, AnAnimatedSeatingBlendsInOverASecondWithOneChangeDressAndTheFlash) {
    passenger_ride r;
    eng::GameObject* flash = r.world.find("ui/groups/se_take_coin/glow");
    ASSERT_TRUE(flash);
    ASSERT_FALSE(flash->activeSelf());
    r.P->to_backbike(false, r.B);
    EXPECT_EQ(r.P->BACKBIKE.get(), r.B);
    EXPECT_EQ(r.B->BACKBIKER.get(), r.P);
    EXPECT_EQ(r.P->BACKBIKE_phase, 0);
    EXPECT_EQ(r.P->transform()->parent(), r.hero->transform()->parent()) << "parented where the driver is";
    EXPECT_TRUE(flash->activeSelf()) << "the flash overlay is shown anew";
    // Counting also steps the world: 70 frames are about 1.17 s, enough to finish the one-second
    // blend, and the checks below rely on that.
    EXPECT_EQ(r.change_dress_starts(70), 1);
    EXPECT_FLOAT_EQ(r.P->BACKBIKE_phase, 1);
    const Vec3 l = r.P->transform()->localPosition();
    const Vec3 s = r.seat(1);
    EXPECT_NEAR((l - s).length(), 0, 1e-4f) << "seated 0.25 behind and 0.1 above the driver";
    // A dot product above 0.9999 means the two rotations differ by less than about 1.6 degrees.
    EXPECT_GT(eng::Quat::dot(r.P->transform()->rotation(), r.hero->transform()->rotation()), 0.9999f);
    EXPECT_TRUE(r.P->ANIM->isPlaying("siting_passenger"));

    // Seated at once: no sound, no flash.
    passenger_ride q;
    // A fresh ride is needed here, because in the first one the flash is already shown and the
    // rider already seated.
    q.P->to_backbike(true, q.B);
    EXPECT_EQ(q.P->BACKBIKE_phase, 1);
    EXPECT_NEAR((q.P->transform()->localPosition() - q.seat(1)).length(), 0, 1e-5f);
    EXPECT_FALSE(q.world.find("ui/groups/se_take_coin/glow")->activeSelf());
    EXPECT_EQ(q.change_dress_starts(30), 0);
}

TEST(PassengerSeat, OnACrashedBikeTheBlendPausesAndTheClipsStayButHeStaysInvulnerable) {
    passenger_ride r;
    r.P->to_backbike(false, r.B);
    // Eighteen frames are 0.3 s, which leaves the blend part way, so a pause can be told from a
    // finished blend.
    r.step(18);
    const float phase = r.P->BACKBIKE_phase;
    ASSERT_GT(phase, 0.25f);
    ASSERT_LT(phase, 0.5f);
    r.B->bike_RB->setKinematic(false);  // crashed, without knocking anyone off
    // A clip other than the seated one is set playing, so that any clip choice made during the
    // crash would show.
    r.P->ANIM->play("jump_passenger");
    // Cleared first, so a value above zero after the steps must have been set again during them.
    r.P->OBJ->culldown = 0;
    r.step(20);
    EXPECT_EQ(r.P->BACKBIKE_phase, phase);
    EXPECT_TRUE(r.P->ANIM->isPlaying("jump_passenger"));
    EXPECT_FALSE(r.P->ANIM->isPlaying("siting_passenger"));
    EXPECT_GT(r.P->OBJ->culldown, 0);
    const float life = r.P->OBJ->life_prop_ID->count;
    r.P->OBJ->change_life(-1, "test");
    EXPECT_EQ(r.P->OBJ->life_prop_ID->count, life) << "damage does not apply";
}

TEST(PassengerSeat, TheSeatedPassengerLeansWithTheDriverAimsWithTheHeroAndLeavesTheCheeringAlone) {
    passenger_ride r;
    r.P->to_backbike(true, r.B);
    r.step(10);
    // The driver rides posed by "siting": the passenger's lean follows its normalised time.
    ASSERT_TRUE(r.hero->ANIM->isPlaying("siting"));
    // The time is moved far along the clip, so a passenger running on his own clock would not
    // match it by chance.
    r.hero->ANIM->state("siting")->setNormalizedTime(0.8f);
    r.step();
    EXPECT_TRUE(r.P->ANIM->isPlaying("siting_passenger"));
    EXPECT_NEAR(r.P->ANIM->state("siting_passenger")->normalizedTime(), r.hero->ANIM->state("siting")->normalizedTime(), 0.05f);
    // The hero aims.
    eng::GameObject* ap = r.world.createObject("jump_aiming");
    aim_point* aim = ap->addComponent<aim_point>();
    aim->setEnabled(false);  // the point itself stays still: only the hero's holding it matters here
    r.hero->aimpoint = aim;
    // Both clips are checked below, since the new one playing does not by itself prove that the
    // old one has stopped.
    r.step(30);
    EXPECT_TRUE(r.P->ANIM->isPlaying("aiming_passenger"));
    EXPECT_FALSE(r.P->ANIM->isPlaying("siting_passenger"));
    r.hero->aimpoint = nullptr;
    // The finish screen's cheering is left alone.
    r.P->ANIM->play("glad_passenger");
    r.hero->ANIM->play("siting");
    r.step(5);
    // Clips also stay as they are on a crashed bike, so this makes sure the cheering is kept on a
    // bike that is still ridden.
    ASSERT_TRUE(r.B->bike_RB->isKinematic());
    EXPECT_TRUE(r.P->ANIM->isPlaying("glad_passenger"));
    EXPECT_FALSE(r.P->ANIM->isPlaying("siting_passenger"));
    // The cheering is not replaced by the seated clips, so it has to be ended by hand before the
    // jump can be tested.
    r.P->ANIM->play("siting_passenger");
    // The driver in the air.
    r.B->transform()->setPosition(r.bike_pos() + Vec3{0, 1.5f, 0});
    // The upward speed keeps the bike off the road during the next steps, and the driver's own
    // jump is asserted first because the passenger follows it.
    r.B->OBJ->veloc.y = 4;
    r.step(15);
    ASSERT_TRUE(r.hero->ANIM->isPlaying("jump"));
    EXPECT_TRUE(r.P->ANIM->isPlaying("jump_passenger"));
}

TEST(PassengerSeat, SeatingARiderTwiceInOneCombatListsHimOnceAndLeavesTheWaitList) {
    passenger_ride r;
    task_controller* tc = r.g->TASK.get();
    // The controller owns the task, so the plain pointer below is good only until the reset at the
    // end of the test.
    tc->active_task = std::make_unique<task_combat>();
    auto* combat = static_cast<task_combat*>(tc->active_task.get());
    player::add_once(r.PL->combat_wait_list, r.P->gameObject());
    r.P->to_backbike(false, r.B);
    EXPECT_TRUE(r.PL->combat_wait_list.empty());
    // The second seating takes the at-once path, so the single entry must hold across both ways of
    // seating. The list stores names, not objects.
    r.P->to_backbike(true, r.B);
    ASSERT_EQ(combat->saved_hosts.size(), 1u);
    EXPECT_EQ(combat->saved_hosts[0], r.P->gameObject()->name);
    tc->active_task.reset();
}

TEST(PassengerSeat, AfterACrashTheBikesRestartSeatsThePassengerAtOnce) {
    passenger_ride r;
    r.P->to_backbike(true, r.B);
    r.step(5);
    r.B->KILL();
    EXPECT_TRUE(r.P->RBS->GO->activeSelf()) << "the crash knocks the passenger off";
    r.step(30);
    r.PL->btn_back_to_bike();
    EXPECT_FALSE(r.P->RBS->GO->activeSelf());
    EXPECT_EQ(r.P->BACKBIKE.get(), r.B);
    // A phase of 1 straight after the button, with no step in between, shows that he is not
    // blended in again.
    EXPECT_EQ(r.P->BACKBIKE_phase, 1);
    EXPECT_EQ(r.P->transform()->parent(), r.hero->transform()->parent());
    EXPECT_NEAR((r.P->transform()->localPosition() - r.seat(1)).length(), 0, 1e-4f);
}

TEST(PassengerSeat, OnABikeWithoutADriverThePassengerKeepsHisPoseAndStaysInvulnerable) {
    passenger_ride r;
    // Hero and bike each refer to the other, so both sides are cleared to leave the bike without a
    // driver.
    r.hero->assign_bike(nullptr);
    r.B->BIKER = nullptr;
    const Vec3 where = r.P->transform()->position();
    r.P->to_backbike(false, r.B);
    EXPECT_EQ(r.P->transform()->parent(), r.B->biker_root.get());
    // The local position is taken after he is parented to the bike, because his world position may
    // change as the bike moves.
    const Vec3 on_bike = r.P->transform()->localPosition();
    EXPECT_NEAR((r.P->transform()->position() - where).length(), 0, 1e-4f) << "seated where he stood";
    r.P->ANIM->play("jump_passenger");
    r.step(30);
    // The seat is worked out from the driver, so the phase does not advance; with one, these 30
    // frames would bring it to about 0.5.
    EXPECT_EQ(r.P->BACKBIKE_phase, 0) << "no seat to blend into";
    EXPECT_TRUE(r.P->ANIM->isPlaying("jump_passenger"));
    EXPECT_GT(r.P->OBJ->culldown, 0);
    EXPECT_NEAR((r.P->transform()->localPosition() - on_bike).length(), 0, 1e-5f) << "he rides along in his place";
}
