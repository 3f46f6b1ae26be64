// The cut-scene player's step interpreter: its test order and fresh look-up, the actor steps,
// speech, waits, branches, the exit and the game hooks, run on the shipped game scene with a
// stage of the test's own.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/render/RenderComponent.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/OrvoPrefs.h"
#include "game/core/game_state.h"
#include "game/core/debug.h"
#include "game/player/bike.h"
#include "game/player/biker.h"
#include "game/player/player.h"
#include "game/shop/item.h"
#include "game/shop/item_perk_shop.h"
#include "game/shop/nui_subshop_item_inspector.h"
#include "game/shop/nui_shop.h"
#include "game/ui/message.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/ui/nui_group.h"
#include "game/screens/cutscene/cutscene_script_check.h"
#include "game/screens/cutscene/cutscene_steps.h"
#include "game/screens/cutscene/nui_cutscene_obj.h"
#include "game/screens/nui_special_place_cutscene.h"
#include "game/story/s_npc.h"
#include "tests/game/player/ride_world.h"

using K = place_cutscene::ev_type;
using ev = place_cutscene::cs_event;

namespace {

// Every slot but TYPE stays at the event's defaults, so TIMER is 1 and the three INT slots are -1.
// A bare wait_time made here therefore holds for one second.
ev make(K type) {
    ev e;
    e.TYPE = type;
    return e;
}
// STRING1 carries two meanings for the tests: an add step names the new copy with it, while the
// other actor steps look an actor up by it. The prefab matters to the steps that copy something,
// so it may stay null for the rest.
ev actor_step(K type, const std::string& name, eng::GameObject* prefab = nullptr) {
    ev e = make(type);
    e.STRING1 = name;
    e.PREFAB = prefab;
    return e;
}

// The game scene's cut-scene player on a stage of its own, with scripts the test writes.
struct stage {
    // Declared first, so it is ready before the constructor body reads the player from it and is
    // destroyed after the scripts below.
    ride_testing::ride_world r;
    nui_special_place_cutscene* p = nullptr;
    eng::GameObject* tpl = nullptr;  // a plain actor template
    // Held through pointers because CUTSCENE and the branch slots keep plain addresses of scripts.
    // Growing this vector moves the pointers and not the scripts, so an address given out earlier
    // stays good while the stage lives.
    std::vector<std::unique_ptr<place_cutscene>> scripts;

    // Swaps the scene's stage root for an empty object and clears the three actor lists, so
    // counts, indices and child numbers in the tests start from nothing. The kept log is cleared
    // last, which drops whatever loading the scene wrote and leaves logged() to search the lines
    // of the test itself.
    stage() {
        p = r.g->NUIplacecutscene.get();
        EXPECT_NE(p, nullptr);
        p->root = r.world.createObject("test_stage")->transform();
        tpl = r.world.createObject("crate");
        p->obj_all.clear();
        p->obj_horizontal.clear();
        p->obj_vertical.clear();
        // The expected entry positions are worked out with this spacing, so changing it changes
        // the figures in the test of the entering actors.
        p->linear_spacing = 0.4f;
        p->hold_timer = 0;
        eng::Log::keepLines(200);
        eng::Log::clearKept();
    }
    // The kept-line setting is static in the log, so it would outlast this stage if it were not
    // set back to 0.
    ~stage() { eng::Log::keepLines(0); }

