// The enemy jeep on the empty test road: its fighting distance, the cage and the caged hostage,
// the speed law's coasting, the collider at the waiting distance, the rule for a jeep left behind,
// landings, the ram's timeline, the contact with the hero, the explosion after its death and the
// developer key.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioPlayReport.h"
#include "engine/content/Registration.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/G.h"
#include "game/core/debug.h"
#include "game/core/pool_controller.h"
#include "game/core/properties.h"
#include "game/core/property.h"
#include "game/enemies/ene_jeep.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/shop/item_perk.h"
#include "game/tasks/combat_actions.h"
#include "game/world/item_box.h"
#include "game/world/obj.h"
#include "tests/game/tasks/combat_world.h"

using eng::Vec3;

// Never ends and does nothing: the combat runs, but nothing holds the combatants at their
// distances, so a test sets f_dist itself.
class CA_test_idle : public combat_actions {
public:
    // Adds no fields of its own and passes on to the base class.
    template <class V> void fields(V& v) { combat_actions::fields(v); }
    // Neither method ever asks for the next action, so when a test sees next_action_request set,
    // the jeep's own attack has set it.
    void action_start(ACT_t& /*ACT*/) override {}
    void action_update(ACT_t& /*ACT*/) override {}
};
ENG_KIND(CA_test_idle)

namespace {

struct jeep_ride : task_testing::combat_world {
    jeep_ride() { eng::AudioPlayReport::setEnabled(true); }
    // Done in the destructor so that the report is switched off again even when a failed ASSERT
    // leaves the test early.
    ~jeep_ride() { eng::AudioPlayReport::setEnabled(false); }

    // A pooled jeep entered `dist` ahead of the hero with `life`.
    ene_jeep* enter(int life, float dist = 10) {
        // A negative dist enters the jeep behind the hero. The result is null when the pool gives
        // nothing, so a caller that goes on to use it relies on the EXPECT above having passed.
        eng::GameObject* go = g->POOL->get("ene_jeep");
        EXPECT_NE(go, nullptr);
        ene_jeep* j = go ? go->getComponent<ene_jeep>() : nullptr;
        if (j) j->prepare_add(life, dist);
        return j;
    }
    // A running combat whose one action idles, holding `records` records of the jeep.
    task_combat* fight(ene_jeep* j, int records = 1) {
        task_combat* C = combat("jeep_fight");
        add(phase(C), make<CA_test_idle>("idle"));
        TASK->start_task("jeep_fight");
        task_combat* running = active();
        // Every record points to the same jeep. That lets a test change how many records the
        // combat holds without a second jeep on the road.
        for (int i = 0; i < records; ++i) {
            task_combat::_npc rec;
            rec.name = "jeep_" + std::to_string(i);
            rec.NPC = j;
            running->NPCS.push_back(rec);
        }
        return running;
    }
    float hero_x() const { return hero->transform()->position().x; }
    float gap(const ene_jeep* j) const { return j->TR->position().x - hero_x(); }
    // Puts the jeep on the road `ahead` of the hero, level with the ground.
    void place(ene_jeep* j, float ahead, float lane = 0) {
        // line_pos gives the height and centre of the road at that x, and `lane` shifts the jeep
        // sideways from there. Speed and heading are not touched, so tests that need them at rest
        // set them too.
        j->TR->setPosition(g->line_pos(hero_x() + ahead) + Vec3{0, 0, lane});
    }
    // The effect is shared and may already have particles alive, so tests compare a count from
    // before with one from after.
    int particles(const char* effect) const { return g->get_effect(effect)->particleCount(); }
    // How often a clip has been played since the ride began.
    static int plays_of(const std::string& clip) {
        // The summary is read as text. The spaces around the name keep a clip from matching a
        // longer name that contains it, and the number begins right after them: for sfx_bang, 8 +
        // 2 = 10 characters on. A clip that isn't listed counts as 0.
        const std::string s = eng::AudioPlayReport::summary();
        const size_t at = s.find(" " + clip + " ");
        return at == std::string::npos ? 0 : std::stoi(s.substr(at + clip.size() + 2));
    }
    float life(const ene_jeep* j) const { return j->OBJ->life_prop_ID->count; }
};

}  // namespace

