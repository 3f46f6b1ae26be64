// The enemy biker: his entry beside the hero, the law that keeps him at a distance, his leaving
// ahead, the gun and bomb attacks with their break-off when the hero falls, the item drop, the
// re-seat after a knock-off, the clean-up of a dead rider and the developer's kill key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/core/property.h"
#include "game/enemies/bomb.h"
#include "game/enemies/ene_biker.h"
#include "game/enemies/gun_props.h"
#include "game/tasks/actions/enemy_entry_actions.h"
#include "game/player/bike.h"
#include "game/player/bike_nitro_fx.h"
#include "game/player/biker.h"
#include "game/player/bikerRB.h"
#include "game/player/player.h"
#include "game/ui/nui_ene_gun_aiming.h"
#include "game/ui/nui_game.h"
#include "game/world/item_box.h"
#include "game/world/obj.h"
#include "tests/game/tasks/combat_world.h"

using eng::Vec3;
using task_testing::combat_world;

namespace {

// The hero at speed on the empty road, with a combat running whose first action waits for good:
// the test drives the enemy by hand, and `after` starts once the enemy asks for the next action.
struct biker_ride : combat_world {
    // Taken from active() once the task has started, so the counters the tests set and read belong
    // to the combat that is really running.
    task_combat* C = nullptr;
    CA_test_wait* after = nullptr;

    // Both actions must be in the phase before start_task. The first one waits for good, so
    // after->starts stays 0 until an enemy's attack asks for the next action.
    biker_ride() {
        press(1);
        step(240);  // far enough along that the road reaches 20 behind him
        task_combat* fight = combat("fight");
        auto& P = phase(fight);
        add(P, make<CA_test_wait>("hold_on"));
        after = make<CA_test_wait>("after");
        add(P, after);
        TASK->start_task("fight");
        C = active();
        EXPECT_NE(C, nullptr);
    }
    // Takes the next copy of the look from the pool and runs one of his two entries. It returns a
    // value, so it can only use EXPECT; a missing copy comes back as null and the caller has to
    // assert on it.
    ene_biker* enter(bool front, int life = 3, const char* look = "ene_biker_raven") {
        eng::GameObject* go = g->POOL->get(look);
        EXPECT_NE(go, nullptr) << look;
        ene_biker* e = go ? go->getComponent<ene_biker>() : nullptr;
        EXPECT_NE(e, nullptr);
        if (!e) return nullptr;
        if (front) e->prepare_add_front(life);
        else e->prepare_add_back(life);
        return e;
    }
    static bike* bike_of(ene_biker* e) { return e->BIKER->BIKE.get(); }
    // Read afresh on each call, because the hero rides on with every step and an old value would
    // put the enemy at the wrong distance.
    float hero_x() const { return hero->transform()->position().x; }
    // Puts the enemy's bike (and the rider on it) `ahead` of the hero rider.
    void place(ene_biker* e, float ahead) {
        // Only x changes. Height, lane and speed stay as they were, so a test of the distance
        // rules doesn't disturb anything else.
        eng::Transform* T = bike_of(e)->transform();
        Vec3 p = T->position();
        p.x = hero_x() + ahead;
        T->setPosition(p);
    }
    // One frame of an attack, the enemy held `ahead` of the hero, then the frame itself.
    template <class Op> void attack_frame(ene_biker* e, float ahead, Op op) {
        // The order matters: the attack must see exactly `ahead`, and the step afterwards may move
        // both riders apart again. That is why the enemy is placed anew on every frame.
        place(e, ahead);
        op();
        step();
    }
    // Compares the plain pointers held in the references, so an emptied slot in the list never
    // matches a living enemy.
    bool listed(npc* n) const {
        return std::any_of(PL->npcs.begin(), PL->npcs.end(), [&](const eng::Ref<npc>& r) { return r.get() == n; });
    }
    void crash_hero() { B->KILL(); }
    void hero_back() {
        B->restart();
        B->start_ride = true;
    }
    bool hero_rides() const { return B->bike_RB->isKinematic(); }
    // The request shows in two ways: the flag is still set right after a direct call, and once the
    // combat has acted on it `after` has started instead. Testing both lets callers ask before or
    // after a step.
    bool moved_on() const { return after->starts > 0 || C->next_action_request; }
};

}  // namespace

