// A crash and what follows it: the ragdoll's layers and settling, the run-over bounce, the death
// timer and its screen groups, the back-to-bike offer and its button, the hit-stop.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/Animation.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/G.h"
#include "game/core/audio.h"
#include "game/core/audio_source_controller.h"
#include "engine/audio/AudioSource.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/screens/nui_back_to_bike_ads.h"
#include "game/tasks/task.h"
#include "game/tasks/task_controller.h"
#include "game/ui/nui.h"
#include "game/world/item_box.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;

namespace {

// A ride under way, the HUD group current.
struct crash_ride : ride_world {
    crash_ride() {
        press(1);
        step(30);
        ui = g->NUI.get();
        ui->show_group("game");
        // The knock-off draws its spin: the same throw whatever the start-up drew before it.
        eng::Random::seed(1);
    }
    nui* ui = nullptr;
};

}  // namespace

TEST(Ragdoll, TakesTheRiderOverOnLayerElevenThenTenAndSettlesOnTheRoad) {
    crash_ride r;
    bikerRB* rb = r.hero->RBS.get();
    ASSERT_TRUE(rb && rb->GO);
    EXPECT_FLOAT_EQ(rb->death_timer, 5) << "off: held at 5";
    r.hero->KILL();
    const eng::Vec3 bike_v = r.B->OBJ->veloc;  // after the bike's own crash changed it
    EXPECT_TRUE(rb->GO->activeSelf());
    EXPECT_EQ(rb->GO->layer(), 11);
    EXPECT_FLOAT_EQ(rb->death_timer, 0);
    EXPECT_EQ(r.hero->transform()->parent(), rb->TR.get()) << "the rider hangs under the ragdoll";
    EXPECT_NEAR(rb->RB->velocity().x, bike_v.x, 1e-3f) << "it flies on with the bike";
    // A second knock-off while the first runs changes nothing.
    const float y0 = rb->TR->position().y;
    r.hero->KILL();
    EXPECT_FLOAT_EQ(rb->death_timer, 0);

    int switch_frame = -1, switches = 0, layer = 11;
    for (int i = 1; i <= 30; ++i) {
        r.step();
        if (rb->GO->layer() != layer) {
            layer = rb->GO->layer();
            ++switches;
            if (switch_frame < 0) switch_frame = i;
        }
    }
    // 0.25 s of game time at 1/60 s a frame: 15 frames, one more when the sum rounds just short.
    EXPECT_GE(switch_frame, 15);
    EXPECT_LE(switch_frame, 16);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(rb->GO->layer(), 10);
    EXPECT_NEAR(rb->death_timer, 0.5f, 1e-3f);

    // It falls, rolls out and finally lies flat, the rider left lying where it settled.
    bool fell = false;
    r.B->gameObject()->setActive(false);  // the wreck out of the ragdoll's way
    for (int i = 0; i < 60 * 20 && rb->GO->activeSelf(); ++i) {
        r.step();
        fell = fell || rb->TR->position().y < y0 - 0.1f;
    }
    EXPECT_TRUE(fell);
    EXPECT_FALSE(rb->GO->activeSelf()) << "settled within 20 s";
    EXPECT_EQ(r.hero->transform()->parent(), nullptr);
    EXPECT_FLOAT_EQ(rb->death_timer, 5) << "hidden: held at 5";
}

TEST(Ragdoll, ARiderWithoutABikeFliesWithThirtyTimesHisOwnVelocity) {
    crash_ride r;
    r.hero->assign_bike(nullptr);
    r.hero->OBJ->veloc = {0.4f, 0, 0};
    r.hero->KILL();
    EXPECT_NEAR(r.hero->RBS->RB->velocity().x, 12, 1e-3f);
}

TEST(Ragdoll, ACarriedBoxStaysWithALivingRiderAndFallsFromADeadOne) {
    crash_ride r;
    eng::GameObject* box_go = r.world.createObject("box");
    item_box* box = box_go->addComponent<item_box>();
    box_go->transform()->setParent(r.hero->transform(), true);
    r.hero->item = box;
    r.hero->KILL();
    EXPECT_EQ(r.hero->item.get(), box) << "life left: he keeps it";
    r.PL->btn_back_to_bike();
    r.hero->OBJ->life_prop_ID->count = 0;
    r.hero->KILL();
    EXPECT_EQ(r.hero->item.get(), nullptr);
    EXPECT_EQ(box->condition, item_box::_condition::falling);
    EXPECT_EQ(box_go->transform()->parent(), nullptr);
    EXPECT_TRUE(box_go->activeSelf()) << "an ordinary box falls on; only an explosive one disappears";
}