TEST(EnemyJeep, FightsCloserAsTheLastRecordOfItsCombat) {
    for (int records : {1, 2}) {
        SCOPED_TRACE(records);
        jeep_ride r;
        ene_jeep* j = r.enter(3);
        // The distance is worked out in the jeep's own frame, so a step is needed before mid_dist
        // can show the change.
        r.step();
        EXPECT_EQ(j->mid_dist, 11) << "no combat runs";
        r.fight(j, records);
        r.step();
        // One record left gives 7.5. With two it stays at 11, even though both name this same
        // jeep: the records are counted, not the jeeps.
        EXPECT_EQ(j->mid_dist, records == 1 ? 7.5f : 11.0f);
    }
}

TEST(EnemyJeep, EntryPutsItOnTheCentreLineWithItsLifeAndEmptyCages) {
    jeep_ride r;
    ene_jeep* j = r.enter(4, -25);
    ASSERT_TRUE(j && j->GO->activeSelf());
    EXPECT_EQ(j->TR->parent(), nullptr);
    // No step has run since the entry, so the hero's x is the one the entry used and the point 25
    // behind him can be compared closely.
    const Vec3 c = r.g->line_pos(r.hero_x() - 25);
    EXPECT_NEAR(j->TR->position().x, c.x, 1e-3f);
    EXPECT_NEAR(j->TR->position().z, c.z, 1e-3f);
    EXPECT_EQ(r.life(j), 4);
    EXPECT_EQ(j->OBJ->PROPS->JEEP.get(), j) << "its properties know it";
    // Both cages must be off at entry: the jeep comes from a pool and carries no cargo yet.
    EXPECT_FALSE(j->cage_whole->activeSelf() || j->cage_broken->activeSelf());
    EXPECT_EQ(j->f_dist, 10);
    EXPECT_EQ(j->mid_dist, 11);
    EXPECT_TRUE(j->COLLIDER->enabled());
}

// The cage shows with cargo above 1 life; a hit below 2 breaks it and one below 1 bursts its
// parts once more, so that one hit from 2 or more to below 1 bursts them twice.
TEST(EnemyJeep, TheCageBreaksAndBurstsByTheLifeLeft) {
    struct row {
        int life;
        float hit;
        bool whole_before;
        int parts;
        bool broken_after;
    };
    // By the life left: 3 - 1 = 2 leaves the cage whole, 2 - 1 = 1 breaks it with 6 parts, 3 - 3 =
    // 0 breaks and bursts it for 6 + 6 = 12. In the last row life also drops below 1, but no cage
    // was showing, so there is nothing to burst.
    for (const row& c : {row{3, -1, true, 0, false}, row{2, -1, true, 6, true}, row{3, -3, true, 12, true},
                         row{1, -1, false, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.life) + " hit " + std::to_string(c.hit));
        jeep_ride r;
        ene_jeep* j = r.enter(c.life);
        j->add_host(r.content.findTemplate("hostage_rider"));
        ASSERT_TRUE(j->hostage);
        EXPECT_EQ(j->cage_whole->activeSelf(), c.whole_before) << "no cage at 1 life or less";
        const int before = r.particles("jeep_cage_parts");
        EXPECT_TRUE(j->OBJ->change_life(c.hit, "test"));
        EXPECT_EQ(r.particles("jeep_cage_parts") - before, c.parts);
        EXPECT_EQ(j->cage_broken->activeSelf(), c.broken_after);
        if (c.broken_after) {
            EXPECT_FALSE(j->cage_whole->activeSelf());
        }
        // The spin doesn't depend on the cage: it must start in all four rows, also in the one
        // without any parts.
        EXPECT_NE(j->hit_car, 0) << "every hit spins it";
    }
}