    // The stage owns the script and the caller gets a plain pointer, which is what branch steps
    // and CUTSCENE take. It must not be used after the stage is gone.
    place_cutscene* script(const std::string& name, std::vector<ev> steps) {
        auto s = std::make_unique<place_cutscene>();
        s->name = name;
        s->EVS = std::move(steps);
        scripts.push_back(std::move(s));
        return scripts.back().get();
    }
    // Plays `s` from its step 0.
    void play(place_cutscene* s) {
        // Just the script and the step index are set. The actors, hold_timer and linear_spacing
        // carry over from what was played before, which lets a test run several scripts over one
        // cast and obliges it to reset a timer it wants to check.
        p->CUTSCENE = s;
        p->step = 0;
    }
    // Runs the whole script one step a call, as the driver would with nothing holding it.
    void run(place_cutscene* s) {
        play(s);
        // The number of calls comes from the script passed in and ignores hold_timer. Should that
        // script branch, the calls left over go to whichever script is then current.
        for (size_t i = 0; i < s->EVS.size(); ++i) p->next_step();
    }
    // A reference whose object was destroyed tests false and is listed as "<gone>", so a dead
    // entry left in a list shows up in the comparison and is not dereferenced.
    std::vector<std::string> names(const std::vector<eng::Ref<nui_cutscene_obj>>& list) const {
        std::vector<std::string> out;
        for (auto& a : list) out.push_back(a ? a->gameObject()->name : "<gone>");
        return out;
    }
    // The index is the order of adding, since obj_all is not sorted by side. Out of range gives
    // null, which a test can assert on before it goes further.
    nui_cutscene_obj* actor(size_t i) const { return i < p->obj_all.size() ? p->obj_all[i].get() : nullptr; }
    // Matches a part of a line, so callers can leave out what stands before or after it. Lines of
    // scripts played earlier on the same stage still count, which is why most callers include the
    // step number and the kind.
    bool logged(const std::string& part) const {
        for (const auto& l : eng::Log::keptLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST(CutsceneSteps, ADefaultStepWaitsOneSecondAndAnUnknownKindOnlyAdvances) {
    stage f;
    ev wait = make(K::wait_time);
    ev spacing = make(K::set_spacing);
    EXPECT_EQ(wait.TIMER, 1);
    EXPECT_EQ(wait.INT1, -1);
    EXPECT_EQ(wait.INT2, -1);
    EXPECT_EQ(wait.INT3, -1);
    EXPECT_TRUE(place_cutscene().blur_background);

    // Both kinds read the same TIMER slot. With its default of 1 the wait sets hold_timer from 0
    // to 1, and the spacing step replaces the stage's 0.4 with 1.
    f.play(f.script("defaults", {wait, spacing}));
    f.p->next_step();
    EXPECT_EQ(f.p->hold_timer, 1);
    f.p->next_step();
    EXPECT_EQ(f.p->linear_spacing, 1);

    // A value no kind has, and the kinds that do nothing: each moves the script on by one.
    std::vector<ev> idle;
    for (K k : {static_cast<K>(99), K::lable, K::null_add_task, K::print, K::teleport_to, K::change_coins_count, K::reserved_b})
        idle.push_back(make(k));
    idle.back().STRING1 = "hero";  // slots of a kind that does nothing are ignored
    place_cutscene* s = f.script("idle", idle);
    f.play(s);
    // The first script left 1 in both values. They go back to known figures here so that the
    // checks after the loop can show that the idle kinds touched neither.
    f.p->linear_spacing = 0.4f;
    f.p->hold_timer = 0;
    // Steps count from 0, so after the i-th call the index is i; the seven idle steps end with it
    // at 7.
    for (int i = 1; i <= static_cast<int>(idle.size()); ++i) {
        f.p->next_step();
        EXPECT_EQ(f.p->step, i);
    }
    EXPECT_EQ(f.p->CUTSCENE, s);
    EXPECT_EQ(f.p->hold_timer, 0);
    EXPECT_EQ(f.p->linear_spacing, 0.4f);
    EXPECT_TRUE(f.p->obj_all.empty());
    // A value without a name is logged as its number, and a kind with a name is logged by that
    // name.
    EXPECT_TRUE(f.logged("cutscene step 0 kind 99"));
    EXPECT_TRUE(f.logged("cutscene step 1 lable"));

    // Past the last step nothing happens at all.
    f.p->next_step();
    EXPECT_EQ(f.p->step, static_cast<int>(idle.size()));
}

// One call runs through the kind tests in a fixed order and looks the current step up afresh.
// After a branch, a target whose first step is tested later still runs in that call, while one
// tested earlier, or by the same test, has been passed and is skipped. The index is 1 either way:
// change_cutscene to add_obj_left puts the crate on stage and stops at 1, and change_cutscene to
// scene_switcher stops at 1 with the switcher unplayed.
TEST(CutsceneSteps, ABranchRunsItsTargetsFirstStepWhenItIsTestedLaterAndSkipsItOtherwise) {
    struct row {
        K branch;
        K target_first;
        // Whether the target's first step takes effect in the same call as the branch.
        bool first_runs;
    };
    const row rows[] = {
        {K::change_cutscene, K::add_obj_left, true},     // tested after the branch
        {K::change_cutscene, K::scene_switcher, false},  // tested before it
        {K::change_cutscene, K::change_cutscene, false}, // the same test
        {K::scene_switcher, K::change_cutscene, true},
        {K::change_cutscene, K::npc_speak, true},
    };
    for (const row& w : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(w.branch)) + " -> " + std::to_string(static_cast<int>(w.target_first)));
        stage f;
        place_cutscene* end = f.script("end", {make(K::lable)});
        // One step is filled with the slots of all the kinds in the table, so the same code builds
        // each row; a kind reads the slots it knows.
        ev first = actor_step(w.target_first, "crate", f.tpl);
        first.STRING2 = "line";
        first.PLACE_CUTSCENE1 = end;
        // A scene_switcher reads STRING1 as the name of its condition and the other kinds here
        // read it as an actor's name, so the value depends on the row.
        first.STRING1 = w.target_first == K::scene_switcher ? "s12_bottle_shooter" : "crate";
        place_cutscene* target = f.script("target", {first, make(K::lable)});
        ev b = make(w.branch);
        b.STRING1 = "s12_bottle_shooter";
        b.PLACE_CUTSCENE1 = target;
        // Both outcomes lead to the same script, so a scene_switcher row branches to the target
        // whatever the bottle score happens to be.
        b.PLACE_CUTSCENE2 = target;
        f.play(f.script("start", {b, make(K::lable)}));
        f.p->next_step();

        EXPECT_EQ(f.p->step, 1) << "the next call runs the second step";
        // A branching first step would have gone on to "end".
        const bool ran = w.target_first == K::add_obj_left ? f.p->obj_all.size() == 1
                         : w.target_first == K::npc_speak  ? f.p->hold_timer == 0.2f
                                                           : f.p->CUTSCENE == end;
        // Each kind leaves its own sign of having run: an actor on the stage, a hold of 0.2, or
        // the move on to "end". Speech sets its hold even though no "crate" is on the stage in
        // that row.
        EXPECT_EQ(ran, w.first_runs);
        if (!ran) {
            EXPECT_EQ(f.p->CUTSCENE, target);
        }
    }
}

// A branch that cannot be taken behaves as a plain step. The script stays current and the index
// goes up by one, so three calls reach step 3 and the crate after the two branches is still added.
TEST(CutsceneSteps, ABranchToNoScriptOrToAnEmptyOneIsNotTaken) {
    stage f;
    place_cutscene* empty = f.script("empty", {});
    ev to_none = make(K::change_cutscene);
    ev to_empty = make(K::change_cutscene);
    to_empty.PLACE_CUTSCENE1 = empty;
    place_cutscene* s = f.script("s", {to_none, to_empty, actor_step(K::add_obj_right, "crate", f.tpl)});
    f.run(s);
    EXPECT_EQ(f.p->CUTSCENE, s);
    EXPECT_EQ(f.p->step, 3);
    EXPECT_EQ(f.p->obj_all.size(), 1u) << "the script went on past both";
    EXPECT_TRUE(f.logged("cutscene step 0 change_cutscene: to none: no branch"));
    EXPECT_TRUE(f.logged("which has no steps: no branch"));

    // A script without steps does nothing when it is played.
    f.play(empty);
    f.p->next_step();
    EXPECT_EQ(f.p->step, 0);
}

TEST(CutsceneSteps, OpeningTheShopAdvancesByOneAndEndsTheCall) {
    for (K k : {K::open_shop, K::open_shop_item}) {
        stage f;
        // The wait is a probe: had the first call gone on into step 1, hold_timer would already be
        // 1 when that call returned.
        place_cutscene* s = f.script("shop", {make(k), make(K::wait_time)});
        f.play(s);
        f.p->next_step();
        EXPECT_EQ(f.p->step, 1) << "its own increment only";
        EXPECT_EQ(f.p->hold_timer, 0) << "the next step waits for the next call";
        f.p->next_step();
        EXPECT_EQ(f.p->hold_timer, 1);
    }
}

TEST(CutsceneSteps, SideActorsEnterBeyondTheirSideAndTopAndBottomOnesFromAboveAndBelow) {
    stage f;
    // The order of these adds matters to the figures below, because a side actor's distance grows
    // with the number of actors already on the stage.
    place_cutscene* s = f.script("enter", {actor_step(K::add_obj_right, "r1", f.tpl), actor_step(K::add_obj_left, "l1", f.tpl),
                                            actor_step(K::add_obj_left, "l2", f.tpl), actor_step(K::add_obj_top, "t", f.tpl),
                                            actor_step(K::add_obj_bottom, "b", f.tpl), actor_step(K::add_obj_left, "", f.tpl)});
    f.run(s);
    ASSERT_EQ(f.p->obj_all.size(), 6u);
    EXPECT_EQ(f.names(f.p->obj_all), (std::vector<std::string>{"r1", "l1", "l2", "t", "b", "crate"}))
        << "an empty name keeps the template's";
    // This list runs from the left edge of the stage to the right. A left add goes to the front
    // and a right add to the back: r1, then l1 r1, then l2 l1 r1, then crate l2 l1 r1.
    EXPECT_EQ(f.names(f.p->obj_horizontal), (std::vector<std::string>{"crate", "l2", "l1", "r1"}));
    EXPECT_EQ(f.names(f.p->obj_vertical), (std::vector<std::string>{"t", "b"}));

    struct want {
        size_t i;
        // 1 is right or top, -1 is left or bottom, and 0 means the actor does not stand on that
        // axis.
        int x_side, y_side;
        // The first is compared with the transform's local position and the second with the
        // actor's POS. They differ for top and bottom actors, which start 4 units off while POS is
        // already 0.
        eng::Vec3 pos, P;
        float yaw, ang;
    };
    // Side distance is 2.2 plus 0.4 for each actor already on the stage: r1 finds none and gets
    // 2.2, l1 finds one and gets -2.6, l2 finds two and gets -3.0. The yaw of 310 is -50 read in
    // the range up to 360, the mirror of the right side's 50.
    const want rows[] = {
        {0, 1, 0, {0, 0, 2.2f}, {0, 0, 2.2f}, 50, 90},
        {1, -1, 0, {0, 0, -2.6f}, {0, 0, -2.6f}, 310, -90},
        {2, -1, 0, {0, 0, -3.0f}, {0, 0, -3.0f}, 310, -90},  // two on stage, spacing 0.4
        {3, 0, 1, {0, 4, 0}, {0, 0, 0}, 0, 0},
        {4, 0, -1, {0, -4, 0}, {0, 0, 0}, 50, 0},
    };
    for (const want& w : rows) {
        SCOPED_TRACE(w.i);
        nui_cutscene_obj* a = f.actor(w.i);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->x_side, w.x_side);
        EXPECT_EQ(a->y_side, w.y_side);
        eng::Vec3 pos = a->transform()->localPosition();
        EXPECT_NEAR(pos.y, w.pos.y, 1e-5f);
        EXPECT_NEAR(pos.z, w.pos.z, 1e-5f);
        EXPECT_NEAR(a->POS.y, w.P.y, 1e-5f);
        EXPECT_NEAR(a->POS.z, w.P.z, 1e-5f);
        EXPECT_NEAR(a->transform()->localEulerAngles().y, w.yaw, 1e-3f);
        EXPECT_EQ(a->ang, w.ang);
        EXPECT_EQ(a->ang_go, w.ang);
        EXPECT_EQ(a->TR.get(), a->transform());
        EXPECT_EQ(a->transform()->parent(), f.p->root.get());
    }
    EXPECT_TRUE(f.logged("cutscene step 2 add_obj_left: (no animation player) \"l2\" from crate"));
}

TEST(CutsceneSteps, TheHeroCopyIsNamedHeroAndACharacterNamesItsCopyAfterItself) {
    stage f;
    // Kept to show at the end that casting the copies did not replace the real rider.
    eng::GameObject* rider = f.r.PL->bikerS->gameObject();
    s_npc npc_plain, npc_hero;
    npc_plain.name = "npc_tom";
    npc_plain.prefab = f.tpl;
    npc_hero.name = "npc_hero_double";
    npc_hero.is_cutscene_hero = true;

    ev hero = actor_step(K::add_obj_left, "ignored");
    // On an add step this flag asks for a copy of the hero's rider. The copy is called "hero"
    // whatever STRING1 says, and later steps find it by that name.
    hero.BOOL = true;
    ev tom = actor_step(K::add_obj_right, "ignored");
    tom.NPC = &npc_plain;
    tom.BOOL = true;  // a character names the copy even so
    ev twin = actor_step(K::add_obj_right, "");
    // This character has no prefab of its own. Its is_cutscene_hero flag makes the step copy the
    // hero's rider instead, while the name still comes from the character.
    twin.NPC = &npc_hero;
    f.run(f.script("cast", {hero, tom, twin}));

    EXPECT_EQ(f.names(f.p->obj_all), (std::vector<std::string>{"hero", "npc_tom", "npc_hero_double"}));
    ASSERT_EQ(f.p->obj_all.size(), 3u);
    EXPECT_NE(f.actor(0)->getComponent<biker>(), nullptr) << "a copy of the hero's rider";
    EXPECT_EQ(f.actor(1)->getComponent<biker>(), nullptr) << "a copy of the character's template";
    EXPECT_NE(f.actor(2)->getComponent<biker>(), nullptr) << "the character stands in for the hero";
    // The copy keeps its biker component, so steps that look for a rider still find one, but the
    // component is switched off.
    EXPECT_FALSE(f.actor(0)->getComponent<biker>()->enabled()) << "made inert";
    EXPECT_EQ(f.r.PL->bikerS->gameObject(), rider) << "the hero himself stays";
}

namespace {

// The drawing components under `go` that are switched on, and all of them.
std::pair<int, int> drawn_parts(eng::GameObject* go) {
    int on = 0, all = 0;
    // enabled() is a bool and adds 0 or 1, so the first count is the parts switched on and the
    // second is all parts found. Comparing the pairs also notices a part that has gone missing.
    for (eng::Component* c : go->getComponentsInChildren<eng::RenderComponent>()) on += c->enabled(), ++all;
    for (eng::Component* c : go->getComponentsInChildren<eng::SkinnedMeshRenderer>()) on += c->enabled(), ++all;
    return {on, all};
}

}  // namespace

TEST(CutsceneSteps, TheHeroOnHisParkedBikeIsHiddenWhileHisCopyStandsOnTheStage) {
    stage f;
    eng::GameObject* rider = f.r.PL->bikerS->gameObject();
    auto parts = rider->getComponentsInChildren<eng::RenderComponent>();
    ASSERT_GT(parts.size(), 1u);
    parts[0]->setEnabled(false);  // a part the rider does not draw now stays so afterwards
    // Taken after one part was switched off, so the counts include a part that has to stay off to
    // the end.
    const auto before = drawn_parts(rider);
    // With nothing drawn at the start, the later checks for 0 drawn parts would pass without any
    // hiding having taken place.
    ASSERT_GT(before.first, 0);

    ev hero = actor_step(K::add_obj_left, "ignored");
    hero.BOOL = true;
    place_cutscene* with_hero = f.script("with_hero", {hero});
    place_cutscene* without = f.script("without", {actor_step(K::add_obj_right, "crate", f.tpl)});

    // Opening a script that brings the hero on hides him before the backdrop's still is taken;
    // one that does not leaves him drawn.
    f.p->CUTSCENE = without;
    // CUTSCENE has to be set before this call, because the script's steps decide here whether the
    // hero is hidden.
    f.p->onEnable();
    EXPECT_EQ(drawn_parts(rider), before);
    f.p->onDisable();
    f.p->CUTSCENE = with_hero;
    f.p->onEnable();
    EXPECT_EQ(drawn_parts(rider).first, 0) << "hidden from the still";

    // His copy is made as he is drawn in the place, then he stays hidden behind it.
    f.run(with_hero);
    ASSERT_EQ(f.p->obj_all.size(), 1u);
    // The rider had no part switched on when the add step ran, yet the copy matches the counts
    // from before the hiding. A plain copy of the hidden rider would have shown nothing.
    EXPECT_EQ(drawn_parts(f.actor(0)->gameObject()), before) << "the copy is drawn";
    EXPECT_EQ(drawn_parts(rider).first, 0);

    // The stage cleared, the parts hidden are drawn again, and only those.
    f.p->onDisable();
    EXPECT_EQ(drawn_parts(rider), before);
    // Switching all parts on again would turn this one on too, so the restoring has to go by what
    // the hiding switched off.
    EXPECT_FALSE(parts[0]->enabled());
}

// The actor is taken out of the list first and then put in at its new place. Moving r1 to the
// inner left leaves l2 l1 r2, and the first actor not on the left is r2, so r1 goes in before it.
// The order ends as it began and x_side alone tells that the switch took place.
TEST(CutsceneSteps, ASideSwitchTakesTheInnerOrOuterEndOfItsSide) {
    struct row {
        const char* who;
        place_cutscene::side_type side;
        bool outer;
        // The expected obj_horizontal after the switch, from left to right.
        std::vector<std::string> horizontal;
        int x_side;
    };
    using S = place_cutscene::side_type;
    // The stage before each switch: l2 l1 | r1 r2.
    const row rows[] = {
        {"r1", S::left, false, {"l2", "l1", "r1", "r2"}, -1},  // before the first actor not on the left
        {"r2", S::left, true, {"r2", "l2", "l1", "r1"}, -1},
        {"l1", S::right, false, {"l2", "l1", "r1", "r2"}, 1},  // before the first right actor
        {"l2", S::right, true, {"l1", "r1", "r2", "l2"}, 1},
        {"l1", S::top, false, {"l2", "r1", "r2"}, 0},          // it stands where it is, in no list
        {"r1", S::bottom, true, {"l2", "l1", "r2"}, 0},
    };
    for (const row& w : rows) {
        SCOPED_TRACE(std::string(w.who) + " " + std::to_string(static_cast<int>(w.side)) + (w.outer ? " outer" : " inner"));
        // Each row needs a fresh stage, since a switch changes the very lists the next row would
        // start from.
        stage f;
        ev sw = actor_step(K::obj_switch_side, w.who);
        sw.SIDE = w.side;
        sw.BOOL = w.outer;
        f.run(f.script("switch", {actor_step(K::add_obj_left, "l1", f.tpl), actor_step(K::add_obj_left, "l2", f.tpl),
                                  actor_step(K::add_obj_right, "r1", f.tpl), actor_step(K::add_obj_right, "r2", f.tpl), sw}));
        EXPECT_EQ(f.names(f.p->obj_horizontal), w.horizontal);
        nui_cutscene_obj* a = cutscene_steps::find_actor(*f.p, w.who);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->x_side, w.x_side);
        // This holds for the switches to top and bottom as well: they take the actor out of the
        // side list and leave both side values at 0.
        EXPECT_EQ(a->y_side, 0);
    }

