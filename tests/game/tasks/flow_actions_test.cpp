// The phase-flow combat actions on the running combat: the conditions of the jumps and of the
// repetition, the jumps by index and by name, the repetition of a phase and the random pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/time/Random.h"
#include "game/core/debug.h"
#include "game/player/bike.h"
#include "game/player/player.h"
#include "game/tasks/actions/repit_condition.h"
#include "game/tasks/g_event.h"
#include "game/tasks/task_controller.h"
#include "tests/game/tasks/action_world.h"
#include "tests/support/TestWorld.h"

using namespace combat_action_testing;
using RT = task_combat::repit_type;

namespace {

// EXPECT_EQ is a macro and compares with a vector of strings, so a bare braced list of literals
// could not be passed to it; this gives the list its type.
std::vector<std::string> names(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }

// Sets only the action and its condition. Whatever the condition compares with (INT1, STR1, GO1,
// BOOL1) and the target of a jump are left to the caller.
ACT cond(combat_actions* CAS, RT type) {
    ACT r = action_world::rec(CAS);
    r.REPIT_TYPE = type;
    return r;
}

// The frame in which the n-th start of `name` happened, or -1.
long long start_frame(const std::string& name, int n = 0) {
    // The name is compared first, so n-- counts only matching starts: after the starts a, b, a,
    // start_frame("a", 1) passes over the first a and returns the frame of the third start.
    for (const auto& s : action_probe::starts())
        if (s.name == name && n-- == 0) return s.frame;
    return -1;
}

}  // namespace

