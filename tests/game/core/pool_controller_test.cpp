// The object pool: ring hand-out, hidden hand-out, temporary instances and counts.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/core/pool_controller.h"
#include "tests/support/TestWorld.h"

namespace {

using eng::GameObject;

// Checks a pool_controller built from a small JSON scene: rings of copies handed out in turn, and
// a temp_pool that serves templates with no ring copy to give. SetUp registers the templates,
// builds the scene and calls start_pool itself, so a test begins with filled rings and an empty
// temp_pool. The tests take copies through get, get_hiden or add_temp_pool, put them on the road
// with use, and then compare parents, active flags, counts and the ring's cur.
class Pool : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene's rings name these templates, all but "loose", which is left without a ring so
        // that it can only be served by temporary instances.
        t.addTemplate(R"({"name": "crate"})");
        t.addTemplate(R"({"name": "cone"})");
        t.addTemplate(R"({"name": "barrel"})");
        t.addTemplate(R"({"name": "loose"})");
        t.addTemplate(R"({"name": "loner"})");
        // Authored rings take the indexes 0 to 2 in this order, so get(0) means crate and get(1)
        // means loner. The front() call in the message runs only when the build fails, when there
        // are errors to show.
        ASSERT_TRUE(t.build(R"([
          {"name": "pool", "components": [{"type": "pool_controller", "root": {"ref": "pool/copies"},
            "pool": [{"name": "crate", "prefab": {"template": "crate"}, "count": 3},
                     {"name": "loner", "prefab": {"template": "loner"}, "count": 0},
                     {"name": "road_decor", "prefab": {"template": "barrel"}, "count": 2}],
            "pool_multiply": [{"group_name": "cones", "prefabs": [{"template": "cone"}, {"template": "barrel"}], "count": 2},
                              {"group_name": "nothing", "prefabs": []}]}],
           "children": [{"name": "copies"}]},
          {"name": "road"}
        ])")) << t.diagnostics().errors().front();
        pool = t.find("pool")->getComponent<pool_controller>();
        pool->start_pool();
        road = t.find("road")->transform();
    }
    // Puts a handed-out copy on the road, as callers do.
    void use(GameObject* go) {
        // Both the parent and the active flag change here, so a later hand-out of the same copy
        // has two things to undo.
        go->transform()->setParent(road, true);
        go->setActive(true);
    }
    GameObject* tpl(const char* name) { return t.content().findTemplate(name); }

    testing_support::TestWorld t;
    pool_controller* pool = nullptr;
    eng::Transform* road = nullptr;
};

TEST_F(Pool, StartBuildsAuthoredRingsThenGroupRings) {
    // The sum is 3 + 2 + 0. The group makes one ring for each of its two prefabs, named after the
    // template and not after "cones", and they follow the authored ones at indexes 3 and 4.
    ASSERT_EQ(pool->pool.size(), 5u) << "3 authored, 2 from the group with templates, none from the empty group";
    EXPECT_EQ(pool->pool[3].name, "cone");
    EXPECT_EQ(pool->pool[3].count, 2);
    EXPECT_EQ(pool->pool[4].name, "barrel");
    EXPECT_EQ(pool->index_road_decor, 2);
    EXPECT_EQ(pool->pool[0].GOS.size(), 3u);
    for (const auto& go : pool->pool[0].GOS) {
        EXPECT_EQ(go->name, "crate") << "a copy bears its template's name exactly";
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(go->transform()->parent(), t.find("pool/copies")->transform());
    }
    EXPECT_EQ(pool->get_index("road_decor"), 2);
    // An unknown name gives -1 as an index and null as a prefab, so callers have to check before
    // using either.
    EXPECT_EQ(pool->get_index("nope"), -1);
    EXPECT_EQ(pool->get_prefab("crate"), tpl("crate"));
    EXPECT_EQ(pool->get_prefab("nope"), nullptr);
}

