// The order of lifecycle calls the game relies on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/content/Registration.h"
#include "engine/core/Behaviour.h"
#include "engine/time/Time.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

std::vector<std::string> g_log;

// Logs every callback as "object:call"; hooks let a test act inside a callback.
class LifeRecorder : public eng::Behaviour {
public:
    std::string tag;
    template <class V> void fields(V& v) { v("tag", tag); }
    std::function<void(LifeRecorder&)> onAwake, onEnableHook, onUpdate, onDisableHook;

    std::string who() const { return tag.empty() ? gameObject()->name : tag; }
    void awake() override { g_log.push_back(who() + ":awake"); if (onAwake) onAwake(*this); }
    void onEnable() override { g_log.push_back(who() + ":enable"); if (onEnableHook) onEnableHook(*this); }
    void start() override { g_log.push_back(who() + ":start"); }
    void update() override { g_log.push_back(who() + ":update"); if (onUpdate) onUpdate(*this); }
    void lateUpdate() override { g_log.push_back(who() + ":late"); }
    void onDisable() override { g_log.push_back(who() + ":disable"); if (onDisableHook) onDisableHook(*this); }
    void onDestroy() override { g_log.push_back(who() + ":destroy"); }
};

using testing_support::TestWorld;

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    LifeRecorder* rec(const std::string& path) { return t.find(path)->getComponent<LifeRecorder>(); }
    TestWorld t;
};

TEST_F(Lifecycle, SceneLoadsWholeThenCreationRunsDepthFirst) {
    ASSERT_TRUE(t.build(R"([
        {"name": "a", "components": [{"type": "LifeRecorder"}],
         "children": [{"name": "b", "components": [{"type": "LifeRecorder"}]},
                      {"name": "off", "active": false, "components": [{"type": "LifeRecorder"}]}]},
        {"name": "c", "components": [{"type": "LifeRecorder", "enabled": false}]}
    ])"));
    // "off" is inactive: no creation yet. "c" is disabled: creation without enable.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:awake", "a:enable", "b:awake", "b:enable", "c:awake"}));
    g_log.clear();
    t.step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late"}));

    g_log.clear();
    t.find("a/off")->setActive(true);  // first activation: creation now, synchronously
    EXPECT_EQ(g_log, (std::vector<std::string>{"off:awake", "off:enable"}));
    g_log.clear();
    t.find("a/off")->setActive(false);
    t.find("a/off")->setActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"off:disable", "off:enable"}));
}

// Counts its frames and nothing else, so that waking it allocates nothing of its own.
class QuietCounter : public eng::Behaviour {
public:
    int updates = 0;
    template <class V> void fields(V&) {}
    void update() override { ++updates; }
};

TEST(LifecycleRoom, ObjectsLoadedInactiveWakeLaterWithoutGrowingTheWorldsLists) {
    // Screens and effects wait inactive in the scene until their first use in a ride.
    testing_support::TestWorld t;
    std::string scene = R"([{"name": "on", "components": [{"type": "QuietCounter"}]})";
    for (int i = 0; i < 40; ++i)
        scene += R"(, {"name": "off)" + std::to_string(i) + R"(", "active": false, "components": [{"type": "QuietCounter"}]})";
    ASSERT_TRUE(t.build(scene + "]"));
    t.step();
    const std::uint64_t before = testing_support::allocationCount();
    for (int i = 0; i < 40; ++i) t.find("off" + std::to_string(i))->setActive(true);
    EXPECT_EQ(testing_support::allocationCount(), before);
    t.step();
    EXPECT_EQ(t.find("off39")->getComponent<QuietCounter>()->updates, 1);
}

TEST_F(Lifecycle, EnableInsideEnableRunsSynchronously) {
    ASSERT_TRUE(t.build(R"([
        {"name": "outer", "components": [{"type": "LifeRecorder"}]},
        {"name": "inner", "active": false, "components": [{"type": "LifeRecorder"}]}
    ])"));
    g_log.clear();
    eng::GameObject* inner = t.find("inner");
    rec("outer")->onEnableHook = [&](LifeRecorder&) {
        inner->setActive(true);
        g_log.push_back("after-inner-activation");
    };
    t.find("outer")->setActive(false);
    t.find("outer")->setActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"outer:disable", "outer:enable", "inner:awake", "inner:enable", "after-inner-activation"}));
}