// Asks the condition function directly, without running a script: every row fills a combat of its
// own, and the same record is then put to all three askers. The world is needed for the combatants
// and for the bike, whose nitro one of the conditions reads.
TEST(FlowConditions, EachKindTestsItsOwnValuesAndAValueItDoesNotTestNeverHolds) {
    action_world w;
    eng::GameObject* box = w.world.createObject("box");
    g_event challenge;
    property nitro;
    // The nitro rows write through this pointer, so a bike that has no nitro property borrows the
    // local one for the length of the test.
    if (!w.B->prop_nitro_ID) w.B->prop_nitro_ID = &nitro;
    using set_fn = std::function<void(task_combat&, ACT&)>;
    auto npc = [&](const char* name, float life, bool hold = false) {
        // The setter runs later, in the loop over the rows, so name, life and hold are copied into
        // it; the world outlives the table and is taken by reference.
        return [=, &w](task_combat& c, ACT&) { w.add_npc_to(c, name, life, hold); };
    };
    auto both = [](set_fn a, set_fn b) { return [=](task_combat& c, ACT& r) { a(c, r); b(c, r); }; };
    auto caught = [&](std::vector<std::string> items, bool with_box, bool bool1) {
        return [=](task_combat& c, ACT& r) {
            c.catched_items = items;
            if (with_box) r.GO1 = eng::Ref<eng::GameObject>(box);
            r.BOOL1 = bool1;
        };
    };
    auto counter = [](int n) { return [=](task_combat& c, ACT&) { c.on_road_counter = n; }; };
    // The count lives on the bike and not on the row's combat, so it carries over from row to row;
    // each nitro row therefore sets its own value.
    auto nitro_at = [&](float n) { return [=, &w](task_combat&, ACT&) { w.B->prop_nitro_ID->count = n; }; };
    const set_fn nothing = [](task_combat&, ACT&) {};
    struct row {
        const char* what;
        RT type;
        int INT1;
        set_fn set;
        // The expected answers of the jump by index, the jump by name and the repetition, in that
        // order. They differ because an asker answers false for a kind it does not test, even
        // where the state would fulfil it.
        bool by_index, by_name, repit;
    };
    // Limits are strict: life 3 is neither less nor more than 3. A held combatant does not count
    // as alive, and its life is compared only by the repetition's npc_life_more. no_npcs and the
    // npcs_count kinds count records, so a dead combatant still counts. For item_catched BOOL1
    // turns the answer round, and without GO1 any caught item will do: with {"other"} caught and
    // no GO1 the repetition holds for BOOL1 false and fails for BOOL1 true.
    const row rows[] = {
        {"a living combatant", RT::npcs_alive, 0, npc("a", 1), true, true, true},
        {"only a held living one and a dead one", RT::npcs_alive, 0, both(npc("a", 1, true), npc("b", 0)), false, false, false},
        {"a living a", RT::npc_alive, 0, npc("a", 1), true, true, true},
        {"a held living a and a living b", RT::npc_alive, 0, both(npc("a", 1, true), npc("b", 1)), false, false, false},
        {"a dead a", RT::npc_alive, 0, npc("a", 0), false, false, false},
        {"a at life 2 below 3", RT::npc_life_less, 3, npc("a", 2), true, true, false},
        {"a dead a below 3", RT::npc_life_less, 3, npc("a", 0), true, true, false},
        {"a at life 3", RT::npc_life_less, 3, npc("a", 3), false, false, false},
        {"a held a at life 2", RT::npc_life_less, 3, npc("a", 2, true), false, false, false},
        {"a at life 4 above 3", RT::npc_life_more, 3, npc("a", 4), true, true, true},
        {"a held a at life 4", RT::npc_life_more, 3, npc("a", 4, true), false, false, true},
        {"a at life 3", RT::npc_life_more, 3, npc("a", 3), false, false, false},
        {"always", RT::always, 0, nothing, true, true, true},
        {"the box caught, BOOL1 false", RT::item_catched, 0, caught({"box"}, true, false), false, false, true},
        {"another caught, BOOL1 false", RT::item_catched, 0, caught({"other"}, true, false), false, false, false},
        {"another caught, BOOL1 true", RT::item_catched, 0, caught({"other"}, true, true), false, false, true},
        {"the box caught, BOOL1 true", RT::item_catched, 0, caught({"box"}, true, true), false, false, false},
        {"no GO1, something caught, BOOL1 false", RT::item_catched, 0, caught({"other"}, false, false), false, false, true},
        {"no GO1, nothing caught, BOOL1 false", RT::item_catched, 0, caught({}, false, false), false, false, false},
        {"no GO1, nothing caught, BOOL1 true", RT::item_catched, 0, caught({}, false, true), false, false, true},
        {"no GO1, something caught, BOOL1 true", RT::item_catched, 0, caught({"other"}, false, true), false, false, false},
        {"nitro 1", RT::have_nitro, 0, nitro_at(1), false, false, true},
        {"nitro 0", RT::have_nitro, 0, nitro_at(0), false, false, false},
        {"no records", RT::no_npcs, 0, nothing, true, true, false},
        {"one dead record", RT::no_npcs, 0, npc("a", 0), false, false, false},
        {"counter 1 below 2", RT::on_road_less_counter, 2, counter(1), true, true, true},
        {"counter 2", RT::on_road_less_counter, 2, counter(2), false, false, false},
        {"counter 3 above 2", RT::on_road_more_counter, 2, counter(3), true, true, true},
        {"counter 2", RT::on_road_more_counter, 2, counter(2), false, false, false},
        {"a challenge", RT::challange_exist, 0, [&](task_combat& c, ACT&) { c.cur_challange = &challenge; }, false, false, true},
        {"no challenge", RT::challange_exist, 0, nothing, false, false, false},
        {"one record below 2", RT::npcs_count_less, 2, npc("a", 0), false, true, false},
        {"two records", RT::npcs_count_less, 2, both(npc("a", 0), npc("b", 0)), false, false, false},
        {"two records above 1", RT::npcs_count_more, 1, both(npc("a", 0), npc("b", 0)), false, true, false},
        {"one record", RT::npcs_count_more, 1, npc("a", 0), false, false, false},
    };
    for (const row& r : rows) {
        // A new combat for each row, so that records, caught items, the counter and the challenge
        // of one row cannot reach the next.
        task_combat c;
        ACT a;
        a.REPIT_TYPE = r.type;
        a.INT1 = r.INT1;
        // Every row names "a", also those whose kind looks at the whole combat. That is why a
        // living b does not help in the npc_alive row where a is held.
        a.STR1 = "a";
        r.set(c, a);
        // The enum's name table is indexed by the enumerator's value, so a failure shows the kind
        // by name; several rows share the same description.
        SCOPED_TRACE(testing::Message() << eng::EnumNames<RT>::names()[static_cast<size_t>(r.type)] << ": " << r.what);
        EXPECT_EQ(repit_condition_holds(flow_asker::goto_phase, a, c), r.by_index);
        EXPECT_EQ(repit_condition_holds(flow_asker::goto_phase_name, a, c), r.by_name);
        EXPECT_EQ(repit_condition_holds(flow_asker::repit, a, c), r.repit);
    }
    // The coin: both sides for the jump by name, never for the others.
    task_combat c;
    ACT a;
    a.REPIT_TYPE = RT::rnd_50x50;
    int heads = 0;
    // The bool adds 0 or 1 to heads. The other two askers are asked in every round as well,
    // because a single false from them could be chance.
    for (int i = 0; i < 200; ++i) {
        heads += repit_condition_holds(flow_asker::goto_phase_name, a, c);
        EXPECT_FALSE(repit_condition_holds(flow_asker::goto_phase, a, c));
        EXPECT_FALSE(repit_condition_holds(flow_asker::repit, a, c));
    }
    // A fair coin gives about 100 of 200 with a standard deviation near 7, so these limits lie
    // more than five deviations out: chance hardly ever breaks them, while a coin stuck on one
    // side gives 0 or 200.
    EXPECT_GT(heads, 60);
    EXPECT_LT(heads, 140);
    // nitro is declared after w and so destroyed before it; the bike must not keep a pointer to it
    // while the world is torn down.
    if (w.B->prop_nitro_ID == &nitro) w.B->prop_nitro_ID = nullptr;
}

