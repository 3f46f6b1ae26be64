// The enemy actions on the running combat: entries from ahead and behind, the leave, the instant
// record actions, the attacks with their counters and hardness levels, the drop and the hostage,
// and what the content check says of scripts that use them. A small combatant kind stands in for
// the real enemies, so that the actions are judged on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/pool_controller.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/tasks/actions/enemy_attack_actions.h"
#include "game/tasks/actions/enemy_entry_actions.h"
#include "game/tasks/actions/road_item_actions.h"
#include "game/tasks/combat_script_check.h"
#include "game/ui/message_window.h"
#include "game/ui/nui_ene_gun_aiming.h"
#include "game/ui/nui_game.h"
#include "game/world/item_box.h"
#include "game/world/obj.h"
#include "game/world/road_builder.h"
#include "tests/game/tasks/action_world.h"

using namespace combat_action_testing;
using eng::Vec3;

namespace {

// Life counts of the combatants made here; they outlive every world of these tests.
std::deque<property>& lives() {
    // A deque keeps its elements in place when one is added at the end, so the life_prop_ID
    // pointers into it stay valid as more combatants are made. Clearing it ends them all, so that
    // is done only when no combatant of an earlier world is left.
    static std::deque<property> l;
    return l;
}

biker* hero_of(player* PL) { return PL ? PL->bikerS.get() : nullptr; }

}  // namespace

// A combatant that enters where the real kinds do (55 ahead, 20 behind), walks `speed` a frame
// toward the distance it is asked to keep, leaves 1 a frame and switches itself off 45 ahead of
// the hero, and notes every call. With a rider, its gun attack starts his aiming as a biker's does.
class enemy_test_npc : public npc {
public:
    float speed = 1;
    std::vector<std::string> calls;
    // The speed is a listed field so that a copy made from a template walks at the template's
    // pace. The entry test relies on this for its slow and fast raiders.
    template <class V> void fields(V& v) { npc::fields(v); v("speed", speed); }

    // The note holds the life as well, as in "front:3", so a test can see that the entry passed
    // its INT1 on.
    void prepare_add_front(int life) override { enter(55, life, "front:"); }
    void prepare_add_back(int life) override { enter(-20, life, "back:"); }
    void remove_front() override {
        calls.emplace_back("remove");
        move_to(x() + 1);
        // The limit itself is still in play: from 20 ahead of a hero who stands still, the 25th
        // call reaches 45 and the 26th reaches 46 and switches the object off.
        if (x() > hero_x() + 45) gameObject()->setActive(false);
    }
    void follow_mid_dist() override {
        calls.emplace_back("mid");
        walk(mid_dist);
    }
    void follow_hold_dist() override {
        calls.emplace_back("hold");
        walk(hold_dist);
    }
    void biker_gun_attack() override {
        // The call is noted before the conditions, so a test counts the attack even for a
        // combatant without a rider. The timer goes back to 0 only when a new aiming starts; a
        // rider who is aiming already keeps his running time.
        calls.emplace_back("gun");
        task_combat* C = G::AME ? G::AME->COMBAT() : nullptr;
        if (!BIKER || BIKER->ene_aiming || !C) return;
        BIKER->ene_aiming = true;
        C->attak_culldown = 0;
    }
    void biker_bomb_attack() override { calls.emplace_back("bomb"); }
    void jeep_ram_attack() override { calls.emplace_back("ram"); }
    void drop_item() override { calls.emplace_back("drop"); }
    void add_host(eng::GameObject* GO) override { calls.push_back("host:" + (GO ? GO->name : std::string("none"))); }
    void add_item(eng::GameObject* GO) override { calls.push_back("item:" + (GO ? GO->name : std::string("none"))); }
    std::span<const std::string_view> attack_operations() const override {
        // The gun and ram attacks are left out although the class carries them out. The content
        // check goes by this list, and the last test needs a combatant whose kind does not offer
        // the gun.
        static constexpr std::string_view ops[] = {"biker_bomb_attack", "drop_item"};
        return ops;
    }

    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    float x() const { return transform()->position().x; }
    // Without a hero the distances are measured from 0.
    static float hero_x() {
        const biker* h = hero_of(G::get(&G::PL));
        return h ? h->transform()->position().x : 0;
    }

private:
    void enter(float dist, int life, const char* what) {
        calls.push_back(what + std::to_string(life));
        gameObject()->setActive(true);
        OBJ = eng::Ref<obj>(getComponent<obj>());
        // A new life count is made for each entry, so two copies of one template can die
        // separately. The count and its maximum both start at the life given.
        property& l = lives().emplace_back();
        l.count = l.max_count = static_cast<float>(life);
        OBJ->life_prop_ID = &l;
        move_to(hero_x() + dist);
    }
    void move_to(float nx) {
        Vec3 p = transform()->position();
        p.x = nx;
        transform()->setPosition(p);
    }
    void walk(float dist) {
        const float target = hero_x() + dist;
        // The step is limited both ways and ends exactly on the target. With a speed of 0.25 and
        // 45 still to go back, x falls by 0.25; with 0.1 to go, it moves just that 0.1.
        move_to(x() + std::clamp(target - x(), -speed, speed));
    }
};
ENG_KIND(enemy_test_npc)