TEST(EnemyJeep, AnItemBoxAtOneLifeShowsNoCage) {
    jeep_ride r;
    ene_jeep* j = r.enter(1);
    j->add_item(r.content.findTemplate("airbox_nitro"));
    ASSERT_TRUE(j->item);
    EXPECT_EQ(j->item->transform()->parent(), j->top_part.get());
    EXPECT_EQ(j->item->condition, item_box::_condition::not_taken);
    EXPECT_FALSE(j->cage_whole->activeSelf());
    // The life is raised by hand and the cage asked for again, which shows that the life at the
    // time of the call decides and not the life at entry.
    j->OBJ->life_prop_ID->count = 2;
    j->add_cage();
    EXPECT_TRUE(j->cage_whole->activeSelf());
}

TEST(EnemyJeep, ACagedHostageIsNeverHurtAndIsThrownToTheHeroAtTheJeepsDeath) {
    jeep_ride r;
    ene_jeep* j = r.enter(3);
    j->add_host(r.content.findTemplate("hostage_rider"));
    biker* h = j->hostage.get();
    r.step(2);  // the rider starts: his life comes from his properties
    ASSERT_TRUE(h && h->OBJ && h->OBJ->life_prop_ID);
    // His full life is taken from his own properties and not from a fixed number, so the test
    // holds if that value is changed.
    const float full = h->OBJ->life_prop_ID->count;
    for (int i = 0; i < 60; ++i) {
        // One hit in each of 60 frames. A single hit could be missed by chance of timing; sixty
        // would show if any got through.
        h->OBJ->change_life(-1, "test");
        r.step();
    }
    EXPECT_EQ(h->OBJ->life_prop_ID->count, full);
    const Vec3 d = r.hero->transform()->position() - h->transform()->position();
    // atan2(d.x, d.z) measures the heading from +z, and the 90 is taken off because the rider's
    // model faces along +x. With the hero straight behind, d = (-10, 0, 0) gives -90 - 90 = -180.
    const float facing = std::atan2(d.x, d.z) * eng::RAD2DEG - 90;
    // deltaAngle is needed because -180 and 180 are the same heading; a plain difference would
    // give 360.
    EXPECT_NEAR(eng::math::deltaAngle(h->transform()->eulerAngles().y, facing), 0, 3) << "he faces the hero";

    // Exactly the 3 lives it entered with, so this one hit kills the jeep and frees the hostage in
    // the same call.
    j->OBJ->change_life(-3, "test");
    EXPECT_EQ(j->hostage, nullptr);
    EXPECT_EQ(r.PL->falling_biker.get(), h) << "thrown up for the hero to catch";
    EXPECT_EQ(h->transform()->parent(), nullptr);
    EXPECT_FALSE(j->COLLIDER->enabled());
}

TEST(EnemyJeep, DeathMakesAnExplosiveBoxBurstAndAnyOtherBoxFall) {
    for (const char* box : {"airbox_explosion", "airbox_nitro"}) {
        SCOPED_TRACE(box);
        jeep_ride r;
        ene_jeep* j = r.enter(2);
        j->add_item(r.content.findTemplate(box));
        // Kept because the jeep lets go of its item at death, while the box still has to be looked
        // at.
        item_box* b = j->item.get();
        ASSERT_TRUE(b);
        const int bangs = jeep_ride::plays_of("sfx_bang");
        j->OBJ->change_life(-2, "test");
        EXPECT_EQ(j->item, nullptr);
        // Both kinds leave the jeep as falling boxes. The explosive one is then switched off with
        // one bang, the other stays visible and makes no such sound.
        EXPECT_EQ(b->condition, item_box::_condition::falling);
        const bool explosive = std::string(box) == "airbox_explosion";
        EXPECT_EQ(b->gameObject()->activeSelf(), !explosive);
        EXPECT_EQ(jeep_ride::plays_of("sfx_bang") - bangs, explosive ? 1 : 0);
    }
}

TEST(EnemyJeep, StopsDrivingAndCoastsBeyondFivePastItsDistance) {
    struct row {
        float ahead;
        bool drives;
    };
    // The distance held after entry is 10, so the limit is 10 + 5 = 15: at 16 it coasts, at 14 it
    // drives.
    for (const row& c : {row{16, false}, row{14, true}}) {
        SCOPED_TRACE(c.ahead);
        jeep_ride r;
        ene_jeep* j = r.enter(3);
        r.step();
        r.place(j, c.ahead);
        j->OBJ->veloc = {20, 0, 0};
        j->control_drive();
        EXPECT_EQ(j->start_ride, c.drives);
        if (!c.drives) {
            // 20 x 0.95 = 19 after a single call, so the speed fades out bit by bit and isn't cut
            // to 0.
            EXPECT_NEAR(j->OBJ->veloc.x, 19, 1e-4f) << "x 0.95";
        }
    }
}