// A repetition that holds takes no frame of its own: it starts the phase's first action in the
// frame in which it is reached itself.
TEST(RepitAction, AlwaysRepeatsItsPhaseWithTheOtherActionsOneAFrame) {
    action_world w;
    ACT repeat = cond(w.kind("CA_repit"), RT::always);
    w.start({action_world::make_phase({w.rec(w.probe("a")), w.rec(w.probe("b")), repeat}),
             action_world::make_phase({w.rec(w.probe("z"))})});
    // The first a starts with the script, before any step, so seven steps make eight starts: a in
    // frame 0, b in 1, the repeat together with a in 2, b in 3, and so on up to b in 7.
    w.step(7);
    EXPECT_EQ(action_probe::names(), names({"a", "b", "a", "b", "a", "b", "a", "b"}));
    const auto& s = action_probe::starts();
    for (size_t i = 1; i < s.size(); ++i) EXPECT_EQ(s[i].frame, s[i - 1].frame + 1) << "start " << i;
    EXPECT_EQ(w.C()->cur_phase, 0);
}

// A repetition that fails does cost a frame, unlike one that holds. With a in frame 0 the
// condition fails in frame 1, as the combat has no records, and z of the next phase starts in
// frame 2.
TEST(RepitAction, AConditionThatFailsGoesOnInTheNextFrame) {
    action_world w;
    w.start({action_world::make_phase({w.rec(w.probe("a")), cond(w.kind("CA_repit"), RT::npcs_alive)}),
             action_world::make_phase({w.rec(w.probe("z"))})});
    w.step(3);
    EXPECT_EQ(action_probe::names(), names({"a", "z"}));
    EXPECT_EQ(start_frame("z"), start_frame("a") + 2) << "the repeat's own frame, then z";
}

TEST(RepitAction, ItemCaughtWithBool1RepeatsUntilTheItemIsCaughtOrWithoutATemplateAnyItem) {
    for (bool with_template : {true, false}) {
        SCOPED_TRACE(with_template ? "GO1 names the box" : "no GO1");
        action_world w;
        ACT repeat = cond(w.kind("CA_repit"), RT::item_catched);
        // With BOOL1 set the condition holds as long as the item has not been caught, so the phase
        // loops until it is.
        repeat.BOOL1 = true;
        if (with_template) repeat.GO1 = eng::Ref<eng::GameObject>(w.world.createObject("box"));
        w.start({action_world::make_phase({w.rec(w.probe("a")), repeat}),
                 action_world::make_phase({w.rec(w.probe("z"))})});
        // The phase holds only a and the repeat, so a starts once with the script and once in each
        // of the six frames: seven starts.
        w.step(6);
        EXPECT_EQ(start_frame("z"), -1) << "nothing caught: the phase repeats";
        EXPECT_EQ(action_probe::starts().size(), 7u) << "the repeat and the phase's first action share a frame";
        w.C()->catched_items.push_back("sign");
        w.step(4);
        // "sign" is not the name of the object in GO1, so the phase with a template goes on
        // repeating; without one any item ends the loop, and z has started by now.
        EXPECT_EQ(start_frame("z") != -1, !with_template) << "another item";
        // Without a template the script may already have run out after z, and then there is no
        // running combat left to add an item to.
        if (w.C()) w.C()->catched_items.push_back("box");
        w.step(4);
        EXPECT_NE(start_frame("z"), -1);
    }
}