namespace {

struct enemy_world : action_world {
    enemy_world() {
        lives().clear();
        BLD->on_road = 5;  // road enough behind the hero for an entry from there
    }
    ~enemy_world() {
        // The combatants' life counts point at lives(): switch them off while it holds them.
        for (eng::GameObject* go : made_) go->setActive(false);
        // Objects made through the pool are not in made_, so they are switched off separately.
        if (g->POOL)
            for (const auto& t : g->POOL->temp_pool)
                if (t) t->setActive(false);
        eng::Log::keepLines(0);
    }

    // An inactive template of the test combatant walking `speed` a frame.
    eng::GameObject* tpl(const std::string& name, float speed = 1) {
        eng::GameObject* go = world.createObject(name);
        go->addComponent<obj>();
        go->addComponent<enemy_test_npc>()->speed = speed;
        // The template stays off so that it takes no part itself; enter() switches on the copy
        // that comes into play.
        go->setActive(false);
        return go;
    }
    // A combatant of the test kind recorded as `name` in the running combat, at its place.
    enemy_test_npc* add(const std::string& name, float life = 2, bool hold = false, bool rider = false) {
        eng::GameObject* go = world.createObject("ene_" + name);
        made_.push_back(go);
        obj* o = go->addComponent<obj>();
        property& l = lives().emplace_back();
        l.count = l.max_count = life;
        o->life_prop_ID = &l;
        auto* n = go->addComponent<enemy_test_npc>();
        n->OBJ = eng::Ref<obj>(o);
        // add_rider() steps the world once. This combatant is not yet in NPCS during that frame,
        // but those added before it are, and they get a follow step. Tests that count calls must
        // add riders first or clear the calls afterwards.
        if (rider) n->BIKER = add_rider();
        task_combat::_npc rec;
        rec.name = name;
        rec.NPC = eng::Ref<npc>(n);
        rec.hold_front = hold;
        C()->NPCS.push_back(rec);
        // It starts at the distance it will be asked to keep, so it is in place from the first
        // frame instead of walking in.
        n->transform()->setPosition(bike_pos() + Vec3{hold ? n->hold_dist : n->mid_dist, 0, 0});
        return n;
    }
    // An enemy rider on his bike 5 ahead, with a gun object of his own.
    biker* add_rider() {
        eng::GameObject* copy = world.instantiate(content.findTemplate("biker_nomad"));
        made_.push_back(copy);
        biker* b = copy->getComponent<biker>();
        // The bike's template and the enemy mark must be set before step(), since the bike is
        // there only after that frame and the next lines place it.
        b->BIKE_prefab = content.findTemplate("bike_dune");
        b->OBJ->ene = true;
        step();
        EXPECT_TRUE(b->BIKE);
        if (b->BIKE) b->BIKE->transform()->setPosition(bike_pos() + Vec3{5, 0, 0});
        // The gun is made if the copy has none and is switched off, so that a test can see the
        // attack bring it out.
        if (!b->gun) b->gun = world.createObject("rider_gun");
        b->gun->setActive(false);
        return b;
    }
    // The test combatant of the first record named `name`.
    enemy_test_npc* npc_of(const std::string& name, int nth = 0) {
        for (auto& rec : C()->NPCS)
            if (rec.name == name && nth-- == 0) return static_cast<enemy_test_npc*>(rec.NPC.get());
        return nullptr;
    }
    ACT act(const char* kind, const std::string& STR1 = "", int INT1 = 0, int INT2 = 0, bool BOOL1 = false) {
        // The parameter hides the member function of the same name, hence the explicit this.
        ACT r = rec(this->kind(kind));
        r.STR1 = STR1;
        r.INT1 = INT1;
        r.INT2 = INT2;
        r.BOOL1 = BOOL1;
        return r;
    }
    ACT entry(const char* kind, eng::GameObject* GO1, const std::string& name, int life, bool go_on = false) {
        // In an entry INT1 is the life and BOOL1 lets the script go on without waiting for the
        // arrival.
        ACT r = act(kind, name, life, 0, go_on);
        r.GO1 = GO1;
        return r;
    }
    // A wait that outlasts every test.
    ACT idle() {
        ACT hold = act("CA_wait");
        hold.FLT1 = 1000;
        return hold;
    }
    // A combat whose first action is `first`, then the probe "z", then the idle wait.
    void run(ACT first) { start({make_phase({first, rec(probe("z")), idle()})}); }
    // The running combat starts again with `first` in place of its first action (once the
    // records it needs are there).
    void restart(ACT first) {
        C()->combat_phases[0].MAIN_POOL[0] = first;
        // At -1 the next action is number 0, the one just replaced. The earlier probe starts are
        // cleared first, so z_started() speaks of the new run only. The first action starts inside
        // next_action(false), which is why tests may look at its effects before any step.
        C()->cur_action = -1;
        action_probe::starts().clear();
        C()->next_action(false);
    }
    bool z_started() const { return !action_probe::starts().empty(); }
    // Steps until the probe starts; the frames stepped, or -1 past `limit`.
    int frames_until_z(int limit) {
        for (int i = 1; i <= limit; ++i) {
            step();
            // The test comes after the step, so an action that ends at its first step gives 1.
            // Many tests read 1 as "went on at once".
            if (z_started()) return i;
        }
        return -1;
    }
    nui_ene_gun_aiming* gauge() const { return PL->nuiGAME ? PL->nuiGAME->ENE_GUN_AIMING.get() : nullptr; }

private:
    std::vector<eng::GameObject*> made_;
};

}  // namespace