TEST(EnemyJeep, TheColliderIsOffExactlyAtTheWaitingDistance) {
    jeep_ride r;
    ene_jeep* j = r.enter(3);
    // The value 0.01 below hold_dist shows that the rule is an exact comparison: only the very
    // same number switches the collider off.
    for (float f : {j->hold_dist, j->hold_dist - 0.01f, j->mid_dist, 100.0f}) {
        SCOPED_TRACE(f);
        j->f_dist = f;
        // The jeep is put at the distance it is told to hold, so the collider's state follows from
        // f_dist and not from a jeep that is out of place.
        r.place(j, f);
        r.step();
        EXPECT_EQ(j->COLLIDER->enabled(), f != j->hold_dist);
    }
}

TEST(EnemyJeep, LeftSixBehindItIsPutBackWhileAliveAndSwitchedOffWhenDead) {
    for (bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "dead" : "alive");
        jeep_ride r;
        ene_jeep* j = r.enter(3);
        r.step();
        // Set directly and not by a hit, so none of what a deadly hit sets off can switch the jeep
        // off first.
        if (dead) j->OBJ->life_prop_ID->count = 0;
        // One unit beside the centre line, so that a jeep put back onto the middle of the road
        // would be noticed.
        r.place(j, -7, 1);
        j->OBJ->veloc = {};
        const float hx = r.hero_x();
        j->control_drive();
        EXPECT_EQ(j->GO->activeSelf(), !dead);
        if (!dead) {
            EXPECT_NEAR(j->TR->position().x, hx - 6, 0.05f);
            // The lane is measured from the centre line at the new x, because the road may have
            // shifted sideways between 7 and 6 behind.
            EXPECT_NEAR(j->TR->position().z - r.g->line_pos(hx - 6).z, 1, 0.05f) << "its lane kept";
        }
    }
}

TEST(EnemyJeep, ALandingThrowsDirtAndThudsOnce) {
    jeep_ride r;
    ene_jeep* j = r.enter(3);
    r.step();
    j->f_dist = 10;
    // Lifted by 2 with no upward or downward speed, so it falls from rest and lands within the 120
    // frames.
    j->TR->setPosition(j->TR->position() + Vec3{0, 2, 0});
    j->OBJ->veloc.y = 0;
    const int thuds = jeep_ride::plays_of("sfx_bike_hit_ground");
    int frames = 0;
    for (; frames < 120; ++frames) {
        r.step();
        // Leaves the loop on the landing frame before the check below, since that frame already
        // throws dirt.
        if (j->TR->position().y <= r.g->line_pos(j->TR->position().x).y + 1e-4f) break;
        EXPECT_EQ(j->dirt, 0) << "no dirt in the air";
    }
    ASSERT_LT(frames, 120);
    // The dirt is set to 0.5 and one frame is taken off at once: 0.5 - 1/60 = 0.483.
    EXPECT_NEAR(j->dirt, 0.5f - 1.0f / 60, 1e-4f) << "0.5 s of dirt, run down by this frame";
    EXPECT_EQ(j->OBJ->veloc.y, 0);
    // Another half second on the ground must not bring a second thud, as small bumps after the
    // landing could.
    r.step(30);
    EXPECT_EQ(jeep_ride::plays_of("sfx_bike_hit_ground") - thuds, 1);
}