TEST(EnemyBiker, EntryFromBehindKeepsTheHerosPaceAndAheadHeStandsWithLifeAndAutopilotSet) {
    for (bool front : {false, true}) {
        SCOPED_TRACE(front ? "ahead" : "behind");
        biker_ride r;
        // The hero's place and speed are read before the entry and no step follows, so the enemy's
        // start can be compared with them exactly.
        const Vec3 hero_bike = r.B->transform()->position();
        const float hero_vx = r.B->OBJ->veloc.x;
        ASSERT_GT(hero_vx, 5) << "the hero rides at speed";
        ene_biker* e = r.enter(front, 4);
        ASSERT_TRUE(e);
        bike* b = r.bike_of(e);
        ASSERT_TRUE(b);
        EXPECT_TRUE(e->gameObject()->activeInHierarchy());
        EXPECT_TRUE(b->gameObject()->activeInHierarchy());
        EXPECT_TRUE(r.listed(e));
        // With the hero's bike at x = 100, an entry ahead gives 100 + 55 + 0.5 = 155.5 and one
        // from behind 100 - 20 + 0.5 = 80.5.
        EXPECT_NEAR(b->transform()->position().x, hero_bike.x + (front ? 55.0f : -20.0f) + 0.5f, 0.01f);
        EXPECT_LE(std::fabs(b->transform()->position().z - r.g->line_pos(b->transform()->position().x).z), 3.0f);
        // From behind he must start with the hero's speed or he would drop back at once; ahead he
        // stands and lets the hero come up.
        EXPECT_EQ(b->OBJ->veloc, (front ? Vec3{} : Vec3{hero_vx, 0, 0}));
        EXPECT_EQ(e->OBJ->life_prop_ID->count, 4);
        EXPECT_EQ(e->OBJ->life_prop_ID->max_count, 4);
        EXPECT_TRUE(b->ignor_crash);
        EXPECT_TRUE(b->autopilot && b->simple_autopilot && b->start_ride);
        EXPECT_EQ(b->prop_speed, r.B->prop_speed);
        // The fighting distance varies from 7 to 8, so other tests place him relative to mid_dist
        // and not at a fixed number.
        EXPECT_GE(e->mid_dist, 7);
        EXPECT_LE(e->mid_dist, 8);
        EXPECT_EQ(e->BIKER->transform()->parent(), b->biker_root.get()) << "seated";
    }
}

TEST(EnemyBiker, EachPooledRiderEntersOnThePartsCopiedWhenThePoolWasFilled) {
    biker_ride r;
    // Counts what is held ready in the world. Each first entry must lower it, and a later entry of
    // the same copy must leave it alone.
    size_t held = r.world.readyCount();
    ASSERT_GT(held, 0u) << "the pool holds the enemy riders' bikes, guns and ragdolls";
    // Two copies of each look: the ring hands them out in turn, each entering for the first time.
    for (const char* look : {"ene_biker_raven", "ene_biker_dune", "ene_biker_raven", "ene_biker_dune"}) {
        SCOPED_TRACE(look);
        eng::GameObject* go = r.g->POOL->get(look);
        ASSERT_NE(go, nullptr);
        ene_biker* e = go->getComponent<ene_biker>();
        ASSERT_TRUE(e && e->BIKER);
        biker* R = e->BIKER.get();
        // An empty RBS is the sign that this rider has not been set up yet; after the entry the
        // same field must be filled.
        EXPECT_FALSE(R->RBS) << "not started before his entry";
        e->prepare_add_front(3);
        const size_t now = r.world.readyCount();
        EXPECT_LT(now, held) << "his entry took his held parts in";
        // Carried over to the next round, so each of the four entries has to lower the count by
        // itself and not merely stay below the first reading.
        held = now;
        bike* b = r.bike_of(e);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->gameObject()->world(), &r.world);
        EXPECT_EQ(b->BIKER.get(), R);
        ASSERT_TRUE(b->NITRO);
        EXPECT_EQ(b->NITRO->transform()->parent(), b->transform());
        ASSERT_TRUE(R->RBS && R->gun && R->gunS);
        EXPECT_FALSE(R->RBS->gameObject()->activeSelf());
        EXPECT_EQ(R->gun->world(), &r.world);
        EXPECT_FALSE(R->gun->activeSelf()) << "an enemy's gun shows only when he aims";
        EXPECT_TRUE(b->gameObject()->activeInHierarchy());
        EXPECT_EQ(e->OBJ->life_prop_ID->count, 3);
    }
    // Each copy's parts are taken once: a rider entering again rides what he has.
    r.step(60);
    // Both raven copies have been handed out by now, so this request gets one that has already
    // entered. The ready count must therefore not move.
    ene_biker* again = r.enter(false);
    ASSERT_TRUE(again);
    EXPECT_EQ(r.world.readyCount(), held);
    EXPECT_TRUE(r.bike_of(again) && r.bike_of(again)->NITRO);
    // Walks every ring whose name begins with ene_biker_ (rfind at position 0 is a prefix test)
    // and checks each copy, not just the one handed out last.
    for (const auto& ring : r.g->POOL->pool) {
        if (ring.name.rfind("ene_biker_", 0) != 0) continue;
        for (const auto& copy : ring.GOS) {
            EXPECT_TRUE(copy->getComponent<ene_biker>()->BIKER->BIKE->NITRO) << ring.name;
        }
    }
}