TEST(Ragdoll, ARidingBikeBouncesOffALyingRiderUnlessItClimbs) {
    crash_ride r;
    r.hero->KILL();
    r.step(1);
    ASSERT_FALSE(r.B->bike_RB->isKinematic());
    // An enemy-free check: a second riding bike of the scene is put on the lying hero.
    eng::GameObject* copy = r.world.instantiate(r.content.findTemplate("biker_nomad"));
    biker* other = copy->getComponent<biker>();
    other->BIKE_prefab = r.content.findTemplate("bike_dune");
    r.step();
    bike* E = other->BIKE.get();
    ASSERT_TRUE(E && E->bike_RB->isKinematic());
    auto put_on_hero = [&](float vy) {
        if (!E->bike_RB->isKinematic()) E->restart();  // riding, whatever it met meanwhile
        E->transform()->setPosition(r.hero->transform()->position() + eng::Vec3{0.3f, 0, 0});
        E->OBJ->veloc.y = vy;
    };
    put_on_hero(0);
    r.hero->update();
    EXPECT_FLOAT_EQ(E->OBJ->veloc.y, 0) << "no bounce in the first 0.25 s";
    for (int i = 0; i < 60 * 20 && r.hero->RBS->GO->activeSelf(); ++i) r.step();
    ASSERT_FALSE(r.hero->RBS->GO->activeSelf()) << "he lies on the road";
    r.step(30);  // the clips' fades run out
    ASSERT_FALSE(r.hero->ANIM && r.hero->ANIM->isPlaying("falling"));
    put_on_hero(3);
    r.hero->update();
    EXPECT_FLOAT_EQ(E->OBJ->veloc.y, 3) << "climbing at 3 passes over";
    // The bounce also plays the bike's own jump sound.
    auto hops = [&] {
        int n = 0;
        for (const auto& c : r.g->AUDIO->AScontrollers) {
            eng::AudioSource* as = c->AS.get();
            n += as && as->isPlaying() && as->clip && as->clip->name == "bike_hop";
        }
        return n;
    };
    const int hops_before = hops();
    put_on_hero(2.9f);
    r.hero->update();
    EXPECT_FLOAT_EQ(E->OBJ->veloc.y, 7);
    EXPECT_EQ(hops(), hops_before + 1);
}

TEST(DeathTimer, HidesTheHudAtOnceThenOffersTheWayBackWhoseButtonSeatsTheHero) {
    crash_ride r;
    r.hero->KILL();
    EXPECT_FLOAT_EQ(r.PL->gg_dead_timer, 0.5f);
    r.step();
    EXPECT_EQ(r.ui->cur_group, "") << "the HUD is hidden while the timer runs";
    r.step(10);
    r.PL->start_checking_hero_dead();
    EXPECT_LT(r.PL->gg_dead_timer, 0.5f - 0.1f) << "a running timer is not restarted";
    r.step(20);
    EXPECT_EQ(r.ui->cur_group, "back_to_bike");
    EXPECT_FALSE(r.B->bike_RB->isKinematic()) << "the offer waits for the player";
    r.step(60);
    EXPECT_EQ(r.ui->cur_group, "back_to_bike");

    // The offer's button is bound to the way back in the scene.
    eng::GameObject* btn = r.world.find("ui/groups/back_to_bike/btn_back_to_bike");
    ASSERT_NE(btn, nullptr);
    ASSERT_TRUE(btn->activeInHierarchy());
    btn->getComponent<eng::Button>()->onClick.invoke();
    EXPECT_TRUE(r.B->bike_RB->isKinematic());
    EXPECT_TRUE(r.B->start_ride);
    EXPECT_EQ(r.ui->cur_group, "game");
    EXPECT_EQ(r.hero->transform()->parent(), r.B->biker_root.get());
    EXPECT_FALSE(r.hero->RBS->GO->activeSelf());
    EXPECT_GT(r.hero->OBJ->culldown, 0.5f);
    EXPECT_FALSE(r.hero->OBJ->less_life_culldown);
}