TEST(EnemyEntry, FromAheadTheActionWaitsForEveryLivingCombatantOfItsName) {
    struct row {
        const char* what;
        bool slow_one_dies;
    };
    for (const row& r : {row{"both alive: the slow one holds it", false}, row{"the slow one dies on the way", true}}) {
        SCOPED_TRACE(r.what);
        enemy_world w;
        // The two speeds set the arrivals well apart: at 0.25 a frame, 150 frames cover only 37.5
        // of the way in from 55, while at 2 a frame 19 frames cover as much.
        eng::GameObject* slow = w.tpl("tpl_slow", 0.25f);
        eng::GameObject* fast = w.tpl("tpl_fast", 2);
        // Two records of one name: the first entry goes on at once, the second one waits.
        w.start({action_world::make_phase({w.entry("CA_add_front", slow, "raider", 3, true),
                                           w.entry("CA_add_front", fast, "raider", 4), w.rec(w.probe("z")), w.idle()})});
        w.step(2);
        ASSERT_EQ(w.C()->NPCS.size(), 2u);
        enemy_test_npc* s = w.npc_of("raider", 0);
        enemy_test_npc* f = w.npc_of("raider", 1);
        ASSERT_TRUE(s && f);
        EXPECT_EQ(s->calls.front(), "front:3");
        EXPECT_EQ(f->calls.front(), "front:4");
        EXPECT_FLOAT_EQ(f->OBJ->life_prop_ID->count, 4);
        EXPECT_FALSE(w.C()->NPCS[1].hold_front || w.C()->NPCS[1].remove_front);
        EXPECT_TRUE(std::any_of(w.PL->npcs.begin(), w.PL->npcs.end(), [&](auto& n) { return n.get() == f; }));
        // A life count of 0 is all that makes it dead here. Its object stays on and its record
        // stays in the combat, so the action has to look at the life.
        if (r.slow_one_dies) s->OBJ->life_prop_ID->count = 0;

        const int n = w.frames_until_z(400);
        ASSERT_GT(n, 0);
        // The entry counts as done within 2 of the middle distance; the half on top in the checks
        // below is slack for the frame's movement.
        const float band = enemy_test_npc::hero_x() + f->mid_dist + 2;
        EXPECT_LE(f->x(), band + 0.5f) << "the fast one is in";
        if (r.slow_one_dies) {
            EXPECT_LT(n, 40) << "a dead one holds nothing back";
            // In so few frames it has walked about 10 at most, so it is still far outside when the
            // script goes on.
            EXPECT_GT(s->x(), band);
        } else {
            EXPECT_GT(n, 150);
            EXPECT_LE(s->x(), band + 0.5f);
        }
    }
}