    // Every listed actor on the left: a switch to the inner left end appends, making it innermost.
    stage f;
    ev sw = actor_step(K::obj_switch_side, "b");
    sw.SIDE = S::left;
    // "b" enters from the top and so starts in the vertical list. The switch has to take it out of
    // there as well as put it beside "a".
    f.run(f.script("all_left", {actor_step(K::add_obj_left, "a", f.tpl), actor_step(K::add_obj_top, "b", f.tpl), sw}));
    EXPECT_EQ(f.names(f.p->obj_horizontal), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(f.p->obj_vertical.empty());
}

TEST(CutsceneSteps, ActorStepsActOnTheFirstActorOfTheName) {
    stage f;
    ev scale2 = actor_step(K::obj_scale, "twin");
    // obj_scale reads TIMER as the scale factor and not as a time.
    scale2.TIMER = 2;
    ev rename = actor_step(K::rename_obj, "twin");
    rename.STRING2 = "first";
    ev scale3 = scale2;
    scale3.TIMER = 3;
    // The name is looked up anew at each step. The first scale, the hiding and the renaming all
    // reach the first twin, which also shows that a hidden actor can still be found. Once it is
    // called "first", the second scale finds the other twin, so the scales end as 2 and 3.
    f.run(f.script("twins", {actor_step(K::add_obj_left, "twin", f.tpl), actor_step(K::add_obj_right, "twin", f.tpl), scale2,
                             actor_step(K::hide_obj, "twin"), rename, scale3, actor_step(K::obj_scale, "nobody")}));
    ASSERT_EQ(f.p->obj_all.size(), 2u);
    nui_cutscene_obj* first = f.actor(0);
    nui_cutscene_obj* second = f.actor(1);
    EXPECT_EQ(first->gameObject()->name, "first");
    EXPECT_EQ(first->transform()->localScale().x, 2);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(f.names(f.p->obj_horizontal), (std::vector<std::string>{"first", "twin"})) << "a hidden actor keeps its slot";
    EXPECT_EQ(second->gameObject()->name, "twin");
    EXPECT_EQ(second->transform()->localScale().x, 3);
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_TRUE(f.logged("cutscene step 6 obj_scale: no actor \"nobody\" on the stage"));
}

TEST(CutsceneSteps, AStepWithoutItsObjectOrClipPlayerIsSkippedAndLogged) {
    stage f;
    // A character without a prefab, which gives an add step nothing to copy.
    s_npc nobody;
    nobody.name = "npc_without_model";
    ev npc_add = actor_step(K::add_obj_left, "");
    npc_add.NPC = &nobody;
    eng::AnimationClip wave;
    wave.name = "wave";
    ev clip = actor_step(K::obj_play_aniclip, "crate");
    clip.ANICLIP = &wave;
    eng::GameObject* dancer = f.r.world.createObject("dancer");
    // The dancer has an animation player but no clips, unlike the crate, which has no player. The
    // same clip step thus meets both cases in one script.
    dancer->addComponent<eng::Animation>();
    ev dance = actor_step(K::obj_play_aniclip, "dancer");
    dance.ANICLIP = &wave;
    dance.TIMER = 0.3f;
    eng::GameObject* hero_before = f.r.PL->bikerS->gameObject();

    place_cutscene* s = f.script("faults", {actor_step(K::add_obj_left, "empty_prefab"), npc_add,
                                            actor_step(K::add_obj_right, "crate", f.tpl), actor_step(K::change_obj, "crate"), clip,
                                            actor_step(K::add_obj_right, "dancer", dancer), dance, make(K::change_hero),
                                            make(K::set_hero_bike)});
    f.run(s);
    EXPECT_EQ(f.p->step, static_cast<int>(s->EVS.size())) << "every step advanced";
    // The two failed adds left no empty entries behind, so the crate is at index 0 and the dancer
    // at 1.
    EXPECT_EQ(f.names(f.p->obj_all), (std::vector<std::string>{"crate", "dancer"}));
    EXPECT_TRUE(f.logged("cutscene step 0 add_obj_left: nothing to copy onto the stage, skipped"));
    EXPECT_TRUE(f.logged("cutscene step 1 add_obj_left: nothing to copy onto the stage, skipped"));
    EXPECT_TRUE(f.logged("cutscene step 3 change_obj: no object to put in place of \"crate\", skipped"));
    EXPECT_TRUE(f.logged("cutscene step 4 obj_play_aniclip: \"crate\" has no animation player, skipped"));
    EXPECT_TRUE(f.logged("cutscene step 7 change_hero: no rider template, skipped"));
    EXPECT_TRUE(f.logged("cutscene step 8 set_hero_bike: no bike template, skipped"));
    EXPECT_EQ(f.r.PL->bikerS->gameObject(), hero_before) << "the hero stays as he was";

    // Fetched from the copy on the stage and not from the template, since the clip step acts on
    // the actor.
    eng::Animation* anim = f.actor(1)->getComponent<eng::Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->hasClip("wave")) << "the clip is added under its name";
    EXPECT_TRUE(anim->isPlaying("wave"));
}