TEST(DeathTimer, StandsStillOnTheFinishScreenAndOffersTheAdvertWithoutLife) {
    crash_ride r;
    r.hero->KILL();
    r.ui->show_group("fin_roadtrip");
    r.step(60);
    EXPECT_FLOAT_EQ(r.PL->gg_dead_timer, 0.5f);
    EXPECT_EQ(r.ui->cur_group, "fin_roadtrip") << "the finish screen is not hidden";
    r.ui->show_group("pause");
    r.hero->OBJ->life_prop_ID->count = 0;
    r.step(31);
    EXPECT_EQ(r.ui->cur_group, "back_to_bike_ads");
    // The offer's extra life takes the same way back.
    auto* offer = r.world.find("ui/groups/back_to_bike_ads/screen")->getComponent<nui_back_to_bike_ads>();
    ASSERT_TRUE(offer && offer->isActiveAndEnabled()) << "the offer without life has its way back too";
    offer->get_extralife();
    EXPECT_GT(r.hero->OBJ->life_prop_ID->count, 0) << "a dead hero is filled up first";
}

TEST(DeathTimer, AutoplayGoesStraightBackUntilTheExtraLifeIsUsed) {
    crash_ride r;
    r.g->DBG->autoplay = true;
    r.hero->KILL();
    r.step(31);
    EXPECT_TRUE(r.B->bike_RB->isKinematic());
    EXPECT_EQ(r.ui->cur_group, "game");
    EXPECT_FALSE(r.PL->extralife_used) << "this path does not spend the extra life";
    r.PL->extralife_used = true;
    r.hero->KILL();
    r.step(31);
    EXPECT_FALSE(r.B->bike_RB->isKinematic());
    EXPECT_EQ(r.ui->cur_group, "back_to_bike");
}

TEST(BackToBike, ClearsTheSixObstaclesNearTheHeroAndStartsStrictTasksAtTen) {
    crash_ride r;
    // Seated once, so that the second way back starts from a known place.
    r.hero->KILL();
    r.step(1);
    r.PL->btn_back_to_bike();
    pool_controller* pool = r.g->POOL.get();
    const float x = r.hero->transform()->position().x;
    pool_controller::_pool ring;
    auto put = [&](const char* name, float at) {
        eng::GameObject* o = r.world.createObject(name);
        o->transform()->setPosition({at, 0, 0});
        ring.GOS.push_back(o);
        return o;
    };
    // Positions near both ends, inside and beyond (the re-seat itself moves the hero by a few
    // centimetres), and names in and out of the list.
    eng::GameObject* cone_back_end = put("rb_cone", x - 9.6f);
    eng::GameObject* sign_front_end = put("rb_sign", x + 4.6f);
    eng::GameObject* separator = put("tunnel_separator", x);
    eng::GameObject* cone_too_far_back = put("rb_cone", x - 10.6f);
    eng::GameObject* stop_too_far_ahead = put("rb_stop", x + 5.6f);
    eng::GameObject* other_hazard = put("rb_barrier", x);
    ring.name = "test";
    pool->pool.push_back(ring);
    r.g->TASK->active_task = std::make_unique<task>();
    r.g->TASK->active_task->strict_start_end = true;
    r.PL->btn_back_to_bike();
    ASSERT_NEAR(r.hero->transform()->position().x, x, 0.3f);
    EXPECT_FALSE(cone_back_end->activeSelf());
    EXPECT_FALSE(sign_front_end->activeSelf());
    EXPECT_FALSE(separator->activeSelf());
    EXPECT_TRUE(cone_too_far_back->activeSelf());
    EXPECT_TRUE(stop_too_far_ahead->activeSelf());
    EXPECT_TRUE(other_hazard->activeSelf());
    EXPECT_FLOAT_EQ(r.B->OBJ->veloc.x, 10);
}

TEST(HitStop, APreDelayThenAFreezeOfACoolDownOverThreeAndTimeBackToOne) {
    crash_ride r;
    r.PL->set_hit_culldown(0.7f, 0.11f, 1);
    int pre_frames = 0, frozen_frames = 0;
    while (r.PL->nitro_hit_pre_culldown > 0 && pre_frames < 100) {
        r.step();
        ++pre_frames;
        if (r.PL->nitro_hit_pre_culldown > 0) { EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1); }
    }
    EXPECT_EQ(pre_frames, 3) << "0.11 / 3 s at 1/60 s a frame";
    EXPECT_FLOAT_EQ(r.PL->nitro_hit_culldown, 0.7f) << "nothing else during the pre-delay";
    while (r.PL->nitro_hit_culldown > 0 && frozen_frames < 100) {
        r.step();
        ++frozen_frames;
        if (r.PL->nitro_hit_culldown > 0) { EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0); }
    }
    EXPECT_NEAR(frozen_frames, 14, 1) << "0.7 / 3 s";
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