TEST(EnemyEntry, ATemplateWithoutACombatantMakesNoRecordAndTheScriptGoesOn) {
    for (bool with_template : {true, false})
        for (const char* kind : {"CA_add_front", "CA_add_back"}) {
            SCOPED_TRACE(std::string(kind) + (with_template ? ", a plain object" : ", no template"));
            enemy_world w;
            eng::GameObject* plain = w.world.createObject("plain_tpl");
            plain->setActive(false);
            w.run(w.entry(kind, with_template ? plain : nullptr, "nobody", 2));
            EXPECT_EQ(w.frames_until_z(3), 1);
            EXPECT_TRUE(w.C()->NPCS.empty());
        }
}

TEST(EnemyEntry, FromBehindNobodyEntersUntilTheRoadCountdownFallsToTwelve) {
    enemy_world w;
    w.BLD->on_road = 1000;
    eng::GameObject* t = w.tpl("tpl_chaser", 1);
    w.run(w.entry("CA_add_back", t, "chaser", 2));
    // Added by hand and marked as held, it shows that the entry action keeps driving the other
    // combatants while it waits for the road.
    enemy_test_npc* waiting = w.add("waiting", 2, true);
    w.step(10);
    EXPECT_EQ(w.C()->NPCS.size(), 1u) << "nobody new above 12";
    EXPECT_EQ(waiting->count("hold"), 10) << "the others keep their places meanwhile";

    // Twelve itself already lets the combatant in; the limit is inclusive.
    w.BLD->on_road = 12;
    w.step();
    ASSERT_EQ(w.C()->NPCS.size(), 2u);
    enemy_test_npc* c = w.npc_of("chaser");
    EXPECT_EQ(c->calls.front(), "back:2");
    EXPECT_LT(c->x(), enemy_test_npc::hero_x());
    EXPECT_FALSE(w.z_started());
    const int n = w.frames_until_z(200);
    ASSERT_GT(n, 0);
    // Coming from behind, it reaches the band from below, so the limit here is the middle distance
    // less 2, again with half a unit of slack.
    EXPECT_GE(c->x(), enemy_test_npc::hero_x() + c->mid_dist - 2 - 0.5f);
    EXPECT_GT(n, 15) << "it waited for the catch-up";
    EXPECT_EQ(w.C()->NPCS.size(), 2u) << "one entry only";
}

