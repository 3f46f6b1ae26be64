// Bound events: the calls bound when an invoke starts are made in order, whatever the callees do
// to the event meanwhile (remove themselves or others, add calls, empty it, destroy its owner, or
// invoke it again).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Registration.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "tests/support/AllocationCounter.h"

namespace {

std::vector<std::string> heard;

// A listener whose `hear` notes its name and then does to the event what its `action` says.
class EventProbe : public eng::Behaviour {
public:
    enum Action { Nothing, RemoveSelf, RemoveNext, AddCall, Clear, DestroyOwner, InvokeAgain };
    eng::Event* event = nullptr;
    eng::GameObject* owner = nullptr;
    Action action = Nothing;
    int depth = 0;

    template <class V> void fields(V&) {}
    int quiet = 0;
    template <class M> static void methods(M& m) {
        m("hear", &EventProbe::hear)("count_without_a_word_said", &EventProbe::count_without_a_word_said);
    }
    void count_without_a_word_said() { ++quiet; }

    void hear() {
        heard.push_back(gameObject()->name);
        auto& calls = event->calls;
        switch (action) {
        case Nothing: break;
        case RemoveSelf:
            std::erase_if(calls, [&](const eng::EventCall& c) { return c.target.get() == this; });
            break;
        case RemoveNext:
            if (calls.size() > 2) calls.erase(calls.begin() + 2);
            break;
        case AddCall: calls.push_back({this, "hear", {}}); break;
        case Clear: calls.clear(); break;
        case DestroyOwner: world()->destroy(owner); break;
        case InvokeAgain:
            if (depth++ == 0) event->invoke();
            break;
        }
    }
};

// The event lives on an owner component, so that destroying the owner ends it.
class EventOwner : public eng::Behaviour {
public:
    eng::Event on_fire;
    template <class V> void fields(V& v) { v("on_fire", on_fire); }
};

}  // namespace

ENG_KIND(EventProbe)
ENG_KIND(EventOwner)

TEST(EventInvoke, MakesTheCallsBoundAtTheStartWhateverTheCalleesDo) {
    struct Case {
        const char* what;
        EventProbe::Action second;  // what the second of three listeners does
        std::vector<std::string> first_invoke;
        std::vector<std::string> second_invoke;  // empty: the owner is gone
    };
    const Case cases[] = {
        {"nothing", EventProbe::Nothing, {"a", "b", "c"}, {"a", "b", "c"}},
        {"removes itself", EventProbe::RemoveSelf, {"a", "b", "c"}, {"a", "c"}},
        {"removes the next", EventProbe::RemoveNext, {"a", "b", "c"}, {"a", "b"}},
        {"adds a call", EventProbe::AddCall, {"a", "b", "c"}, {"a", "b", "c", "b"}},
        {"empties the event", EventProbe::Clear, {"a", "b", "c"}, {}},
        {"destroys the event's owner", EventProbe::DestroyOwner, {"a", "b", "c"}, {}},
        {"invokes the event again", EventProbe::InvokeAgain, {"a", "b", "a", "b", "c", "c"}, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::World w;
        eng::GameObject* ownerGO = w.createObject("owner");
        eng::Event& ev = ownerGO->addComponent<EventOwner>()->on_fire;
        for (const char* name : {"a", "b", "c"}) {
            auto* p = w.createObject(name)->addComponent<EventProbe>();
            p->event = &ev;
            p->owner = ownerGO;
            if (std::string(name) == "b") p->action = c.second;
            ev.add(p, "hear");
        }
        heard.clear();
        ev.invoke();
        EXPECT_EQ(heard, c.first_invoke);
        w.step(0.01f);  // a destroyed owner is gone after the frame
        heard.clear();
        if (eng::GameObject* o = w.find("owner")) o->getComponent<EventOwner>()->on_fire.invoke();
        EXPECT_EQ(heard, c.second_invoke);
    }
}

TEST(EventInvoke, TheFirstInvokeOfLongNamedMethodsAllocatesNothing) {
    // An item box's taken event is first invoked in the middle of a ride: the copy of its calls
    // goes into room the invoke keeps, long method names included.
    eng::World w;
    eng::Event loading;  // an event invoked as the scene loads, with a short name
    loading.add(w.createObject("loader")->addComponent<EventProbe>(), "count_without_a_word_said");
    loading.invoke();
    eng::Event ev;
    std::vector<EventProbe*> probes;
    for (const char* name : {"a", "b", "c", "d"}) {
        probes.push_back(w.createObject(name)->addComponent<EventProbe>());
        ev.add(probes.back(), "count_without_a_word_said");
    }
    const std::uint64_t before = testing_support::allocationCount();
    ev.invoke();
    EXPECT_EQ(testing_support::allocationCount(), before);
    for (const EventProbe* p : probes) EXPECT_EQ(p->quiet, 1);
}