TEST(CutsceneSteps, AReplacedActorKeepsItsPlaceInEveryList) {
    stage f;
    eng::GameObject* barrel = f.r.world.createObject("barrel");
    // For change_obj the name picks the actor to replace and the prefab is what is copied in its
    // place.
    ev swap = actor_step(K::change_obj, "c2", barrel);
    f.run(f.script("swap", {actor_step(K::add_obj_left, "c1", f.tpl), actor_step(K::add_obj_right, "c2", f.tpl),
                            actor_step(K::add_obj_right, "c3", f.tpl), swap}));
    ASSERT_EQ(f.p->obj_all.size(), 3u);
    nui_cutscene_obj* replaced = f.actor(1);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->transform()->parent(), f.p->root.get());
    // Index 1 is the middle in both lists, because c1 entered on the left and c2 before c3 on the
    // right. A replacement appended at the end would land at 2.
    EXPECT_EQ(f.p->obj_horizontal[1].get(), replaced);
    EXPECT_EQ(f.p->root->childCount(), 3) << "the old object is gone";
    EXPECT_EQ(replaced->gameObject()->name, "c2") << "the copy takes the old actor's name";
    int named_c2 = 0;
    // The comparison adds 1 for each child called "c2". A count of 2 would mean that the old
    // object was still there beside its copy.
    for (auto* T : f.p->root->children()) named_c2 += T->gameObject()->name == "c2";
    EXPECT_EQ(named_c2, 1) << "only the copy bears it";
}