TEST_F(Pool, GetHandsOutInTurnAndTakesCopiesBackFromTheRoad) {
    GameObject* first = pool->get("crate");
    ASSERT_NE(first, nullptr);
    use(first);
    GameObject* second = pool->get("crate");
    use(second);
    // Name, index and template all move the same ring position, so the four calls in this test
    // count as four turns of one ring even though they mix the forms.
    GameObject* third = pool->get(0);
    use(third);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_EQ(pool->get_active_count("crate"), 3);

    GameObject* fourth = pool->get(tpl("crate"));
    // With 3 copies the fourth call wraps round to the first. get does not look for a free copy,
    // so a caller can lose one that is still in use.
    EXPECT_EQ(fourth, first) << "the ring comes round to the first copy handed out";
    EXPECT_FALSE(fourth->activeSelf()) << "deactivated even though it was on the road";
    EXPECT_EQ(fourth->transform()->parent(), pool->root.get());
    // Three copies were active and the fourth call switched one off, which leaves 2.
    EXPECT_EQ(pool->get_active_count("crate"), 2);
    EXPECT_EQ(pool->get("nope"), nullptr);
    EXPECT_EQ(pool->get(99), nullptr);
}

TEST_F(Pool, GetHidenSearchesOneTurnForAFreeCopy) {
    auto& ring = pool->pool[0];
    // Copies 1 and 2 on the road, copy 0 free.
    use(ring.GOS[1].get());
    use(ring.GOS[2].get());
    // The search starts after cur, so with cur at 0 the copy tried first is 1. With true only that
    // one is looked at; with false the search goes on past 1 and 2 and comes to 0.
    ring.cur = 0;
    EXPECT_EQ(pool->get_hiden("crate", true), nullptr) << "the next copy (1) is in use";
    EXPECT_EQ(ring.cur, 0) << "position unchanged: the same copy is tried again";
    GameObject* free = pool->get_hiden("crate", false);
    EXPECT_EQ(free, ring.GOS[0].get());
    EXPECT_FALSE(free->activeSelf()) << "handed out still inactive";
    EXPECT_EQ(ring.cur, 0);

    use(free);
    // Now that copy 0 is active too, the search passes 1, 2 and 0 and ends where it began, so cur
    // is 0 again.
    EXPECT_EQ(pool->get_hiden("crate", false), nullptr) << "all in use";
    EXPECT_EQ(ring.cur, 0) << "one full turn of the ring";
    GameObject* temp = pool->get_hiden(tpl("crate"), false);
    ASSERT_NE(temp, nullptr) << "the template form falls back to a temporary instance";
    EXPECT_EQ(temp->name, "crate");
    EXPECT_EQ(pool->temp_pool.size(), 1u);
    EXPECT_EQ(pool->get_hiden("nope", false), nullptr);
}

TEST_F(Pool, TemplatesWithoutARingGetReusableTemporaryInstances) {
    GameObject* a = pool->get(tpl("loose"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "loose");
    EXPECT_TRUE(a->activeSelf()) << "a new instance keeps the template's active state";
    EXPECT_EQ(a->transform()->parent(), nullptr);
    GameObject* b = pool->get(tpl("loose"));
    // The first instance is still active when the second is asked for, so temp_pool grows to 2.
    EXPECT_NE(b, a) << "an instance in use is not reused";
    EXPECT_EQ(pool->temp_pool.size(), 2u);

    // The instance gets a parent and is switched off, so that the reuse below has something to
    // detach. Reuse leaves it inactive, unlike a new instance, so the caller must activate it.
    a->transform()->setParent(road, true);
    a->setActive(false);
    EXPECT_EQ(pool->add_temp_pool(tpl("loose")), a) << "an inactive one of the same name is reused";
    EXPECT_EQ(a->transform()->parent(), nullptr) << "detached";
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->temp_pool.size(), 2u);
}