// Drives for 0.5 s, turns round and slides toward the hero until 2 s, counts as done after 3 s,
// and ends the action only once it is again more than aim_dist - 1 ahead.
TEST(EnemyJeep, TheRamRunsItsTimelineAndEndsTheActionAheadOfTheHero) {
    jeep_ride r;
    ene_jeep* j = r.enter(3);
    task_combat* C = r.fight(j);
    r.B->ignor_crash = true;  // the contact shoves the hero but hurts him not
    C->attak_count = 0;
    // No waiting time between attacks, so the length of the action is that of the ram and the way
    // back alone.
    C->attak_culldown_max = 0;
    // In the middle of the window but 2 to the side, so that the slide toward the hero has a
    // distance to cover.
    r.place(j, j->aim_dist, 2);
    j->OBJ->veloc = {r.B->actual_prop_speed(), 0, 0};
    const float lane_off = std::fabs(j->TR->position().z - r.hero->transform()->position().z);
    float lane_off_at_2s = lane_off;

    // The first call starts the ram. From then on ram_attack is its clock: above 0 while it runs
    // and back at 0 when it is over.
    j->jeep_ram_attack();
    ASSERT_GT(j->ram_attack, 0) << "it starts in the window, on the road";
    EXPECT_EQ(jeep_ride::plays_of("sfx_jeep_ram_attack"), 1) << eng::AudioPlayReport::summary();
    bool drove_early = true, coasted_later = true, turned = false, ended_early = false;
    float max_turn = 0;
    float ended_at_gap = 0;
    // The limit of 12 s leaves ample time for the 3 s ram and the return ahead of the hero; it
    // only stops a ram that never ends.
    for (int frame = 0; frame < 60 * 12 && !C->next_action_request; ++frame) {
        r.step();
        const float t = j->ram_attack;
        if (t > 0 && t <= 0.5f && !j->start_ride) drove_early = false;
        if (t > 0.5f && j->start_ride) coasted_later = false;
        // Written anew in each frame before 2 s, so the lane distance left over is that of the
        // last frame of the slide.
        if (t > 0 && t < 2) {
            max_turn = std::fmax(max_turn, std::fabs(j->Yangle));
            lane_off_at_2s = std::fabs(j->TR->position().z - r.hero->transform()->position().z);
        }
        // Starts at 2.05 and not at 2 to stay clear of the frame in which the turn back begins.
        if (t > 2.05f && std::fabs(j->Yangle) < 90) turned = true;
        j->jeep_ram_attack();
        if (C->next_action_request) {
            ended_at_gap = r.gap(j);
            // A clock that isn't 0 at the moment of the request would mean that the action ended
            // in the middle of the ram.
            ended_early = j->ram_attack != 0;
        }
    }
    EXPECT_TRUE(drove_early);
    EXPECT_TRUE(coasted_later);
    EXPECT_GT(max_turn, 150) << "turned round";
    EXPECT_TRUE(turned) << "back to its lane heading after 2 s";
    EXPECT_LT(lane_off_at_2s, lane_off - 1) << "slid toward the hero's lane";
    ASSERT_TRUE(C->next_action_request);
    EXPECT_FALSE(ended_early) << "only after the 3 s ram";
    EXPECT_GT(ended_at_gap, j->aim_dist - 1);
    EXPECT_EQ(C->attak_count, 0) << "reset";
}

TEST(EnemyJeep, TheRamNeverStartsWhileItSpinsOrOutsideItsWindow) {
    struct row {
        float ahead;
        float hit_car;
        bool starts;
    };
    // 5 lies inside the window, 3.9 and 6.2 just outside at either end. The spinning jeep is also
    // at 5, so only the spin can hold it back.
    for (const row& c : {row{5, 0, true}, row{5, 0.3f, false}, row{3.9f, 0, false}, row{6.2f, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.ahead) + " spin " + std::to_string(c.hit_car));
        jeep_ride r;
        ene_jeep* j = r.enter(3);
        r.fight(j);
        r.step();
        r.place(j, c.ahead);
        j->hit_car = c.hit_car;
        j->jeep_ram_attack();
        EXPECT_EQ(j->ram_attack > 0, c.starts);
        // Holds in every row: even when the ram can't start, the call sets the distance to hold,
        // which brings the jeep into the window.
        EXPECT_EQ(j->f_dist, j->aim_dist);
    }
}