// INT2 is the index of the target phase. A jump that is taken starts the target's first action in
// its own frame; one that is not taken acts as a plain next action, and the following phase begins
// a frame later.
TEST(GotoPhase, JumpsToItsTargetStartingAnInstantFirstActionInTheSameFrame) {
    struct row {
        const char* what;
        RT type;
        int INT2;
        bool add_record;
        std::vector<std::string> started;  // after a few frames
        bool ended;                        // the script ended in the frame of the jump
    };
    // The three phases have the indices 0 to 2, so 3 is past the end and ends the script at once.
    // A negative index does not end it: the jump is passed over although its condition holds.
    const row rows[] = {
        {"to phase 2", RT::always, 2, false, {"a", "c"}, false},
        {"past the last phase", RT::always, 3, false, {"a"}, true},
        {"to a negative index", RT::always, -1, false, {"a", "b", "c"}, false},
        {"a condition that fails", RT::no_npcs, 2, true, {"a", "b", "c"}, false},
        {"a value the jump does not test", RT::have_nitro, 2, false, {"a", "b", "c"}, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        action_world w;
        // Gives the bike nitro where it has the property, so that have_nitro would be fulfilled;
        // the jump must then fail because it does not test this kind and not because the count is
        // 0.
        if (w.B->prop_nitro_ID) w.B->prop_nitro_ID->count = 5;
        ACT jump = cond(w.kind("CA_goto_phase"), r.type);
        jump.INT2 = r.INT2;
        w.start({action_world::make_phase({w.rec(w.probe("a")), jump}), action_world::make_phase({w.rec(w.probe("b"))}),
                 action_world::make_phase({w.rec(w.probe("c"))})});
        // Records belong to the running combat, so they can be added only after the start. That is
        // early enough, as only a has started and the jump asks its condition in the next frame.
        if (r.add_record) w.add_npc("x", 1);
        const long long a = start_frame("a");
        w.step();  // the jump's frame
        EXPECT_EQ(w.C() == nullptr, r.ended);
        if (r.started.size() == 2) { EXPECT_EQ(start_frame("c"), a + 1) << "in the jump's frame"; }
        // Enough for the longest way: a in frame 0, the jump in 1, b in 2, c in 3, and the script
        // is over in frame 4.
        w.step(3);
        EXPECT_EQ(action_probe::names(), r.started);
        if (r.started.size() == 3) { EXPECT_EQ(start_frame("b"), a + 2) << "a plain next action"; }
        EXPECT_EQ(w.C(), nullptr) << "the script is over";
    }
}

// The target is found by the phase name in STR2. An unknown name does not go on to the next phase
// as a negative index does in CA_goto_phase: it starts the current phase again, so "nowhere"
// behaves just like "first".
TEST(GotoPhaseName, JumpsByNameAndAnUnknownNameRestartsTheCurrentPhase) {
    struct row {
        const char* target;
        const char* next;
    };
    for (const row& r : {row{"third", "c"}, row{"first", "a"}, row{"nowhere", "a"}}) {
        SCOPED_TRACE(r.target);
        action_world w;
        ACT jump = cond(w.kind("CA_goto_phase_name"), RT::npcs_count_more);
        // The one record added below is more than 0, so the jump is taken in every row. Only the
        // jump by name tests this kind; by index it would never hold.
        jump.INT1 = 0;
        jump.STR2 = r.target;
        w.start({action_world::make_phase({w.rec(w.probe("a")), jump}, "first"),
                 action_world::make_phase({w.rec(w.probe("b"))}, "second"),
                 action_world::make_phase({w.rec(w.probe("c"))}, "third")});
        w.add_npc("x", 1);
        w.step();
        ASSERT_EQ(action_probe::starts().size(), 2u);
        EXPECT_EQ(action_probe::starts()[1].name, r.next);
        EXPECT_EQ(action_probe::starts()[1].frame, start_frame("a") + 1);
    }
}

TEST(RandomPool, TheDrawnEntryRunsInPlaceOfThePoolActionAndTheLogNamesIt) {
    action_world w;
    // The line about the drawn entry needs both the combat log switched on and a level that lets
    // Info through. Lines kept by earlier tests are cleared so that the search below cannot find
    // an old one.
    G::get(&G::DBG)->log_combat = true;
    eng::Log::setMinimumLevel(eng::LogLevel::Info);
    eng::Log::keepLines(200);
    eng::Log::clearKept();
    ACT wait = w.rec(w.kind("CA_wait", "short_wait"));
    wait.FLT1 = 0.1f;
    phase p = action_world::make_phase({w.rec(w.kind("CA_RND_pool")), w.rec(w.probe("z"))});
    // With a single entry the draw can only give index 0, which fixes both cur_rnd_pool and the
    // text of the log line.
    p.RND_POOL = {wait};
    w.start({p});
    EXPECT_EQ(w.C()->cur_rnd_pool, 0);
    EXPECT_FLOAT_EQ(w.C()->timer, 0.1f) << "the entry's start, with its own slots";
    int frames = 0;
    while (start_frame("z") == -1 && frames < 60) {
        w.step();
        ++frames;
    }
    // An entry that was not waited for would let z start well before the sixth frame, and one that
    // never ended would run into the loop's limit of 60.
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 8);
    const auto& lines = eng::Log::keptLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("record 0 pool entry 0 CA_wait \"short_wait\"") != std::string::npos;
    }));
    // The log's settings outlive this test, so they are set back to quiet. The checks above are
    // EXPECTs, which do not leave the function, so this is reached even when one of them fails.
    G::get(&G::DBG)->log_combat = false;
    eng::Log::keepLines(0);
    eng::Log::setMinimumLevel(eng::LogLevel::Error);
}