TEST(CutsceneSteps, SpeechNamesItsSpeakerAndHoldsForAFifthOfASecondEvenWhenNobodySpeaks) {
    stage f;
    ev narration = make(K::npc_speak);
    // STRING2 holds the key of the line. With STRING1 left empty the speech belongs to the
    // narrator and needs no actor.
    narration.STRING2 = "cs_line_narrator";
    ev stranger = actor_step(K::npc_speak, "stranger");
    stranger.STRING2 = "cs_line_stranger";
    ev crate = actor_step(K::npc_speak, "crate");
    crate.STRING2 = "cs_line_crate";
    place_cutscene* s = f.script("talk", {actor_step(K::add_obj_left, "crate", f.tpl), narration, stranger, crate});
    f.play(s);
    // Puts the crate on the stage first, so the last speech has a speaker to find.
    f.p->next_step();
    for (int i = 1; i <= 3; ++i) {
        // Cleared before each call, so the 0.2 found afterwards was set by this step and not left
        // by the one before.
        f.p->hold_timer = 0;
        f.p->next_step();
        EXPECT_EQ(f.p->hold_timer, 0.2f) << "step " << i;
    }
    // The expected text comes from the player's own look-up, so the check does not depend on the
    // wording in a language table.
    const std::string said = f.p->say_string("cs_line_crate");
    EXPECT_TRUE(f.logged("cutscene step 1 npc_speak: narrator: " + f.p->say_string("cs_line_narrator")));
    EXPECT_TRUE(f.logged("cutscene step 2 npc_speak: no actor \"stranger\" on the stage, nothing said"));
    EXPECT_TRUE(f.logged("cutscene step 3 npc_speak: crate: " + said));
}