// The contact hurts only when it begins after 1 s without one; the shove and the sound come
// every frame of it.
TEST(EnemyJeep, TheContactHurtsOncePerSecondOfSeparationAndShovesEveryFrame) {
    jeep_ride r;
    ene_jeep* j = r.enter(3);
    r.step();
    obj* ho = r.hero->OBJ.get();
    const float full = ho->life_prop_ID->count;
    cam* camera = r.g->camS.get();
    // One call of the drive with the hero `side` of the jeep's contact point (or far off).
    auto frame = [&](bool touching, float side = 0.3f) {
        r.place(j, 0);
        j->TR->setRotation(eng::Quat::identity());
        j->OBJ->veloc = {};
        const Vec3 rs = j->root_stabilizer->position();
        const Vec3 hp = r.hero->transform()->position();
        // Shifts the whole jeep so that its contact point, not its origin, ends up beside the
        // hero. With side 0.3 the hero is 0.3 on the +z side, with -0.3 on the other; 5 is out of
        // reach.
        j->TR->setPosition(j->TR->position() + Vec3{hp.x - rs.x, 0, hp.z - rs.z - (touching ? side : 5)});
        // The hero's own pause after a hit is cleared, so if he isn't hurt it is the rule of the
        // contact that spared him.
        ho->culldown = 0;
        // Cleared before each call, so the speed read afterwards is the shove of this call only.
        r.B->OBJ->veloc.z = 0;
        j->control_drive();
    };
    frame(true);
    EXPECT_EQ(ho->life_prop_ID->count, full - 0.5f);
    EXPECT_FLOAT_EQ(camera->cam_shake, 0.6f);
    EXPECT_EQ(r.B->OBJ->veloc.z, 11) << "shoved away, to +z";
    EXPECT_GE(r.B->side_ang2, 45);
    // 90 frames are 1.5 s, longer than the 1 s of separation. That the hero isn't hurt again shows
    // that time apart counts, not time since the last hit.
    for (int i = 0; i < 90; ++i) {
        frame(true, -0.3f);
        ASSERT_EQ(r.B->OBJ->veloc.z, -11) << "every frame of the contact";
    }
    EXPECT_LE(r.B->side_ang2, -45);
    EXPECT_EQ(ho->life_prop_ID->count, full - 0.5f) << "a lasting contact hurts once";
    EXPECT_GE(jeep_ride::plays_of("sfx_hit"), 1);

    // 50 frames are about 0.83 s, too short. The touch that follows starts the separation anew, so
    // a full 62 frames, about 1.03 s, are needed after it.
    for (int i = 0; i < 50; ++i) frame(false);
    frame(true);
    EXPECT_EQ(ho->life_prop_ID->count, full - 0.5f) << "under 1 s apart";
    for (int i = 0; i < 62; ++i) frame(false);
    frame(true);
    EXPECT_EQ(ho->life_prop_ID->count, full - 1) << "after 1 s apart";

    r.B->ignor_crash = true;
    for (int i = 0; i < 62; ++i) frame(false);
    // Back to 0 so that the shake seen below comes from this contact and isn't left over from an
    // earlier one.
    camera->cam_shake = 0;
    frame(true);
    EXPECT_EQ(ho->life_prop_ID->count, full - 1) << "a bike that ignores crashes is not hurt";
    EXPECT_FLOAT_EQ(camera->cam_shake, 0.6f);

    j->OBJ->life_prop_ID->count = 0;
    r.B->OBJ->veloc.z = 0;
    for (int i = 0; i < 62; ++i) frame(false);
    frame(true);
    EXPECT_EQ(r.B->OBJ->veloc.z, 0) << "a dead jeep touches nobody";
}

TEST(EnemyJeep, ExplodesIntoItsWreckAFifthOfASecondAfterDeathEvenMidSpin) {
    jeep_ride r;
    ene_jeep* j = r.enter(2);
    r.step();
    j->OBJ->change_life(-2, "test");
    ASSERT_NE(j->hit_car, 0);
    int frames = 0;
    while (j->GO->activeSelf() && frames < 60) {
        r.step();
        ++frames;
    }
    // 12 frames of 1/60 s are just 0.2 s. Whether the 12th already counts as past it depends on
    // rounding, so 13 is allowed as well.
    EXPECT_GE(frames, 12) << "the first frame past 0.2 s";
    EXPECT_LE(frames, 13);
    EXPECT_NE(j->hit_car, 0) << "still spinning";
    eng::GameObject* wreck = nullptr;
    // The wreck comes from the pool and nobody hands it out, so it is found as the active copy in
    // its ring.
    for (auto& ring : r.g->POOL->pool)
        if (ring.name == "jeep_dmg")
            for (auto& copy : ring.GOS)
                if (copy && copy->activeSelf()) wreck = copy.get();
    ASSERT_NE(wreck, nullptr);
    EXPECT_NEAR(wreck->transform()->position().x, j->top_part->position().x, 1);
    EXPECT_GT(wreck->getComponent<eng::Rigidbody>()->velocity().x, 0) << "thrown on along the road";
}