TEST(RandomPool, AnEntryWithoutAnActionGoesOnAtOnce) {
    action_world w;
    phase p = action_world::make_phase({w.rec(w.probe("a")), w.rec(w.kind("CA_RND_pool")), w.rec(w.probe("z"))});
    // The record has no action at all. Drawing it must not stall the script: z starts in frame 1,
    // the frame of the pool action.
    p.RND_POOL = {action_world::rec(nullptr)};
    w.start({p});
    w.step();
    EXPECT_EQ(start_frame("z"), start_frame("a") + 1) << "in the pool action's own frame";
}

// A pool whose entries are pool actions would draw again in the same instant, without end (a
// stack overflow): a drawn pool is never started and takes no time, as an empty entry does.
TEST(RandomPool, ADrawnPoolActionIsNeverStartedAndGoesOnAtOnce) {
    // The second round has three entries, so the draw may give a pool or the real one. Both ways
    // must lead on to z, whichever comes up.
    for (int real_entries : {0, 1}) {
        SCOPED_TRACE(real_entries ? "a pool among a real entry" : "a pool of pools only");
        action_world w;
        combat_actions* pool = w.kind("CA_RND_pool");
        phase p = action_world::make_phase({w.rec(w.probe("a")), w.rec(pool), w.rec(w.probe("z"))});
        p.RND_POOL = {w.rec(pool), w.rec(pool)};
        if (real_entries) p.RND_POOL.push_back(w.rec(w.probe("real")));
        w.start({p});
        // Three steps cover the slower way: a in frame 0, "real" in 1 and z in 2.
        for (int i = 0; i < 3 && start_frame("z") == -1; ++i) w.step();
        ASSERT_NE(start_frame("z"), -1) << "the script went on past the pool";
        // The exact frame is checked only if a pool was drawn, because the real entry takes a
        // frame of its own before z.
        if (start_frame("real") == -1) {
            EXPECT_EQ(start_frame("z"), start_frame("a") + 1) << "in the pool action's own frame";
        }
    }
}

