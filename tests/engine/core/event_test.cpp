// Bound events: a call that rebinds its own event, and a call that invokes another event.
#include <gtest/gtest.h>

#include "engine/content/Registration.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"

class event_probe : public eng::Behaviour {
public:
    int count = 0;
    eng::Event own;    // the event under test
    eng::Event other;  // invoked from inside `own`
    template <class V> void fields(V& v) { v("count", count); }
    template <class M> static void methods(M& m) {
        m("count_up", &event_probe::count_up)("rebind", &event_probe::rebind)("fire_other", &event_probe::fire_other);
    }
    void count_up() { ++count; }
    // Replaces every call of `own` by one "fire_other".
    void rebind() {
        own.calls.clear();
        own.add(this, "fire_other");
    }
    void fire_other() { other.invoke(); }
};
ENG_KIND(event_probe)

TEST(Events, ACallThatRebindsItsEventLetsTheRestOfTheOldListRun) {
    eng::World w;
    auto* p = w.createObject("probe")->addComponent<event_probe>();
    p->own.add(p, "count_up");
    p->own.add(p, "rebind");
    p->own.add(p, "count_up");
    p->own.invoke();
    EXPECT_EQ(p->count, 2) << "both counts of the list as it was when invoked";
    ASSERT_EQ(p->own.calls.size(), 1u);
    EXPECT_EQ(p->own.calls[0].method, "fire_other");
}

TEST(Events, ACallMayInvokeAnotherEventAndTheOuterListGoesOn) {
    eng::World w;
    auto* p = w.createObject("probe")->addComponent<event_probe>();
    p->other.add(p, "count_up");
    p->other.add(p, "count_up");
    p->own.add(p, "fire_other");
    p->own.add(p, "count_up");
    p->own.add(p, "fire_other");
    for (int round = 1; round <= 3; ++round) {
        p->own.invoke();
        EXPECT_EQ(p->count, 5 * round) << "round " << round;
    }
}