// A template without a ring can be copied ahead of need; the copy is what the next temporary
// instance of it takes in, as a fresh one would be. Ring templates and names with an inactive
// instance waiting for reuse get no copy ahead.
TEST_F(Pool, TemplatesWithoutARingCanBeCopiedAhead) {
    eng::World& w = t.world();
    // The ready count is taken as a baseline, and the later checks compare with it instead of with
    // fixed numbers.
    const size_t ready_before = w.readyCount();
    pool->prepare_temp(tpl("crate"));
    pool->prepare_temp(nullptr);
    EXPECT_EQ(w.readyCount(), ready_before) << "a ring's template, or none: nothing copied ahead";
    pool->prepare_temp(tpl("loose"));
    const size_t ready_one = w.readyCount();
    EXPECT_GT(ready_one, ready_before);
    pool->prepare_temp(tpl("loose"));
    EXPECT_EQ(w.readyCount(), ready_one) << "once per template";

    GameObject* a = pool->add_temp_pool(tpl("loose"));
    ASSERT_NE(a, nullptr);
    // Back at the baseline: the waiting copy was used up by this request, so the next one has to
    // make its own.
    EXPECT_EQ(w.readyCount(), ready_before) << "the copy made ahead is taken in";
    EXPECT_EQ(a->name, "loose");
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(pool->temp_pool.size(), 1u);

    GameObject* b = pool->add_temp_pool(tpl("loose"));
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a) << "without a copy ahead a fresh one is made";
    // Switching b off makes it the instance that the next request would reuse, so prepare_temp has
    // no need for a copy and the count stays at the baseline.
    b->setActive(false);
    pool->prepare_temp(tpl("loose"));
    EXPECT_EQ(w.readyCount(), ready_before) << "an inactive instance waits for reuse";
}

TEST_F(Pool, ARingWithoutCopiesHandsOutNothing) {
    // Keeping must be on before the first request, or the warning counted below would be lost.
    // Clearing drops lines kept earlier.
    eng::Log::keepLines(50);
    eng::Log::clearKept();
    EXPECT_EQ(pool->get("loner"), nullptr);
    EXPECT_EQ(pool->get(1), nullptr);
    EXPECT_EQ(pool->get_hiden("loner", true), nullptr);
    EXPECT_EQ(pool->get_hiden("loner", false), nullptr);
    GameObject* temp = pool->get(tpl("loner"));
    ASSERT_NE(temp, nullptr) << "by template it falls back to a temporary instance";
    EXPECT_EQ(pool->temp_pool.size(), 1u);
    EXPECT_NE(pool->get_hiden(tpl("loner"), true), nullptr);
    int warnings = 0;
    // Six requests above met the empty ring, by name, index and template, and they share a single
    // warning.
    for (const auto& line : eng::Log::keptLines())
        if (line.find("\"loner\" has no copies") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1) << "said once";
    // The log is shared by the whole process, so keeping is switched off again for the tests that
    // follow.
    eng::Log::keepLines(0);
}

TEST_F(Pool, SizesAndActiveCounts) {
    EXPECT_EQ(pool->get_size("crate"), 3);
    EXPECT_EQ(pool->get_size("loner"), 0) << "the authored count";
    EXPECT_EQ(pool->get_size("nope"), 0);
    use(pool->get("barrel"));
    use(pool->get("road_decor"));  // also copies of the barrel template, but a ring of another name
    // Counting goes by ring and not by template: two barrel copies are active, yet each ring
    // reports only its own.
    EXPECT_EQ(pool->get_active_count("barrel"), 1);
    EXPECT_EQ(pool->get_active_count("road_decor"), 1);

    // Either copy on the road would do here, since both rings were filled under the same root.
    GameObject* go = t.find("road")->transform()->child(0)->gameObject();
    pool->parent_back(go->transform());
    EXPECT_EQ(go->transform()->parent(), pool->root.get());
}

}  // namespace