TEST(RandomPool, AnEntryThatEndsWhenItsCombatantIsGoneIsAskedEachFrame) {
    action_world w;
    combat_actions* ends_alone = w.kind("CA_wait", "wait_for_nobody");
    // This flag ends the action when the combatant named in its record's STR1 is not there. It is
    // set on the entry's action and not on the pool action, so it works only if the drawn entry is
    // the one being updated.
    ends_alone->update_noene_str1_next = true;
    ACT entry = w.rec(ends_alone);
    // Far longer than the test runs, so the wait cannot end by its timer and only the missing
    // combatant can let z start.
    entry.FLT1 = 100;
    entry.STR1 = "nobody";
    phase p = action_world::make_phase({w.rec(w.probe("a")), w.rec(w.kind("CA_RND_pool")), w.rec(w.probe("z"))});
    p.RND_POOL = {entry};
    w.start({p});
    w.step(3);
    EXPECT_EQ(start_frame("z"), start_frame("a") + 2) << "the entry ends in its first update";
}

TEST(RandomPool, EntriesOfListedAssetsLeaveThePoolOnceTheirCombatantIsDead) {
    action_world w;
    w.PL->check_ene_in_rnd_combat_actions = {"listed"};
    // The probe is named after the asset, so the list in PL matches it by that name and the starts
    // show which kind of entry was drawn.
    auto entry = [&](const char* asset, const char* str1) {
        ACT r = w.rec(w.probe(asset));
        r.STR1 = str1;
        return r;
    };
    phase p = action_world::make_phase(
        {w.rec(w.probe("a")), w.rec(w.kind("CA_RND_pool")), cond(w.kind("CA_repit"), RT::always)});
    // Two of the five must go: "gone" never gets a record and "dead" has life 0. The unlisted
    // entry names the same missing combatant but stays, as only listed assets are checked.
    p.RND_POOL = {entry("listed", "gone"), entry("listed", "dead"), entry("listed", "held"), entry("listed", "living"),
                  entry("unlisted", "gone")};
    w.start({p});
    // Added before the pool action's first frame, since it prunes the pool when it runs; otherwise
    // every listed entry would count as having no combatant.
    w.add_npc("dead", 0);
    w.add_npc("held", 1, true);
    w.add_npc("living", 1);
    w.step();
    // A reference into the running combat. It stays usable over the 60 steps below because the
    // phase repeats for ever and the combat never ends.
    auto& pool = w.C()->combat_phases[0].RND_POOL;
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[0].STR1, "held") << "a held combatant lives";
    EXPECT_EQ(pool[1].STR1, "living");
    EXPECT_EQ(pool[2].CAS->name, "unlisted");
    // Pruning works on the running combat's own copy of the phases, so a later start of the same
    // script has the full pool again.
    EXPECT_EQ(w.script->combat_phases[0].RND_POOL.size(), 5u) << "the asset keeps its pool";
    // A drawn entry stays in the pool: over the repetitions every one is drawn.
    w.step(60);
    EXPECT_EQ(pool.size(), 3u);
    const auto started = action_probe::names();
    EXPECT_EQ(std::count(started.begin(), started.end(), "listed") > 0 &&
                  std::count(started.begin(), started.end(), "unlisted") > 0,
              true);
}

// An empty pool differs from a drawn empty entry: the pool action uses up its frame, so z starts
// in frame 2 and not in frame 1.
TEST(RandomPool, APoolPrunedToEmptyIsAPlainNextAction) {
    action_world w;
    w.PL->check_ene_in_rnd_combat_actions = {"listed"};
    ACT gone = w.rec(w.probe("listed"));
    gone.STR1 = "gone";
    phase p = action_world::make_phase({w.rec(w.probe("a")), w.rec(w.kind("CA_RND_pool")), w.rec(w.probe("z"))});
    p.RND_POOL = {gone, gone};
    w.start({p});
    w.step(3);
    // After z the script may be over and its combat gone, so the pool can be looked at only if
    // there still is one.
    EXPECT_TRUE(w.C() == nullptr || w.C()->combat_phases[0].RND_POOL.empty());
    EXPECT_EQ(action_probe::names(), names({"a", "z"}));
    EXPECT_EQ(start_frame("z"), start_frame("a") + 2);
}