TEST_F(Lifecycle, AnEnableThatActivatesAnotherTreeOrMovesALaterSiblingAway) {
    ASSERT_TRUE(t.build(R"([
        {"name": "p", "active": false, "children": [
            {"name": "c1", "components": [{"type": "LifeRecorder"}]},
            {"name": "c2", "components": [{"type": "LifeRecorder"}]},
            {"name": "c3", "components": [{"type": "LifeRecorder"}]}]},
        {"name": "q", "active": false, "children": [
            {"name": "q1", "components": [{"type": "LifeRecorder"}]},
            {"name": "q2", "components": [{"type": "LifeRecorder"}]}]},
        {"name": "holder", "active": false}
    ])"));
    g_log.clear();
    rec("p/c1")->onEnableHook = [&](LifeRecorder&) {
        t.find("q")->setActive(true);
        t.find("p/c3")->transform()->setParent(t.find("holder")->transform());
    };
    t.find("p")->setActive(true);
    // The nested walk of q finishes inside c1's enable; p's walk then goes on with c2 only.
    EXPECT_EQ(g_log, (std::vector<std::string>{"c1:awake", "c1:enable", "q1:awake", "q1:enable", "q2:awake", "q2:enable",
                                               "c2:awake", "c2:enable"}));
    g_log.clear();
    t.find("p")->setActive(false);
    t.find("q")->setActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c1:disable", "c2:disable", "q1:disable", "q2:disable"}));
}

TEST_F(Lifecycle, DestroyInsideUpdateIsImmediateForHandlesAndKeepsTheStepRunning) {
    ASSERT_TRUE(t.build(R"([
        {"name": "killer", "components": [{"type": "LifeRecorder"}]},
        {"name": "victim", "components": [{"type": "LifeRecorder"}], "children": [{"name": "kid", "components": [{"type": "LifeRecorder"}]}]}
    ])"));
    t.step();
    eng::Ref<eng::GameObject> victim = t.find("victim");
    eng::Ref<LifeRecorder> kidRec = rec("victim/kid");
    rec("killer")->onUpdate = [&](LifeRecorder& self) {
        self.world()->destroy(victim.get());
        EXPECT_FALSE(victim) << "handle reads absent at once";
        EXPECT_FALSE(kidRec);
        self.world()->destroy(victim.get());  // idempotent
        self.gameObject()->setActive(false);   // switching itself off does not abort its step
        g_log.push_back("killer:still-running");
    };
    g_log.clear();
    t.step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"killer:update", "victim:disable", "kid:disable", "victim:destroy", "kid:destroy",
                                               "killer:disable", "killer:still-running"}));
    EXPECT_EQ(t.find("victim"), nullptr);
    g_log.clear();
    t.step();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(Lifecycle, InstantiateOfActiveTemplateRunsCreationAtOnceWithExactName) {
    t.addTemplate(R"({"name": "coin", "components": [{"type": "LifeRecorder", "tag": "coin"}],
                      "children": [{"name": "shine", "components": [{"type": "LifeRecorder", "tag": "shine"}]}]})");
    ASSERT_TRUE(t.diagnostics().ok()) << t.diagnostics().errors().front();
    ASSERT_TRUE(t.build(R"([{"name": "road"}])"));
    eng::GameObject* tpl = t.content().findTemplate("coin");
    ASSERT_NE(tpl, nullptr);
    g_log.clear();
    eng::GameObject* copy = t.world().instantiate(tpl, t.find("road")->transform());
    EXPECT_EQ(copy->name, "coin");
    EXPECT_EQ(g_log, (std::vector<std::string>{"coin:awake", "coin:enable", "shine:awake", "shine:enable"}));
    g_log.clear();
    copy->setActive(false);  // what the pool does right after
    EXPECT_EQ(g_log, (std::vector<std::string>{"coin:disable", "shine:disable"}));
    // The template itself never got a callback.
    EXPECT_FALSE(tpl->getComponent<LifeRecorder>()->awoken());
}

