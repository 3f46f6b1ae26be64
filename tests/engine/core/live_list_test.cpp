// Per-class lists of live components, and component lookups by kind.
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/Registration.h"
#include "engine/core/Behaviour.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TestWorld.h"

namespace {

class ListedBase : public eng::Behaviour {
public:
    template <class V> void fields(V&) {}
    void onEnable() override { seenInOwnList = world()->live<ListedBase>().size(); }
    size_t seenInOwnList = 0;
};
class ListedDerived : public ListedBase {};
class Unlisted : public eng::Behaviour {
public:
    template <class V> void fields(V&) {}
};
// Not registered: lookups fall back to the class tree.
class UnregisteredDerived : public ListedBase {};

}  // namespace

ENG_KIND(ListedBase)
ENG_KIND(ListedDerived)
ENG_KIND(Unlisted)

namespace {

using testing_support::TestWorld;

std::vector<eng::GameObject*> owners(const eng::LiveList<ListedBase>& list) {
    std::vector<eng::GameObject*> out;
    for (ListedBase* c : list) out.push_back(c->gameObject());
    return out;
}

TEST(LiveList, FollowsEnableAndDisableInCreationOrder) {
    TestWorld t;
    ASSERT_TRUE(t.build(R"([
        {"name": "a", "components": [{"type": "ListedBase"}],
         "children": [{"name": "b", "components": [{"type": "Unlisted"}, {"type": "ListedDerived"}]}]},
        {"name": "c", "components": [{"type": "ListedBase", "enabled": false}]},
        {"name": "d", "active": false, "components": [{"type": "ListedDerived"}]}
    ])"));
    eng::World& w = t.world();
    eng::GameObject *a = t.find("a"), *b = t.find("a/b"), *c = t.find("c"), *d = t.find("d");
    // Made after the load: it starts with what is live, derived classes included.
    const auto& list = w.live<ListedBase>();
    EXPECT_EQ(&list, &w.live<ListedBase>());
    EXPECT_EQ(owners(list), (std::vector<eng::GameObject*>{a, b}));

    // Switching on puts an entry back at its creation place, not at the end.
    c->getComponent<ListedBase>()->setEnabled(true);
    d->setActive(true);
    EXPECT_EQ(owners(list), (std::vector<eng::GameObject*>{a, b, c, d}));
    a->setActive(false);  // the whole subtree leaves
    EXPECT_EQ(owners(list), (std::vector<eng::GameObject*>{c, d}));
    a->setActive(true);
    EXPECT_EQ(owners(list), (std::vector<eng::GameObject*>{a, b, c, d}));
    // The component is in its list while its own enable callback runs.
    EXPECT_EQ(a->getComponent<ListedBase>()->seenInOwnList, 3u);

    // Destroyed components leave at once; new ones join as they are created.
    w.destroy(b);
    w.destroy(c->getComponent<ListedBase>());
    eng::GameObject* e = w.createObject("e");
    e->addComponent<UnregisteredDerived>();
    EXPECT_EQ(owners(list), (std::vector<eng::GameObject*>{a, d, e}));
    t.step();
    EXPECT_EQ(owners(list), (std::vector<eng::GameObject*>{a, d, e}));
    w.clearScene();
    EXPECT_TRUE(list.empty());
}

// Pooled objects are woken at a ride's start and shown in its middle: a list made while they are
// put away keeps room for all of them, so showing them grows it not.
TEST(LiveList, AListMadeWhilePooledObjectsAreAwayHasRoomForThem) {
    TestWorld t;
    eng::World& w = t.world();
    std::vector<eng::GameObject*> pool;
    for (int i = 0; i < 40; ++i) {
        eng::GameObject* go = w.createObject("pooled");
        go->addComponent<ListedDerived>();
        pool.push_back(go);
    }
    t.step();
    for (eng::GameObject* go : pool) go->setActive(false);
    const auto& list = w.live<ListedBase>();
    ASSERT_TRUE(list.empty());
    const std::uint64_t before = testing_support::allocationCount();
    for (eng::GameObject* go : pool) go->setActive(true);
    EXPECT_EQ(testing_support::allocationCount(), before);
    EXPECT_EQ(list.size(), pool.size());
}

TEST(LiveList, LookupsByKindAgreeWithTheClassTree) {
    TestWorld t;
    ASSERT_TRUE(t.build(R"([{"name": "x", "components": [{"type": "Unlisted"}, {"type": "ListedDerived"}]}])"));
    eng::GameObject* x = t.find("x");
    x->addComponent<UnregisteredDerived>();
    // Asked twice: the second answer comes from what the first one remembered.
    for (int round = 0; round < 2; ++round) {
        EXPECT_NE(x->getComponent<ListedDerived>(), nullptr);
        EXPECT_EQ(x->getComponent<ListedBase>(), x->getComponent<ListedDerived>());
        EXPECT_EQ(x->getComponents<ListedBase>().size(), 2u);
        EXPECT_NE(x->getComponent<UnregisteredDerived>(), nullptr);
        EXPECT_NE(x->getComponent<eng::Behaviour>(), nullptr);
        EXPECT_EQ(x->getComponent<Unlisted>(), x->getComponent<eng::Behaviour>());
        EXPECT_EQ(x->getComponents<Unlisted>().size(), 1u);
    }
}

}  // namespace