TEST(CutsceneSteps, TheBottleScoreBranchesAbove14AndTheArcadeBranchAboveItsThreshold) {
    stage f;
    place_cutscene* low = f.script("low", {make(K::lable)});
    place_cutscene* high = f.script("high", {make(K::lable)});
    ev bottles = make(K::scene_switcher);
    bottles.STRING1 = "s12_bottle_shooter";
    bottles.PLACE_CUTSCENE1 = low;
    bottles.PLACE_CUTSCENE2 = high;
    place_cutscene* shooter = f.script("shooter", {bottles});
    // The two scores sit on either side of the limit: 14 still goes to the first script and 15
    // goes to the second, so the comparison is strictly greater.
    for (auto [score, to] : {std::pair{14.0f, low}, std::pair{15.0f, high}}) {
        // The score is stored in encoded form, so the test passes it through the same code() and
        // does not write the bare number.
        f.p->bs_score = f.r.g->code(score);
        f.play(shooter);
        f.p->next_step();
        EXPECT_EQ(f.p->CUTSCENE, to) << "score " << score;
    }
    ev other = bottles;
    other.STRING1 = "s13_unknown";
    place_cutscene* unknown = f.script("unknown", {other});
    f.play(unknown);
    f.p->next_step();
    EXPECT_EQ(f.p->CUTSCENE, unknown) << "an unknown condition does nothing";

    ev arcade = make(K::if_arcade_lvl_more);
    // For this kind TIMER is the level to beat. With 3, a best level of 3 stays in the script and
    // 4 branches.
    arcade.TIMER = 3;
    arcade.PLACE_CUTSCENE1 = high;
    place_cutscene* arc = f.script("arcade", {arcade});
    for (auto [best, to] : {std::pair{3, arc}, std::pair{4, high}}) {
        // The best level is read from the preferences, where it too is kept as an encoded float.
        OrvoPrefs::SetFloat("arcade_best", f.r.g->code(static_cast<float>(best)));
        f.play(arc);
        f.p->next_step();
        EXPECT_EQ(f.p->CUTSCENE, to) << "best level " << best;
    }
    // The preferences are reached through static calls and outlive the stage, so the level written
    // here is cleared for the tests that follow.
    OrvoPrefs::DeleteAll();
}