TEST_F(Lifecycle, ReadyCopyComesInAsACopyMadeWhenItIsTakenIn) {
    t.addTemplate(R"({"name": "coin", "components": [{"type": "LifeRecorder", "tag": "coin"}],
                      "children": [{"name": "shine", "components": [{"type": "LifeRecorder", "tag": "shine"}]},
                                   {"name": "dim", "active": false, "components": [{"type": "LifeRecorder", "tag": "dim"}]}]})");
    ASSERT_TRUE(t.diagnostics().ok()) << t.diagnostics().errors().front();
    ASSERT_TRUE(t.build(R"([{"name": "road"}])"));
    eng::GameObject* tpl = t.content().findTemplate("coin");
    eng::World& w = t.world();
    g_log.clear();
    eng::GameObject* ready = w.makeReady(tpl);
    ASSERT_NE(ready, nullptr);
    ready->getComponent<LifeRecorder>()->tag = "ready";
    // Made, but outside the world: no callback, not found, nothing running.
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(w.find("coin"), nullptr);
    EXPECT_EQ(w.readyCount(), 3u);

    // An object made after the ready copy but before it is taken in runs ahead of it, as it
    // would ahead of a copy made at the taking.
    w.createObject("later")->addComponent<LifeRecorder>();
    t.step();
    g_log.clear();
    eng::GameObject* in = w.instantiateReady(ready, t.find("road")->transform());
    ASSERT_EQ(in, ready);
    EXPECT_EQ(in->name, "coin");
    EXPECT_EQ(t.find("road/coin"), in);
    EXPECT_EQ(w.readyCount(), 0u);
    EXPECT_EQ(g_log, (std::vector<std::string>{"ready:awake", "ready:enable", "shine:awake", "shine:enable"}));
    g_log.clear();
    t.step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"ready:start", "shine:start", "later:update", "ready:update", "shine:update",
                                               "later:late", "ready:late", "shine:late"}));
    // Taken once: a second taking gives nothing, and the inactive child still wakes on demand.
    EXPECT_EQ(w.instantiateReady(ready), nullptr);
    g_log.clear();
    t.find("road/coin/dim")->setActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"dim:awake", "dim:enable"}));

    // A ready copy that is dropped, or left when the scene goes, is freed without callbacks.
    eng::GameObject* spare = w.makeReady(tpl);
    eng::Ref<eng::GameObject> spare_ref(spare);
    eng::Ref<eng::GameObject> left(w.makeReady(tpl));
    g_log.clear();
    w.dropReady(spare);
    EXPECT_FALSE(spare_ref);
    EXPECT_TRUE(left);
    w.clearScene();
    EXPECT_FALSE(left);
    EXPECT_EQ(w.readyCount(), 0u);
    for (const std::string& e : g_log) EXPECT_NE(e.rfind("coin:", 0), 0u) << e;  // the taken copy is "ready"
}

TEST_F(Lifecycle, ComponentsCreatedDuringAFrameStartBeforeTheirFirstUpdate) {
    ASSERT_TRUE(t.build(R"([{"name": "maker", "components": [{"type": "LifeRecorder"}]}])"));
    t.step();
    bool made = false;
    rec("maker")->onUpdate = [&](LifeRecorder& self) {
        if (made) return;
        made = true;
        auto* go = self.world()->createObject("late");
        go->addComponent<LifeRecorder>();
    };
    g_log.clear();
    t.step();
    t.step();
    std::vector<std::string> late;
    for (auto& e : g_log)
        if (e.rfind("late:", 0) == 0) late.push_back(e);
    EXPECT_EQ(late, (std::vector<std::string>{"late:awake", "late:enable", "late:start", "late:update", "late:late"}));
}