// The pool action has a combatant of its own in STR1. If that one is dead, the action is passed
// over before it prunes or draws; a held one counts as alive.
TEST(RandomPool, ItsOwnCombatantDeadItGoesOnWithoutTouchingThePool) {
    struct row {
        const char* what;
        float life;
        bool hold;
        bool runs;
    };
    for (const row& r : {row{"dead", 0, false, false}, row{"held and alive", 1, true, true}}) {
        SCOPED_TRACE(r.what);
        action_world w;
        w.PL->check_ene_in_rnd_combat_actions = {"listed"};
        ACT pool_action = w.rec(w.kind("CA_RND_pool"));
        pool_action.STR1 = "boss";
        ACT gone = w.rec(w.probe("listed"));
        gone.STR1 = "gone";
        phase p = action_world::make_phase({w.rec(w.probe("a")), pool_action, w.rec(w.probe("z"))});
        // A pass that prunes leaves only "kept", so the pool's size tells whether the action ran:
        // 1 if it did, 2 if it was passed over.
        p.RND_POOL = {gone, w.rec(w.probe("kept"))};
        w.start({p});
        w.add_npc("boss", r.life, r.hold);
        // A marker that no draw from this pool can produce, so finding 7 afterwards proves that
        // nothing was drawn.
        w.C()->cur_rnd_pool = 7;
        w.step();
        EXPECT_EQ(w.C()->combat_phases[0].RND_POOL.size(), r.runs ? 1u : 2u);
        EXPECT_EQ(w.C()->cur_rnd_pool == 7, !r.runs);
        w.step(2);
        EXPECT_EQ(action_probe::names(), r.runs ? names({"a", "kept", "z"}) : names({"a", "z"}));
    }
}

// Checks only the loading: actions are found by their asset name in CAS, and conditions by the
// enumerator's name. No combat is started.
TEST(FlowActionContent, ScriptsNameTheKindsAndSlotsAsContentDoes) {
    testing_support::TempContent dir;
    dir.write("assets/combat.json", R"([
      {"kind": "CA_wait", "name": "wait"},
      {"kind": "CA_repit", "name": "repit"},
      {"kind": "CA_RND_pool", "name": "pool"},
      {"kind": "CA_goto_phase_name", "name": "jump"},
      {"kind": "CA_set_on_road_counter", "name": "reset_counter"},
      {"kind": "task_combat", "name": "fight", "combat_phases": [
        {"name": "loop", "RND_POOL": [{"CAS": "wait", "FLT1": 0.5}],
         "MAIN_POOL": [{"CAS": "pool"}, {"CAS": "repit", "REPIT_TYPE": "item_catched", "BOOL1": true},
                       {"CAS": "jump", "REPIT_TYPE": "rnd_50x50", "STR2": "loop"}, {"CAS": "reset_counter", "INT1": 4}]}]}])");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    // Stops here if loading fails, with the first error as the message, since the checks below
    // need the asset.
    ASSERT_TRUE(content.load(diag)) << (diag.errors().empty() ? "" : diag.errors()[0]);
    auto* fight = content.asset<task_combat>("fight");
    ASSERT_NE(fight, nullptr);
    // at() throws for a missing phase or action, so a script that loaded incompletely fails the
    // test instead of reading past the end of a list.
    const auto& ph = fight->combat_phases.at(0);
    EXPECT_EQ(ph.RND_POOL.at(0).CAS->kindName(), "CA_wait");
    EXPECT_FLOAT_EQ(ph.RND_POOL.at(0).FLT1, 0.5f);
    EXPECT_EQ(ph.MAIN_POOL.at(1).REPIT_TYPE, RT::item_catched);
    EXPECT_EQ(ph.MAIN_POOL.at(2).REPIT_TYPE, RT::rnd_50x50);
    EXPECT_EQ(ph.MAIN_POOL.at(3).CAS->kindName(), "CA_set_on_road_counter");
    EXPECT_TRUE(ph.MAIN_POOL.at(0).CAS->addresses_record(ph.MAIN_POOL.at(0)));
    EXPECT_FALSE(ph.MAIN_POOL.at(3).CAS->waits_for_road_parts());
}