TEST(CutsceneSteps, WaitsShowTheirControlsAndAChoiceWithOneLabelShowsOneButton) {
    stage f;
    // Makes a control that starts switched off, so finding it active later shows that the step
    // switched it on.
    auto control = [&](const std::string& name) {
        eng::GameObject* go = f.r.world.createObject(name);
        go->setActive(false);
        return go;
    };
    f.p->wait_click_go = control("tap");
    f.p->hided_btns = control("hidden");
    f.p->chose_btn_root = control("choice");
    // The buttons and their texts are matched by index, so both lists are filled in the same
    // order, A and then B.
    f.p->chose_btn_go = {control("btn_a"), control("btn_b")};
    f.p->chose_btn_txt.clear();
    for (const char* n : {"txt_a", "txt_b"}) f.p->chose_btn_txt.push_back(f.r.world.createObject(n)->addComponent<eng::Text>());

    // The second label stays empty, so button B has to stay hidden and its text be blank. No
    // target script is set either, which the log gives as "none".
    ev one = make(K::wait_chose_btns);
    one.STRING1 = "cs_choice_stay";
    f.play(f.script("choose", {one}));
    f.p->next_step();
    EXPECT_TRUE(f.p->chose_btn_root->activeSelf());
    EXPECT_TRUE(f.p->chose_btn_go[0]->activeSelf());
    EXPECT_FALSE(f.p->chose_btn_go[1]->activeSelf());
    EXPECT_EQ(f.p->chose_btn_txt[0]->text, cutscene_steps::localised("cs_choice_stay"));
    EXPECT_EQ(f.p->chose_btn_txt[1]->text, "");
    EXPECT_TRUE(f.logged("cutscene step 0 wait_chose_btns: A \"" + cutscene_steps::localised("cs_choice_stay") + "\" -> none"));

    f.play(f.script("hidden", {make(K::wait_hiden_btns)}));
    f.p->next_step();
    EXPECT_TRUE(f.p->hided_btns->activeSelf());

    debug* dbg = f.r.g->DBG.get();
    for (bool autoplay : {true, false}) {
        dbg->autoplay = autoplay;
        // Switched off again in both rounds, so its state afterwards is the doing of this wait
        // alone. With autoplay on the control stays hidden, and the script advances by one in
        // either case.
        f.p->wait_click_go->setActive(false);
        f.play(f.script("tap", {make(K::wait_click)}));
        f.p->next_step();
        EXPECT_EQ(f.p->wait_click_go->activeSelf(), !autoplay);
        EXPECT_EQ(f.p->step, 1);
    }
}

TEST(CutsceneSteps, AnExitOnAnEmptyStageStillStartsTheCountdown) {
    stage f;
    // The stage has no actors. If the countdown were started by a leaving actor, exit_timer would
    // stay at 0 here.
    place_cutscene* s = f.script("bye", {make(K::exit), make(K::wait_time)});
    f.play(s);
    f.p->exit_timer = 0;
    f.p->next_step();
    EXPECT_EQ(f.p->exit_timer, 1);
    EXPECT_EQ(f.p->step, 1);
    EXPECT_TRUE(f.logged("cutscene step 0 exit: 0 actor(s) leave"));
}

TEST(CutsceneSteps, GameHooksTellTheShopWhatToShow) {
    stage f;
    eng::GameObject* model = f.r.world.createObject("bike_model_x");
    item gift;
    gift.name = "item_bike_x";
    // The model and the item bear different names, so the request shows which of the two the step
    // passed to the shop.
    gift.prefab = model;
    ev request = make(K::shop_request_onstart);
    request.STRING1 = "item_gun_y";
    ev open_item = make(K::open_shop_item);
    open_item.ITEM = &gift;
    // Both steps write the same request field, so the first value is checked before the second
    // script replaces it.
    f.run(f.script("shop", {request}));
    EXPECT_EQ(f.r.g->SHOP->request_on_start, "item_gun_y");
    f.run(f.script("shop_item", {open_item}));
    EXPECT_EQ(f.r.g->SHOP->request_on_start, "bike_model_x") << "the model's name, not the item's";

}

TEST(CutsceneSteps, AMessageStepWithoutPresetClosesTheWindowAndLaterMessagesStillShow) {
    stage f;
    message* m = f.r.g->MESSAGE.get();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->GO);
    ASSERT_FALSE(m->msg_presets.empty());
    message_window* preset = m->msg_presets.front();
    ev say = make(K::show_message);
    say.MESSAGE = preset;
    f.run(f.script("say", {say}));
    ASSERT_TRUE(m->GO->activeInHierarchy());
    // This step has no preset. It must switch off the window object and not the object carrying
    // the message component, and the third script shows that messages can still be displayed after
    // it.
    f.run(f.script("quiet", {make(K::show_message)}));
    EXPECT_FALSE(m->GO->activeSelf()) << "the window closes";
    EXPECT_TRUE(m->gameObject()->activeSelf()) << "the message component's own object stays on";
    f.run(f.script("say_again", {say}));
    EXPECT_TRUE(m->GO->activeInHierarchy()) << "a later message shows again";
    EXPECT_EQ(m->current, preset);
}

TEST(CutsceneSteps, TheInspectorStepOpensTheShippedInspectorOnThePack) {
    stage f;
    nui* ui = f.r.g->NUI.get();
    ASSERT_NE(ui, nullptr);
    // The group is looked for by name beforehand, so a renamed group fails here with its cause and
    // not later as a closed panel.
    bool has_group = false;
    for (const auto& g : ui->nui_groups)
        if (g && g->gameObject()->name == "subshop_item_inspector_noadcoin") has_group = true;
    ASSERT_TRUE(has_group) << "the scene has the group the step opens";
    nui_subshop_item_inspector* inspector = f.r.g->SHOP->SUBSHOP_ITEM_INSPECTOR.get();
    ASSERT_NE(inspector, nullptr);
    // The list may hold empty entries. The loop keeps the last pack that is set, and which one it
    // is does not matter to the test.
    item_perk_shop* pack = nullptr;
    for (item_perk_shop* p : inspector->IPSs)
        if (p) pack = p;
    ASSERT_NE(pack, nullptr);
    ev open = make(K::open_item_inspector);
    open.IPS = pack;
    f.run(f.script("inspect", {open}));
    // activeInHierarchy also requires the parents to be active, so this covers the group around
    // the panel as well as the panel.
    EXPECT_TRUE(inspector->gameObject()->activeInHierarchy()) << "the inspector's panel is on screen";
    EXPECT_EQ(inspector->cur_item, pack);
}