TEST_F(Lifecycle, ComponentEnableSwitchAndReparentingUnderInactiveParent) {
    ASSERT_TRUE(t.build(R"([
        {"name": "a", "components": [{"type": "LifeRecorder"}]},
        {"name": "hidden", "active": false}
    ])"));
    g_log.clear();
    rec("a")->setEnabled(false);
    rec("a")->setEnabled(false);
    rec("a")->setEnabled(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:disable", "a:enable"}));
    g_log.clear();
    t.find("a")->transform()->setParent(t.find("hidden")->transform());
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:disable"}));
    EXPECT_FALSE(t.find("hidden/a")->activeInHierarchy());
    EXPECT_TRUE(t.find("hidden/a")->activeSelf());
}

TEST_F(Lifecycle, HandlesOfDestroyedComponentsAndReusedSlotsStayAbsent) {
    ASSERT_TRUE(t.build(R"([{"name": "a", "components": [{"type": "LifeRecorder"}]}])"));
    eng::Ref<LifeRecorder> r = rec("a");
    t.world().destroy(r.get());
    EXPECT_FALSE(r);
    t.step();
    // New objects may reuse the slot; the old handle must not see them.
    for (int i = 0; i < 10; ++i) t.world().createObject("x")->addComponent<LifeRecorder>();
    EXPECT_FALSE(r);
    EXPECT_EQ(r.get(), nullptr);
}

// The call lists drop what was destroyed at the end of that frame, whether a whole object or one
// component went, from outside a frame or from inside one; frames that destroy nothing keep them.
TEST_F(Lifecycle, DestroyedComponentsLeaveTheCallListsAtTheEndOfTheirFrame) {
    ASSERT_TRUE(t.build(R"([
        {"name": "a", "components": [{"type": "LifeRecorder"}]},
        {"name": "b", "components": [{"type": "LifeRecorder"}]},
        {"name": "c", "components": [{"type": "LifeRecorder"}]},
        {"name": "d", "components": [{"type": "LifeRecorder"}]}
    ])"));
    t.step();
    const size_t all = t.world().componentCount();
    t.world().destroy(rec("b"));
    t.world().destroy(t.find("c"));
    g_log.clear();
    t.step();
    EXPECT_EQ(t.world().componentCount(), all - 2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:update", "d:update", "a:late", "d:late"}));
    // From inside a frame: the late step of the destroyed one no longer runs, and after the frame
    // its memory is gone with it.
    rec("a")->onUpdate = [&](LifeRecorder& self) { self.world()->destroy(t.find("d")); };
    g_log.clear();
    t.step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:update", "d:disable", "d:destroy", "a:late"}));
    EXPECT_EQ(t.world().componentCount(), all - 3);
    rec("a")->onUpdate = nullptr;
    g_log.clear();
    t.step(3);
    EXPECT_EQ(t.world().componentCount(), all - 3);
    EXPECT_EQ(g_log.size(), 6u);
}

// A disable callback that destroys its own object: the destroy comes back into the world while
// it is half way through the disables, by either road (a destroy, or switching the object off).
TEST_F(Lifecycle, DisableThatDestroysItsOwnObjectStillDisablesEveryComponentAndChildFirst) {
    for (bool bySwitchingOff : {false, true}) {
        SCOPED_TRACE(bySwitchingOff ? "switched off" : "destroyed");
        g_log.clear();
        ASSERT_TRUE(t.build(R"([
            {"name": "a", "components": [{"type": "LifeRecorder", "tag": "a1"}, {"type": "LifeRecorder", "tag": "a2"}],
             "children": [{"name": "b", "components": [{"type": "LifeRecorder"}],
                           "children": [{"name": "c", "components": [{"type": "LifeRecorder"}]}]}]}
        ])"));
        eng::GameObject* a = t.find("a");
        eng::Ref<eng::GameObject> handle = a;
        a->getComponent<LifeRecorder>()->onDisableHook = [](LifeRecorder& self) { self.world()->destroy(self.gameObject()); };
        g_log.clear();
        if (bySwitchingOff) a->setActive(false);
        else t.world().destroy(a);
        EXPECT_EQ(g_log, (std::vector<std::string>{"a1:disable", "a2:disable", "b:disable", "c:disable",
                                                   "a1:destroy", "a2:destroy", "b:destroy", "c:destroy"}));
        EXPECT_FALSE(handle);
        EXPECT_EQ(t.find("a"), nullptr);
        g_log.clear();
        t.step();
        EXPECT_TRUE(g_log.empty());
    }
}

// Ending a world takes everything in it down the destroy path.
namespace {
bool g_freed = false;
class FreedFlag : public eng::Component {
public:
    ~FreedFlag() override { g_freed = true; }
};
}  // namespace

TEST(WorldEnd, RunsDisableAndDestroyForEverythingAndFreesWhatWasDestroyedEarly) {
    g_log.clear();
    g_freed = false;
    {
        TestWorld t;
        ASSERT_TRUE(t.build(R"([
            {"name": "a", "components": [{"type": "LifeRecorder"}], "children": [{"name": "b", "components": [{"type": "LifeRecorder"}]}]},
            {"name": "off", "active": false, "components": [{"type": "LifeRecorder"}]}
        ])"));
        // Destroyed before any frame ran: its memory is due at the end of a frame that never comes.
        eng::GameObject* holder = t.world().createObject("holder");
        t.world().destroy(holder->addComponent<FreedFlag>());
        EXPECT_FALSE(g_freed);
        g_log.clear();
    }
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:disable", "b:disable", "a:destroy", "b:destroy"}))
        << "an object never created gets no callbacks";
    EXPECT_TRUE(g_freed);
}

TEST(WorldEnd, TheCurrentWorldIsNeverOneThatHasGone) {
    auto first = std::make_unique<eng::World>();
    auto second = std::make_unique<eng::World>();
    EXPECT_EQ(eng::World::current(), second.get());
    second->step(0.5f);  // the running clock is the second world's
    second.reset();
    EXPECT_EQ(eng::World::current(), first.get());
    EXPECT_EQ(&eng::Time::clock(), &first->clock());
    second = std::make_unique<eng::World>();
    first.reset();  // the older one goes first
    EXPECT_EQ(eng::World::current(), second.get());
    second.reset();
    EXPECT_EQ(eng::World::current(), nullptr);
    EXPECT_EQ(eng::Time::frameCount(), 0) << "the clock falls back to the spare one, not a freed one";
}

TEST(WorldEnd, TheCurrentContentIsNeverOneThatHasGone) {
    auto first = std::make_unique<eng::Content>(std::filesystem::temp_directory_path());
    auto second = std::make_unique<eng::Content>(std::filesystem::temp_directory_path());
    first.reset();
    EXPECT_EQ(eng::Content::current(), second.get());
    second.reset();
    EXPECT_EQ(eng::Content::current(), nullptr);
}

}  // namespace

ENG_KIND(LifeRecorder)
ENG_KIND(QuietCounter)