TEST(HitStop, TwoRequestsKeepTheLargerDelaysAndTheLastSlowOrFrozenChoice) {
    crash_ride r;
    r.PL->set_hit_culldown(0.7f, 0.11f, 1);
    r.PL->set_hit_culldown(0.4f, 0.0f, 0.3f, 0.1f);
    EXPECT_FLOAT_EQ(r.PL->nitro_hit_pre_culldown, 0.11f);
    EXPECT_FLOAT_EQ(r.PL->nitro_hit_culldown, 0.7f);
    EXPECT_FLOAT_EQ(r.PL->nitro_hit_culldown_shake_force, 1) << "the shake goes with the larger cool-down";
    EXPECT_FLOAT_EQ(r.PL->nitro_hit_time_scale, 0.1f);
    r.PL->nitro_hit_pre_culldown = 0;
    r.step();
    // Slow motion follows the authored curve at the remaining cool-down, which runs out at 1.75/s.
    EXPECT_NEAR(r.PL->nitro_hit_culldown, 0.7f - 1.75f / 60, 1e-5f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), r.PL->nitro_hit_time_curve.evaluate(r.PL->nitro_hit_culldown));
    EXPECT_GT(eng::Time::timeScale(), 0);
}

// The world moves back under a knocked-off hero too: his ragdoll is a body the physics moves, so
// it is teleported with the rest, and the road is moved back once, not again every frame.
TEST(Ragdoll, TheWorldMovesBackOnceUnderAHeroLyingPastTheLimit) {
    crash_ride r;
    r.hero->KILL();
    bikerRB* rb = r.hero->RBS.get();
    ASSERT_TRUE(rb && rb->RB);
    r.step(2);
    rb->RB->setPosition(rb->RB->position() + eng::Vec3{120, 0, 0});
    r.step(1);
    const float first_x = r.BLD->spline_points.front().x;
    EXPECT_LT(rb->TR->position().x, 100.0f) << "the ragdoll came back with the world";
    r.step(30);
    // Building on may trim the front of the centre line; a second move back would send it far back.
    EXPECT_GE(r.BLD->spline_points.front().x, first_x - 1.0f) << "no second move while he lies there";
    EXPECT_LT(r.hero->transform()->position().x, 100.0f);
}

// Throws that leave the road's own collision (beside it, or on past its end) come down on the
// floor under the ride: the rider settles there and the wreck rests there; nothing falls away.
TEST(Ragdoll, ThrowsOffTheRoadLandOnTheFloorUnderTheRideAndSettle) {
    struct throw_case {
        const char* what;
        eng::Vec3 rider;  // the ragdoll's velocity just after the knock-off
        eng::Vec3 wreck;  // the crashed bike's
    };
    const throw_case cases[] = {  // before the floor, each of these fell away for good
        {"far to the left", {8, 4, 25}, {5, 2, -20}},
        {"far to the right", {8, 4, -25}, {5, 2, 20}},
        {"high and long ahead", {45, 14, 6}, {35, 10, -4}},
        {"back and aside", {-15, 6, 18}, {-10, 4, 18}},
    };
    for (const throw_case& c : cases) {
        SCOPED_TRACE(c.what);
        crash_ride r;
        const float road_y = r.centre_at_bike().y;
        r.hero->KILL();
        bikerRB* rb = r.hero->RBS.get();
        ASSERT_TRUE(rb && rb->RB);
        rb->RB->setVelocity(c.rider);
        r.step(1);
        ASSERT_FALSE(r.B->bike_RB->isKinematic());
        r.B->bike_RB->setVelocity(c.wreck);
        float lowest_rider = rb->TR->position().y, lowest_wreck = r.B->transform()->position().y;
        bool off_road = false;
        for (int i = 0; i < 60 * 20 && rb->GO->activeSelf(); ++i) {
            r.step();
            const eng::Vec3 p = rb->TR->position();
            off_road = off_road || std::fabs(p.z - r.g->line_pos(p.x).z) > 12;
            lowest_rider = std::min(lowest_rider, p.y);
            lowest_wreck = std::min(lowest_wreck, r.B->transform()->position().y);
        }
        r.step(120);
        lowest_wreck = std::min(lowest_wreck, r.B->transform()->position().y);
        EXPECT_TRUE(off_road || c.rider.x > 40) << "the throw left the road's width";
        // Lying still counts too: a body that stops on its end is not turned flat (its lying
        // direction is undefined), but it no longer moves.
        EXPECT_TRUE(!rb->GO->activeSelf() || rb->RB->velocity().length() < 0.5f) << "the rider came to rest within 20 s";
        EXPECT_GT(lowest_rider, road_y - 1.5f);
        EXPECT_GT(lowest_wreck, road_y - 1.5f);
        EXPECT_LT(std::fabs(r.hero->transform()->position().z), 150.0f);
    }
}