TEST(CutsceneSteps, ANewBikeRebuildsTheHeroOnIt) {
    stage f;
    biker* old_hero = f.r.PL->bikerS.get();
    eng::GameObject* old_bike = old_hero->BIKE->gameObject();
    // The template is the bike the game state already names, so the new bike's name cannot prove a
    // change. The proof is that the old rider and bike are destroyed.
    eng::GameObject* bike_tpl = f.r.g->GSTATE->cur_bike.get();
    ASSERT_NE(bike_tpl, nullptr);
    ev change = make(K::set_hero_bike);
    change.PREFAB = bike_tpl;
    // These references turn false once their object is destroyed, which the plain pointers above
    // cannot tell. They have to be taken before the step runs.
    eng::Ref<eng::GameObject> old_ref = old_bike;
    eng::Ref<biker> old_rider = old_hero;
    f.run(f.script("new_bike", {change}));
    biker* hero = f.r.PL->bikerS.get();
    ASSERT_NE(hero, nullptr);
    EXPECT_FALSE(old_rider) << "the old rider is destroyed";
    EXPECT_FALSE(old_ref) << "and his bike";
    ASSERT_TRUE(hero->BIKE);
    EXPECT_EQ(hero->BIKE->gameObject()->name, bike_tpl->name);
    EXPECT_TRUE(hero->BIKE->gameObject()->activeSelf());
}

TEST(CutsceneScriptCheck, AScriptEndingInNoExitBranchOrShopStepIsWarnedOf) {
    struct row {
        std::vector<K> kinds;
        std::string warning;  // empty: none
    };
    const row rows[] = {
        {{K::npc_speak, K::exit}, ""},
        {{K::npc_speak, K::wait_chose_btns}, ""},
        {{K::open_shop_item}, ""},
        {{K::npc_speak, K::wait_click}, "cutscene \"s\" ends in step 1 wait_click, no exit, branch or shop step"},
        {{}, "cutscene \"s\" has no steps"},
        {{K::change_cutscene}, "cutscene \"s\" step 0 change_cutscene has no target script"},
    };
    place_cutscene other;
    other.name = "other";
    for (const row& w : rows) {
        place_cutscene s;
        s.name = "s";
        for (K k : w.kinds) {
            ev e = make(k);
            // change_cutscene is left without a target to bring out its warning. The other kinds
            // get one, so a choice step, for example, is not reported for lacking it.
            if (k != K::change_cutscene) e.PLACE_CUTSCENE1 = &other;
            s.EVS.push_back(e);
        }
        const auto lines = check_cutscene_script(s);
        if (w.warning.empty()) {
            EXPECT_TRUE(lines.empty()) << (lines.empty() ? "" : lines[0]);
        } else {
            ASSERT_EQ(lines.size(), 1u) << w.warning;
            // rfind with position 0 tests whether the line starts with the expected text, so the
            // checker may add more after it.
            EXPECT_EQ(lines[0].rfind(w.warning, 0), 0u) << lines[0];
        }
    }
}

TEST(CutsceneSteps, ARidersGunGoesToAHandToTheHolsterOrAway) {
    using G_ = place_cutscene::gun_type;
    stage f;
    ev hero = actor_step(K::add_obj_left, "");
    hero.BOOL = true;
    // The copy cast here stays on the stage for the whole test, since later scripts do not clear
    // the actors. The gun rows therefore follow one another on the same rider.
    f.run(f.script("cast", {hero}));
    ASSERT_EQ(f.p->obj_all.size(), 1u);
    biker* b = f.actor(0)->getComponent<biker>();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->rh_item && b->lh_item && b->gun_root);
    struct row {
        G_ gun;
        eng::Transform* parent;
        bool shown;
    };
    // Hidden and holstered share the parent gun_root and differ just in whether the gun is active.
    // The order also checks that a gun hidden in the second row is switched on again in the third.
    const row rows[] = {{G_::right_hend, b->rh_item.get(), true},
                        {G_::hide, b->gun_root.get(), false},
                        {G_::left_hend, b->lh_item.get(), true},
                        {G_::back, b->gun_root.get(), true}};
    for (const row& w : rows) {
        SCOPED_TRACE(static_cast<int>(w.gun));
        ev gun = actor_step(K::manage_gun, "hero");
        gun.GUN = w.gun;
        f.run(f.script("gun", {gun}));
        ASSERT_TRUE(b->gunT) << "a rider without a gun gets one";
        EXPECT_NE(b->gunT->gameObject(), f.r.PL->bikerS->gun.get()) << "the copy's own gun, not the hero's";
        EXPECT_EQ(b->gunT->parent(), w.parent);
        EXPECT_EQ(b->gun->activeSelf(), w.shown);
    }

    // Posed as a showcase item: a rider turns to -16 degrees.
    f.run(f.script("pose", {actor_step(K::prepare_show_item, "hero")}));
    // -16 degrees reads back as 360 - 16 = 344.
    EXPECT_NEAR(f.actor(0)->transform()->localEulerAngles().y, 344, 1e-3f);
    // Not a rider: the gun step does nothing.
    f.run(f.script("crate_gun", {actor_step(K::add_obj_right, "crate", f.tpl), actor_step(K::manage_gun, "crate")}));
    EXPECT_TRUE(f.logged("manage_gun: \"crate\" is no rider"));
}