TEST(EnemyLeave, TheFirstLivingCombatantOfTheNameLeavesAndTheActionWaitsUntilItHasGone) {
    struct row {
        const char* what;
        const char* name;
        bool dies_on_the_way;
        bool go_on;
    };
    const row rows[] = {
        {"a leaver", "rival", false, false},
        {"a leaver that dies before leaving", "rival", true, false},
        {"going on at once", "rival", false, true},
        {"a name nobody has", "nobody", false, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        enemy_world w;
        // The combat has to be running before records can be added to it, so it starts with the
        // idle wait. restart() then puts the tested action in its place once the records are
        // there.
        w.run(w.idle());
        // With no life and first in the list, it would be the one marked if the action went by the
        // name alone. The living rival is record 1 and the other is record 2.
        enemy_test_npc* dead = w.add("rival", 0);
        enemy_test_npc* rival = w.add("rival");
        enemy_test_npc* other = w.add("other");
        // Set to 0 so that the 2 expected below can only come from the action's start.
        w.BLD->xpos_delay = 0;
        w.restart(w.act("CA_remove_front", r.name, 0, 0, r.go_on));

        const bool marks = std::string(r.name) == "rival";
        EXPECT_FALSE(w.C()->NPCS[0].remove_front) << "the dead one is passed over";
        EXPECT_EQ(w.C()->NPCS[1].remove_front, marks);
        EXPECT_FLOAT_EQ(w.BLD->xpos_delay, marks ? 2.0f : 0.0f) << "the world origin stays while it goes";
        // Death does not end the leaving: this row must still see it driven ahead until it is off,
        // just like the living one.
        if (r.dies_on_the_way) rival->OBJ->life_prop_ID->count = 0;

        const int n = w.frames_until_z(400);
        if (!marks) {
            EXPECT_EQ(n, 1) << "ends at its first step";
            continue;
        }
        if (r.go_on) {
            EXPECT_EQ(n, 1);
            w.step(300);  // the next action's own follow step takes the leaver on
        } else {
            ASSERT_GT(n, 30);
            // Every frame but the last moved the leaver once; in the last one the probe started.
            // If the probe starts at frame 40, there were 39 leaving steps.
            EXPECT_EQ(rival->count("remove"), n - 1) << "it left until it was off";
        }
        EXPECT_FALSE(rival->gameObject()->activeSelf());
        // Three records have become two. The dead rival's stays, because its object is still on.
        EXPECT_EQ(w.C()->NPCS.size(), 2u) << "its record is gone";
        EXPECT_EQ(dead->count("remove"), 0);
        EXPECT_GT(other->count("mid"), 0);
        EXPECT_EQ(other->count("remove"), 0);
    }
}

TEST(EnemyRecordActions, ActOnTheFirstSuitableRecordAtTheirStartAndAlwaysGoOn) {
    struct row {
        const char* what;
        const char* kind;
        const char* target;  // STR1, or STR3 for the death message
        bool BOOL1;
    };
    const row rows[] = {
        {"remove at once: the first with a living object", "CA_remove_immediately", "twin", false},
        {"hold back", "CA_hold_front", "twin", false},
        {"release a record that is not held", "CA_hold_front", "twin", true},
        {"death message to the living twin", "CA_add_death_msg", "twin", false},
        {"death message to a dead combatant", "CA_add_death_msg", "dead", false},
        {"a name nobody has", "CA_hold_front", "nobody", false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        enemy_world w;
        ACT a = w.act(r.kind, r.target, 0, 0, r.BOOL1);
        message_window window;
        if (std::string(r.kind) == "CA_add_death_msg") {
            // The death message finds its combatant by STR3; STR1 and STR2 are what the message
            // says and who says it, and end up in DeathNPC and DeathSAY.
            a.STR3 = r.target;
            a.STR1 = "hero";
            a.STR2 = "$gotcha";
            a.MW1 = &window;
        }
        w.run(w.idle());
        // The order decides the outcome: record 0 is "dead", record 1 the twin without life and
        // record 2 the living twin. Removal and holding take record 1, while the message passes it
        // over for record 2.
        enemy_test_npc* dead = w.add("dead", 0);
        enemy_test_npc* first = w.add("twin", 0);  // dead, but with a living object
        enemy_test_npc* second = w.add("twin");
        w.restart(a);
        EXPECT_EQ(w.frames_until_z(2), 1) << "it went on";

        const std::string kind = r.kind;
        if (kind == "CA_remove_immediately") {
            EXPECT_FALSE(first->gameObject()->activeSelf());
            EXPECT_TRUE(second->gameObject()->activeSelf());
        } else if (kind == "CA_hold_front") {
            bool any_held = false;
            for (const auto& rec : w.C()->NPCS) any_held = any_held || rec.hold_front;
            // BOOL1 turns the hold into a release. As nobody was held, that row must leave every
            // record free, like the row with an unknown name.
            const bool held = std::string(r.target) == "twin" && !r.BOOL1;
            EXPECT_EQ(any_held, held);
            if (held) {
                EXPECT_TRUE(w.C()->NPCS[1].hold_front) << "the first of the name, alive or not";
            }
        } else {
            const bool to_living = std::string(r.target) == "twin";
            EXPECT_EQ(second->DeathMW, to_living ? &window : nullptr);
            if (to_living) {
                EXPECT_TRUE(second->DeathNPC == "hero" && second->DeathSAY == "$gotcha");
            }
            EXPECT_EQ(first->DeathMW, nullptr);
            EXPECT_EQ(dead->DeathMW, nullptr) << "a dead combatant gets no message";
        }
    }
}

TEST(EnemyAttack, HardnessLevelsPickTheirEntryAndAnEmptyListKeepsWhatWasThere) {
    struct row {
        int INT1;
        float bomb_culldown;  // the combat's cool-down after the bomb attack starts
        float gauge_speed;    // the gauge's vel_lvl after the gun attack starts
    };
    // Levels count from 1 and are kept within the list: 3 takes the third entry, 0.9 and 4.5,
    // while 9 falls back to the last of four and 0 and -2 to the first.
    const row with_lists[] = {{1, 1.6f, 2}, {3, 0.9f, 4.5f}, {4, 0.7f, 6}, {9, 0.7f, 6}, {0, 1.6f, 2}, {-2, 1.6f, 2}};
    for (bool empty : {false, true}) {
        for (const row& r : with_lists) {
            SCOPED_TRACE((empty ? "empty lists, level " : "level ") + std::to_string(r.INT1));
            enemy_world w;
            nui_ene_gun_aiming* gauge = w.gauge();
            ASSERT_NE(gauge, nullptr);
            // A value that is in none of the lists, so that an unchanged gauge can be told from
            // one that was set.
            gauge->vel_lvl = 1.25f;
            if (empty) {
                w.PL->biker_bomb_attack_culldowns.clear();
                w.PL->biker_gun_attack_hardness.clear();
            } else {
                w.PL->biker_bomb_attack_culldowns = {1.6f, 1.2f, 0.9f, 0.7f};
                w.PL->biker_gun_attack_hardness = {2, 3, 4.5f, 6};
            }
            w.run(w.idle());
            w.add("thrower");
            task_combat* C = w.C();
            C->attak_count = 2;
            C->attak_culldown = 0.5f;
            ACT bomb = w.act("CA_biker_bomb_attack", "thrower", r.INT1, 3);
            // The start is called directly and no frame is stepped, so the values below come from
            // the start alone.
            bomb.CAS->action_start(bomb);
            EXPECT_FLOAT_EQ(C->attak_culldown_max, empty ? 3.4f : r.bomb_culldown);
            EXPECT_EQ(C->attak_count_max, 3);
            EXPECT_EQ(C->attak_count, 2) << "the counters are not reset";
            EXPECT_FLOAT_EQ(C->attak_culldown, 0.5f);

            ACT gun = w.act("CA_biker_gun_attack", "thrower", r.INT1, 5);
            gun.CAS->action_start(gun);
            EXPECT_FLOAT_EQ(gauge->vel_lvl, empty ? 1.25f : r.gauge_speed);
            // The gun attack starts after the bomb attack on the same combat, so its 2.3 and 5
            // have replaced the earlier limits. Its cool-down is the same at each level; the level
            // only sets the speed of the gauge.
            EXPECT_FLOAT_EQ(C->attak_culldown_max, 2.3f);
            EXPECT_EQ(C->attak_count_max, 5);
            EXPECT_EQ(C->attak_count, 2);
            EXPECT_FALSE(C->next_action_request) << "the thrower lives: the attacks run";
        }
    }
}

TEST(EnemyAttack, EveryRecordOfTheNameActsEachFrameWhileTheOthersKeepTheirPlaces) {
    struct row {
        const char* kind;
        const char* call;
    };
    for (const row& r : {row{"CA_biker_bomb_attack", "bomb"}, row{"CA_biker_gun_attack", "gun"},
                         row{"CA_jeep_ram_attack", "ram"}, row{"CA_biker_drop_item", "drop"}}) {
        SCOPED_TRACE(r.kind);
        enemy_world w;
        w.run(w.idle());
        enemy_test_npc* a = w.add("pair");
        enemy_test_npc* b = w.add("pair");
        enemy_test_npc* held = w.add("held", 2, true);
        enemy_test_npc* mid = w.add("mid");
        w.restart(w.act(r.kind, "pair", 1, 2));
        w.step(5);
        EXPECT_FALSE(w.z_started()) << "the combatant ends it, not the action";
        // Five steps give five calls to each of the pair. For the gun this holds without a rider,
        // because the test combatant notes the call before it looks for one.
        EXPECT_EQ(a->count(r.call), 5);
        EXPECT_EQ(b->count(r.call), 5) << "both records of the name";
        // The attack takes the place of the follow step: a combatant that the action drives is not
        // also asked to keep its distance.
        EXPECT_EQ(a->count("mid") + a->count("hold"), 0);
        EXPECT_EQ(held->count("hold"), 5);
        EXPECT_EQ(mid->count("mid"), 5);
        EXPECT_EQ(held->count(r.call) + mid->count(r.call), 0);
        // The combatant asks for the next action when it is done.
        w.C()->next_action();
        EXPECT_EQ(w.frames_until_z(2), 1);
    }
}

TEST(EnemyAttack, AMissingOrDeadCombatantOrABikerWithoutABoxLetsTheScriptGoOnAtOnce) {
    struct row {
        const char* what;
        const char* kind;
        const char* STR1;
    };
    const row rows[] = {
        {"bomb attack by a dead biker", "CA_biker_bomb_attack", "dead"},
        {"gun attack by nobody", "CA_biker_gun_attack", "nobody"},
        {"ram by a dead jeep", "CA_jeep_ram_attack", "dead"},
        {"hostage for a dead jeep", "CA_jeep_add_host", "dead"},
        {"drop by a biker without a box", "CA_biker_drop_item", "rider"},
        {"drop by nobody", "CA_biker_drop_item", "nobody"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        enemy_world w;
        w.run(w.idle());
        enemy_test_npc* rider = w.add("rider", 2, false, true);  // steps once: the dead one comes after
        enemy_test_npc* dead = w.add("dead", 0);
        // Emptied so that the comparison at the end sees only what was called after the restart.
        rider->calls.clear();
        ASSERT_FALSE(rider->BIKER->item);
        ACT a = w.act(r.kind, r.STR1, 1, 2);
        // Each row gets an object in GO1, so that the hostage row ends because the jeep is dead
        // and not because there is nothing to hand over.
        a.GO1 = w.world.createObject("hostage_tpl");
        w.restart(a);
        EXPECT_EQ(w.frames_until_z(2), 1);
        // Only the combat's own follow step while the request waits: no attack, no hostage.
        for (const enemy_test_npc* n : {dead, rider}) EXPECT_EQ(n->calls, std::vector<std::string>{"mid"});
    }
}

TEST(EnemyAttack, ADropRunsForARiderWithABoxOrForARiderlessCarrier) {
    for (bool jeep : {false, true}) {
        SCOPED_TRACE(jeep ? "a carrier without a rider" : "a rider with a box");
        enemy_world w;
        w.run(w.idle());
        enemy_test_npc* carrier = w.add("carrier", 2, false, !jeep);
        // For the rider the box is what lets the drop run, as the row without one above shows. The
        // carrier without a rider gets none and drops all the same.
        if (!jeep) carrier->BIKER->item = w.world.createObject("box")->addComponent<item_box>();
        carrier->calls.clear();
        w.restart(w.act("CA_biker_drop_item", "carrier"));
        w.step(3);
        EXPECT_FALSE(w.z_started());
        EXPECT_EQ(carrier->count("drop"), 3);
    }
}

TEST(EnemyAttack, ARamAllowsExactlyOneWhateverTheCountersWereAndADeadJeepLeavesItToTheRecordsGoing) {
    for (bool noene_next : {false, true}) {
        SCOPED_TRACE(noene_next ? "ends once no record has the name" : "plain asset");
        enemy_world w;
        w.run(w.idle());
        enemy_test_npc* jeep = w.add("jeep");
        task_combat* C = w.C();
        // All four counters get values the ram must not keep, so that each check below can fail on
        // its own.
        C->attak_count = 4;
        C->attak_culldown = 2;
        C->attak_count_max = 7;
        C->attak_culldown_max = 3;
        ACT ram = w.act("CA_jeep_ram_attack", "jeep");
        // The flag belongs to the action, not to the record, so it still holds for the copy of the
        // record that restart() puts into the combat.
        ram.CAS->update_noene_str1_next = noene_next;
        w.restart(ram);
        // None of one attack used and no cool-down to wait for: the ram may begin at once, and
        // just once.
        EXPECT_EQ(C->attak_count, 0);
        EXPECT_FLOAT_EQ(C->attak_culldown, 0);
        EXPECT_EQ(C->attak_count_max, 1);
        EXPECT_FLOAT_EQ(C->attak_culldown_max, 0);

        // The jeep dies mid-ram: it asks for nothing, and the action stays.
        jeep->OBJ->life_prop_ID->count = 0;
        w.step(5);
        EXPECT_FALSE(w.z_started());
        // Until now the dead jeep still had its record, so neither row went on. Switching the
        // object off takes the record out of the combat, and only the action with the flag set
        // treats that as its end.
        jeep->gameObject()->setActive(false);  // the wreck's clean-up
        const int n = w.frames_until_z(5);
        if (noene_next) {
            EXPECT_GT(n, 0) << "the record left, so the script goes on";
        } else {
            EXPECT_EQ(n, -1) << "only a death message would end it now";
        }
    }
}

TEST(EnemyAttack, TheJeepTakesItsHostageTheCarrierItsBoxAndTheGunComesOutOnlyForARider) {
    enemy_world w;
    w.run(w.idle());
    enemy_test_npc* dead = w.add("jeep", 0);
    enemy_test_npc* jeep = w.add("jeep");
    ACT host = w.act("CA_jeep_add_host", "jeep");
    host.GO1 = w.world.createObject("hostage_rider");
    host.CAS->action_start(host);
    ACT box = w.act("CA_add_item", "jeep");
    box.GO1 = w.world.createObject("airbox_coins");
    box.CAS->action_start(box);
    // The exact list shows that each object was handed over once, to the living jeep, in the order
    // of the two starts.
    EXPECT_EQ(jeep->calls, (std::vector<std::string>{"host:hostage_rider", "item:airbox_coins"}));
    EXPECT_TRUE(dead->calls.empty()) << "the first living one of the name";
    EXPECT_TRUE(w.C()->next_action_request);

    // A gun attack on a record without a rider runs without a gun; with one his gun comes out.
    w.C()->next_action_request = false;
    ACT gun = w.act("CA_biker_gun_attack", "jeep", 1, 1);
    gun.CAS->action_start(gun);
    EXPECT_FALSE(w.C()->next_action_request);
    enemy_test_npc* gunner = w.add("gunner", 2, false, true);
    ACT gun2 = w.act("CA_biker_gun_attack", "gunner", 1, 1);
    gun2.CAS->action_start(gun2);
    EXPECT_TRUE(gunner->BIKER->gun->activeSelf());
}

TEST(EnemyAttack, AGunAttackOfThreeShotsFiresEachAfterItsAimingTimeAndEndsAfterTheThird) {
    enemy_world w;
    w.B->ignor_crash = true;  // the hits do not end the hero's ride
    w.run(w.idle());
    enemy_test_npc* gunner = w.add("gunner", 2, false, true);
    biker* rider = gunner->BIKER.get();
    task_combat* C = w.C();
    C->reset_attack();
    w.restart(w.act("CA_biker_gun_attack", "gunner", 2, 3));
    std::vector<float> aimed_for;  // the attack timer at each shot
    int ended_at = -1;
    // The loop runs its full length even after the attack has ended, so that a fourth shot would
    // be caught by the count below.
    for (int frame = 1; frame <= 900; ++frame) {
        const float before = rider->shot_hend_phase;
        w.step();
        // A shot is the frame in which the phase arrives at 1 from below; frames in which it stays
        // there are not counted again. The timer is read in that same frame and so tells how long
        // he aimed.
        if (rider->shot_hend_phase == 1 && before < 1) aimed_for.push_back(C->attak_culldown);
        if (ended_at < 0 && w.z_started()) ended_at = frame;
    }
    ASSERT_GT(ended_at, 0) << "the rider ended the attack";
    ASSERT_EQ(aimed_for.size(), 3u) << "and no shot came after the third";
    for (float t : aimed_for) {
        EXPECT_GT(t, 2.3f);
        // The timer counts up and the shot comes in the first frame past 2.3. With frames of 0.02,
        // for example, it must lie above 2.3 and at or below 2.33.
        EXPECT_LE(t, 2.3f + 1.5f * action_world::frame_dt());
    }
    // Three aimings one after the other take more than 6.9 seconds, so an attack that ended sooner
    // would have skipped part of one.
    EXPECT_GT(ended_at * action_world::frame_dt(), 3 * 2.3f);
    EXPECT_EQ(C->attak_count, 0) << "reset as the attack ended";
    EXPECT_FALSE(rider->ene_aiming);
}

TEST(EnemyActionsCheck, TheContentCheckJudgesScriptsThatUseTheEnemyActions) {
    enemy_world w;
    eng::GameObject* thrower = w.tpl("tpl_thrower");
    // Each faulty record has one fault of its own: an entry without a template, a gun attack the
    // thrower does not list, a bomb attack with INT2 at 0, a name no entry makes and a death
    // message without a window.
    task_combat* script = w.make_script({action_world::make_phase({
        w.entry("CA_add_front", thrower, "thrower", 2),
        w.entry("CA_add_back", nullptr, "ghost", 2),
        w.act("CA_biker_bomb_attack", "thrower", 1, 2),
        w.act("CA_biker_gun_attack", "thrower", 1, 2),
        w.act("CA_biker_bomb_attack", "thrower", 1, 0),
        w.act("CA_hold_front", "stranger"),
        w.act("CA_add_death_msg", "hero"),
    })});
    script->name = "enemy_check";
    const std::vector<std::string> lines = check_combat_script(*script);
    auto said = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(said("GO1 is empty"), 1) << "the entry without a template";
    EXPECT_EQ(said("has no biker_gun_attack"), 1);
    EXPECT_EQ(said("has no biker_bomb_attack"), 0);
    EXPECT_EQ(said("INT2 is empty"), 1) << "a bomb attack of no bombs";
    EXPECT_EQ(said("makes the record \"stranger\""), 1);
    EXPECT_EQ(said("MW1 is empty"), 1);
    // In a death message STR1 is the speaker and not a combatant it addresses, so "hero" needs no
    // entry.
    EXPECT_EQ(said("makes the record \"hero\""), 0);
    EXPECT_EQ(said("makes the record \"thrower\""), 0);
    // The five faults make five lines; the total guards against a sound record, such as the first
    // bomb attack, drawing a warning of another wording.
    EXPECT_EQ(lines.size(), 5u);
}