TEST(EnemyJeep, TheDeveloperKeyKillsOnlyAFightingJeep) {
    for (float f : {10.0f, 17.5f, 100.0f}) {
        SCOPED_TRACE(f);
        jeep_ride r;
        ene_jeep* j = r.enter(3);
        r.g->DBG->enable_hotkeys = true;
        j->f_dist = f;
        eng::Input::queue(eng::InputEvent::keyEvent(eng::Key::Backspace, true));
        r.step();
        eng::Input::queue(eng::InputEvent::keyEvent(eng::Key::Backspace, false));
        r.step();
        // 10 is a fighting distance and dies. 17.5, the waiting distance, and 100, the leaving
        // one, are not below hold_dist and live on.
        EXPECT_EQ(r.life(j) == 0, f < j->hold_dist);
        r.g->DBG->enable_hotkeys = false;
    }
}

// Speeds below -10 invert the hard bounds of the velocity limits; the lower bound is tested first
// and wins, as it always has.
TEST(EnemyJeep, InvertedVelocityBoundsKeepTheLowerBoundFirst) {
    jeep_ride r;
    const float vx = -12;
    // With vx = -12 the lower bound is -(-12 + 10) = 2 and the upper -12 + 10 = -2. As -12 is
    // below 2 it becomes 2 and stays there, although that is above the upper bound.
    const Vec3 v = r.g->clampV3({vx, 0, 0}, {-(vx + 10), -10, -15}, {vx + 10, 10, 15});
    EXPECT_EQ(v.x, 2);
    ene_jeep* j = r.enter(3);
    r.step();
    r.place(j, 20);  // coasting: the speed law leaves the speed alone
    j->OBJ->veloc = {vx, 0, 0};
    j->control_drive();
    // Coasting alone would leave -12 x 0.95 = -11.4, so a speed above 0 can only come from the
    // bounds.
    EXPECT_GT(j->OBJ->veloc.x, 0) << "thrown forward by the inverted bounds";
}

TEST(EnemyJeep, ARiderMeetingItsBodyIsShovedAsideNotKnockedOff) {
    jeep_ride r;
    r.press(1);
    r.step(120);
    ASSERT_TRUE(r.B->bike_RB->isKinematic()) << "the hero rides before";
    ene_jeep* j = r.enter(3);
    r.fight(j);
    ASSERT_TRUE(r.B->bike_RB->isKinematic()) << "the hero rides";
    bool shoved = false;
    // The gap shrinks from 4.0 to 4.0 - 3.9 = 0.1 over the 40 frames, so the hero passes through
    // the whole range of contact with the body.
    for (int i = 0; i < 40; ++i) {
        // The hero runs up to the jeep's back in his lane, closing 0.1 a frame.
        const Vec3 hp = r.hero->transform()->position();
        const float ahead = 4.0f - 0.1f * static_cast<float>(i);
        j->TR->setPosition(Vec3{hp.x + ahead, r.g->line_pos(hp.x + ahead).y, hp.z});
        j->OBJ->veloc = {};
        r.step();
        // Remembered once seen, because the sideways speed may have faded by the last frame. The
        // limit of 5 is well below the shove of 11.
        shoved = shoved || std::abs(r.B->OBJ->veloc.z) > 5;
        ASSERT_TRUE(r.B->bike_RB->isKinematic()) << "knocked off by the jeep's body at frame " << i;
    }
    EXPECT_TRUE(shoved) << "the contact pushes him aside";
}