TEST(EnemyBiker, TheFollowLawSetsTheBikesTargetSpeedButtonsAndDirt) {
    biker_ride r;
    ene_biker* e = r.enter(false);
    ASSERT_TRUE(e);
    bike* b = r.bike_of(e);
    // The hero's pace differs from his target speed, so that the two readings tell apart.
    r.B->prop_speed_limit = 0;
    // With the multiplier at 1.5 the hero's actual pace and his target speed are two different
    // numbers, so a row that expects one fails if the law uses the other.
    r.B->speed_mul = 1.5f;
    const float actual = r.B->actual_prop_speed();
    const float target = r.B->prop_speed;
    ASSERT_TRUE(r.B->NITRO);
    struct Case {
        const char* what;
        float f_dist, ahead, nitro;
        float prop_speed;
        bool buttons, dirt;
    };
    // The expected speeds follow the hero's pace minus twice err: +5 gives -10, -5 gives +10, and
    // -5 times 7.5 gives +75. The size of the gap does not count here: 21 against 17.5 is only 3.5
    // off, yet err is the full 5.
    const Case cases[] = {
        {"holding, too far ahead: err +5", 17.5f, 21, 0, actual - 10, false, false},
        {"leaving: err -5 times 7.5, dirt", 100, 21, 0, actual + 75, false, true},
        {"fighting, behind the hero: both buttons", 8, -3, 0, actual, true, false},
        {"fighting, ahead but short: err -5", 8, 4, 0, actual + 10, false, false},
        {"fighting under the hero's nitro", 8, 4, 0.5f, target, false, false},
        {"behind under the hero's nitro: no buttons", 8, -3, 0.5f, target, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r.place(e, c.ahead);
        // One bike runs through all the rows, so what the law writes is put back first. The limit
        // starts at 3 because only a value other than 0 can show that follow_dist clears it.
        b->start_ride = true;
        b->btn_left = b->btn_right = 0;
        b->add_dirt = 0;
        b->prop_speed_limit = 3;
        r.B->NITRO->show_phase = c.nitro;
        e->follow_dist(c.f_dist);
        EXPECT_EQ(b->prop_speed_limit, 0);
        EXPECT_NEAR(b->prop_speed, c.prop_speed, 1e-3f);
        EXPECT_EQ(b->btn_left == 1 && b->btn_right == 1, c.buttons);
        EXPECT_EQ(b->add_dirt, c.dirt ? 0.25f : 0.0f);
    }
    // In a capture jump err is 0: he only matches the hero's pace.
    r.B->NITRO->show_phase = 0;
    r.place(e, 21);
    // Distance and position are those of the first row, which would give the pace minus 10. Only
    // the capture makes the difference.
    r.hero->try2capture = e->OBJ;
    e->follow_dist(17.5f);
    r.hero->try2capture = nullptr;
    EXPECT_NEAR(b->prop_speed, actual, 1e-3f);
}

TEST(EnemyBiker, LeftMoreThanSixBehindHeIsPutBackSixBehindInTheSameFrame) {
    biker_ride r;
    ene_biker* e = r.enter(false);
    ASSERT_TRUE(e);
    bike* b = r.bike_of(e);
    // There is no step between placing him and the call, so the correction must come from
    // follow_mid_dist itself: from 10 behind to 6 behind.
    r.place(e, -10);
    const Vec3 before = b->transform()->position();
    e->follow_mid_dist();
    EXPECT_NEAR(b->transform()->position().x, r.hero_x() - 6, 1e-3f);
    // Only x may be corrected. A change of height or lane would make him jump sideways or off the
    // road.
    EXPECT_EQ(b->transform()->position().y, before.y);
    EXPECT_EQ(b->transform()->position().z, before.z);
    r.place(e, -5);
    e->follow_mid_dist();
    EXPECT_NEAR(b->transform()->position().x, r.hero_x() - 5, 1e-3f) << "within 6 he is left alone";
}

TEST(EnemyBiker, FarBeyondHisDistanceHeStopsAndWithinItHisAutopilotRestarts) {
    biker_ride r;
    ene_biker* e = r.enter(true);
    ASSERT_TRUE(e);
    bike* b = r.bike_of(e);
    // The two placings lie on either side of 5 beyond his distance. With mid_dist at 7.4 he stops
    // at 12.9 and rides again at 11.9.
    r.place(e, e->mid_dist + 5.5f);
    e->follow_mid_dist();
    EXPECT_FALSE(b->start_ride);
    EXPECT_FALSE(b->autopilot);
    e->follow_mid_dist();
    EXPECT_FALSE(b->start_ride) << "still too far: he stays stopped";
    // A marker far outside the range of -2 to 2, so the later check proves that the restart wrote
    // a new offset.
    b->autopilot_z_offset = 99;
    r.place(e, e->mid_dist + 4.5f);
    e->follow_mid_dist();
    EXPECT_TRUE(b->start_ride);
    EXPECT_TRUE(b->autopilot && b->simple_autopilot);
    EXPECT_LE(std::fabs(b->autopilot_z_offset), 2) << "a new random lane offset";
}

TEST(EnemyBiker, LeavingAheadHeSwitchesHimselfOffBeyondFortyFiveWhileRiding) {
    biker_ride r;
    ene_biker* e = r.enter(true);
    ASSERT_TRUE(e);
    bike* b = r.bike_of(e);
    // 44 and 46 lie on either side of the limit of 45. Without a step between them the distances
    // are exact when remove_front reads them.
    r.place(e, 44);
    e->remove_front();
    EXPECT_TRUE(e->gameObject()->activeSelf());
    // The ordinary catching-up adds 10 to the hero's pace and the leaving row of the follow law
    // 75, so a margin of 70 tells the two apart.
    EXPECT_GT(b->prop_speed, r.B->actual_prop_speed() + 70) << "he pulls away";
    r.place(e, 46);
    e->remove_front();
    // Leaving has to take away three things: the rider, his bike, which is switched off
    // separately, and his entry in the player's list of enemies.
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_FALSE(r.listed(e));
}

TEST(EnemyBiker, TheGunAttackAimsInItsWindowBreaksOffWhenTheHeroFallsAndResumes) {
    biker_ride r;
    ene_biker* e = r.enter(true);
    ASSERT_TRUE(e);
    biker* R = e->BIKER.get();
    nui_ene_gun_aiming* gauge = r.PL->nuiGAME->ENE_GUN_AIMING.get();
    ASSERT_TRUE(gauge);
    r.C->attak_culldown_max = 2.3f;
    // With a maximum of one attack, a single shot is enough to end the action.
    r.C->attak_count_max = 1;
    auto gun = [&] { e->biker_gun_attack(); };
    // The first placing is outside the window and the second inside it, so the aim that follows is
    // caused by the distance alone.
    r.attack_frame(e, 7, gun);
    EXPECT_FALSE(R->ene_aiming) << "6.1 or more ahead he does not take aim";
    r.attack_frame(e, 5, gun);
    EXPECT_TRUE(R->ene_aiming);
    EXPECT_EQ(R->gunT->parent(), R->rh_item.get());
    EXPECT_EQ(gauge->BIKER.get(), R);
    // The attack isn't called in these 30 frames, about half a second, so the timer must grow by
    // itself while he aims. He may drift meanwhile; the next attack_frame puts him back.
    r.step(30);  // the aim builds up: the attack timer runs
    EXPECT_GT(r.C->attak_culldown, 0.4f);
    r.crash_hero();
    r.attack_frame(e, 5, gun);
    EXPECT_FALSE(R->ene_aiming) << "the hero fell: the aim is broken off";
    // The timer must go back to 0, or he would fire too soon after the hero is up again.
    EXPECT_EQ(r.C->attak_culldown, 0);
    r.attack_frame(e, 5, gun);
    EXPECT_FALSE(R->ene_aiming) << "no aim at a fallen hero";
    r.hero_back();
    r.attack_frame(e, 5, gun);
    EXPECT_TRUE(R->ene_aiming) << "aims again once the hero rides";
    // Held there, he fires once and the attack ends with the next action.
    for (int i = 0; i < 600 && !r.moved_on(); ++i) r.attack_frame(e, 5, gun);
    EXPECT_TRUE(r.moved_on());
    EXPECT_FALSE(R->ene_aiming);
    EXPECT_EQ(r.C->attak_count, 0) << "reset";
}

TEST(EnemyBiker, TheBombAttackLightsThrowsAndEndsOnlyOnceTheBombHasLeftThePlayersBombs) {
    biker_ride r;
    ene_biker* e = r.enter(true);
    ASSERT_TRUE(e);
    biker* R = e->BIKER.get();
    r.C->attak_culldown_max = 0.5f;
    r.C->attak_count_max = 1;
    auto throw_bomb = [&] { e->biker_bomb_attack(); };
    r.attack_frame(e, 5, throw_bomb);
    // A plain pointer is kept because the rider's own reference is emptied when the bomb is put
    // out or thrown, and the same bomb still has to be looked at then.
    bomb* lit = R->BOMB.get();
    ASSERT_TRUE(lit);
    EXPECT_TRUE(lit->ene);
    EXPECT_TRUE(lit->gameObject()->activeSelf());
    EXPECT_EQ(lit->transform()->parent(), R->rh_item.get());
    EXPECT_NEAR(lit->transform()->localScale().x, 1.75f, 1e-4f);
    // The bomb must be in the player's list from the moment it is lit, since the end of the attack
    // depends on that list.
    EXPECT_TRUE(std::any_of(r.PL->bombs.begin(), r.PL->bombs.end(), [&](const eng::Ref<bomb>& b) { return b.get() == lit; }));
    // The hero falls: the lit bomb goes out and the count-down starts afresh.
    r.attack_frame(e, 5, throw_bomb);
    // The bomb is already lit and the count-down has run for two frames, so both have something to
    // lose when the hero falls.
    r.crash_hero();
    r.attack_frame(e, 5, throw_bomb);
    EXPECT_FALSE(R->BOMB);
    EXPECT_FALSE(lit->gameObject()->activeSelf());
    EXPECT_EQ(r.C->attak_culldown, 0);
    r.hero_back();
    r.attack_frame(e, 5, throw_bomb);
    lit = R->BOMB.get();
    ASSERT_TRUE(lit) << "a new bomb once the hero rides";
    // Sixty frames are about 1 s, twice the count-down of 0.5 s, and the loop stops as soon as the
    // hand is empty.
    for (int i = 0; i < 60 && R->BOMB; ++i) r.attack_frame(e, 5, throw_bomb);
    ASSERT_FALSE(R->BOMB) << "thrown after the count-down";
    EXPECT_EQ(lit->transform()->parent(), nullptr);
    EXPECT_EQ(lit->VEL.x, 0);
    // The count has reached its maximum of 1, but the action is still open: the bomb in flight
    // keeps it from ending.
    EXPECT_EQ(r.C->attak_count, 1);
    // The action waits while the bomb flies.
    for (int i = 0; i < 20; ++i) r.attack_frame(e, 5, throw_bomb);
    // If the bomb had burst by itself in these 20 frames, the next check would say nothing about
    // waiting, so this must hold first.
    ASSERT_TRUE(lit->gameObject()->activeSelf());
    EXPECT_FALSE(r.moved_on());
    lit->gameObject()->setActive(false);  // as when it bursts
    r.attack_frame(e, 5, throw_bomb);
    EXPECT_TRUE(r.moved_on());
    EXPECT_EQ(r.C->attak_count, 0);
}

TEST(EnemyBiker, AnAttackOfADeadCombatantOnlyAsksForTheNextAction) {
    for (bool gun : {true, false}) {
        SCOPED_TRACE(gun ? "gun" : "bomb");
        biker_ride r;
        ene_biker* e = r.enter(true);
        ASSERT_TRUE(e);
        e->OBJ->life_prop_ID->count = 0;
        // Starts at 1 of 3 so that a reset to 0 would show; with 0 the check below could not tell
        // a reset from none.
        r.C->attak_count = 1;
        r.C->attak_count_max = 3;
        r.place(e, 5);
        // Called directly and without a step, so what moved_on sees is the request flag itself.
        if (gun) e->biker_gun_attack();
        else e->biker_bomb_attack();
        EXPECT_TRUE(r.moved_on());
        EXPECT_EQ(r.C->attak_count, 1) << "no reset";
        EXPECT_FALSE(e->BIKER->ene_aiming || e->BIKER->BOMB);
    }
}

TEST(EnemyBiker, TheCarriedItemIsThrownAtTheFightingDistance) {
    biker_ride r;
    ene_biker* e = r.enter(true);
    ASSERT_TRUE(e);
    e->add_item(r.content.findTemplate("airbox_nitro"));
    // Kept because dropping empties the rider's reference, while the box lives on and its
    // condition is still to be checked.
    item_box* box = e->BIKER->item.get();
    ASSERT_TRUE(box);
    // 1.5 beyond his distance is too far to throw: with mid_dist at 7.5 he still holds the box at
    // 9 and lets go at 7.5.
    r.place(e, e->mid_dist + 1.5f);
    e->drop_item();
    EXPECT_TRUE(e->BIKER->item) << "not at his distance yet";
    r.place(e, e->mid_dist);
    e->drop_item();
    EXPECT_FALSE(e->BIKER->item);
    EXPECT_EQ(box->condition, item_box::_condition::falling);
    EXPECT_TRUE(r.moved_on());
}

TEST(EnemyBiker, AKnockedOffLivingRiderIsSeatedAgainAfterASecondNotFurtherThanFifteenBehind) {
    biker_ride r;
    ene_biker* e = r.enter(true);
    ASSERT_TRUE(e);
    biker* R = e->BIKER.get();
    bike* b = r.bike_of(e);
    r.step();
    // Called on the rider himself, not through his life, so he is off the bike but still alive.
    // That is the case in which he is seated again.
    R->KILL();
    // The tests read riding from this flag: kinematic while the rider is in the saddle, not
    // kinematic once he has been knocked off.
    ASSERT_FALSE(b->bike_RB->isKinematic());
    ASSERT_TRUE(R->RBS->GO->activeSelf());
    // He lies far behind.
    eng::Transform* body = R->RBS->TR ? R->RBS->TR.get() : R->RBS->transform();
    body->setPosition({r.hero_x() - 30, body->position().y, body->position().z});
    // 50 frames are about 0.83 s and the 15 after them make 1.08 s, so the two checks lie on
    // either side of one second.
    r.step(50);
    EXPECT_FALSE(b->bike_RB->isKinematic()) << "under a second: still down";
    r.step(15);
    EXPECT_TRUE(b->bike_RB->isKinematic());
    EXPECT_TRUE(b->start_ride);
    EXPECT_EQ(R->transform()->parent(), b->biker_root.get());
    // His body lay 30 behind but he returns at 15. The slack of 1.5 allows for the way the riders
    // cover within the frames.
    EXPECT_NEAR(b->transform()->position().x, r.hero_x() - 15, 1.5f);
    // Riding more than 15 behind, his bike is brought up to 15 behind.
    r.place(e, -25);
    r.step();
    EXPECT_NEAR(b->transform()->position().x, r.hero_x() - 15, 1.5f);
}

TEST(EnemyBiker, BackspaceWithTheDeveloperKeysKillsHimAndOnceOutOfViewHeIsCleared) {
    for (bool hotkeys : {false, true}) {
        SCOPED_TRACE(hotkeys ? "developer keys on" : "off");
        biker_ride r;
        ene_biker* e = r.enter(true);
        ASSERT_TRUE(e);
        biker* R = e->BIKER.get();
        bike* b = r.bike_of(e);
        r.place(e, 5);
        r.step();
        r.g->DBG->enable_hotkeys = hotkeys;
        // Press and release are queued in separate frames, so the key is seen going down in one
        // and is up again before the test goes on.
        eng::Input::queue(eng::InputEvent::keyEvent(eng::Key::Backspace, true));
        r.step();
        eng::Input::queue(eng::InputEvent::keyEvent(eng::Key::Backspace, false));
        r.step();
        // Without the developer keys the same press must do nothing, so the first round proves
        // that the switch guards the kill.
        EXPECT_EQ(e->alive(), !hotkeys);
        EXPECT_EQ(R->RBS->GO->activeSelf(), hotkeys) << "knocked off";
        if (!hotkeys) continue;
        r.step(5);
        EXPECT_TRUE(e->gameObject()->activeInHierarchy()) << "in view he lies there";
        // Behind the camera he is cleared away with his bike and his body.
        eng::Transform* body = R->RBS->TR ? R->RBS->TR.get() : R->RBS->transform();
        const float cam_x = r.g->camT->position().x;
        // It is the body that is moved, not the bike: 10 behind the camera takes it out of view,
        // and a single frame must then clear everything.
        body->setPosition({cam_x - 10, body->position().y, body->position().z});
        r.step();
        EXPECT_FALSE(e->gameObject()->activeInHierarchy());
        EXPECT_FALSE(b->gameObject()->activeSelf());
        EXPECT_FALSE(R->RBS->GO->activeSelf());
        EXPECT_FALSE(r.listed(e));
    }
}

TEST(EnemyBiker, TwoBombersOfOneAttackEndItThoughOneStillHoldsALitBomb) {
    biker_ride r;
    ene_biker* a = r.enter(true, 3, "ene_biker_raven");
    ene_biker* b = r.enter(true, 3, "ene_biker_dune");
    ASSERT_TRUE(a && b);
    r.C->attak_culldown_max = 0.5f;
    r.C->attak_count_max = 1;
    // Both light a bomb in the same frame; the shared count-down lets the first one throw.
    auto both = [&] {
        // Both are placed before either attacks, and a always goes first. The two calls share one
        // combat, so its count-down and its count belong to both.
        r.place(a, 5);
        r.place(b, 5);
        a->biker_bomb_attack();
        b->biker_bomb_attack();
        r.step();
    };
    both();
    ASSERT_TRUE(a->BIKER->BOMB && b->BIKER->BOMB) << "both hold a lit bomb";
    for (int i = 0; i < 120 && r.C->attak_count < 1; ++i) both();
    ASSERT_EQ(r.C->attak_count, 1);
    // The count is already at its maximum, so this further frame must not let the second one
    // throw; his bomb has to leave his hand unused.
    both();
    EXPECT_FALSE(a->BIKER->BOMB || b->BIKER->BOMB) << "the bomb left in a hand is put away";
    // Slots in the list can be empty, hence the check before each is switched off.
    for (auto& ref : r.PL->bombs)
        if (ref) ref->gameObject()->setActive(false);  // as when the thrown one bursts
    both();
    EXPECT_TRUE(r.moved_on()) << "the attack ends";
}

TEST(EnemyBiker, ABomberWhoseTurnComesAfterTheAttackEndedLightsNoBomb) {
    biker_ride r;
    ene_biker* a = r.enter(true, 3, "ene_biker_raven");
    ene_biker* b = r.enter(true, 3, "ene_biker_dune");
    ASSERT_TRUE(a && b);
    // The combat's own loop finds its riders through these records, so the order in which they are
    // added is the order of their turns: a before b.
    r.C->NPCS.push_back({"bomber", a, false, false});
    r.C->NPCS.push_back({"bomber", b, false, false});
    r.C->attak_culldown_max = 0.5f;
    r.C->attak_count_max = 1;
    // The frames of the attack as the combat runs them: every bomber in record order.
    auto frame = [&] {
        r.place(a, 5);
        r.place(b, 5);
        // Goes through the records by name, as the combat does, so b still gets his turn in the
        // frame in which a has just ended the attack.
        move_others(*r.C, &npc::biker_bomb_attack, "bomber");
        r.step();
    };
    for (int i = 0; i < 240 && r.C->attak_count < 1; ++i) frame();
    ASSERT_EQ(r.C->attak_count, 1) << "the first bomb is thrown";
    for (int i = 0; i < 600 && !r.moved_on(); ++i) {
        // A bomb without a parent has left the hand. One still held keeps its parent and is left
        // alone, so the loop doesn't hide a bomb that stays lit.
        for (auto& ref : r.PL->bombs)
            if (ref && !ref->transform()->parent()) ref->gameObject()->setActive(false);  // the thrown one bursts
        frame();
    }
    ASSERT_TRUE(r.moved_on()) << "the attack ends";
    r.step();
    EXPECT_FALSE(a->BIKER->BOMB || b->BIKER->BOMB) << "no bomb is lit once the attack is over";
    // Empty slots may remain in the list; what counts is that none of them still refers to a bomb.
    EXPECT_TRUE(std::none_of(r.PL->bombs.begin(), r.PL->bombs.end(), [](const eng::Ref<bomb>& x) { return bool(x); }))
        << "no bomb is left in play to hold up the hero's own turn";
}
