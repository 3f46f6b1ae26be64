// Events bound in an asset's data: a call may go to an asset (the asset itself or another one)
// named in the target; it loads, dumps and invokes like a call to a scene object, and a target
// asset that is missing or lacks the method is a content error.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/FieldDumper.h"
#include "engine/content/Registration.h"
#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "tests/support/TestWorld.h"

namespace {

class probe_timeline : public eng::Asset {
public:
    eng::Event on_cue;
    int cues = 0;
    std::string last;
    template <class V> void fields(V& v) { v("on_cue", on_cue); }
    template <class M> static void methods(M& m) { m("cue", &probe_timeline::cue)("note", &probe_timeline::note); }
    void cue() { ++cues; }
    void note(const std::string& s) { last = s; }
};

}  // namespace

ENG_KIND(probe_timeline)

using testing_support::TempContent;

TEST(AssetEvents, ACallToAnAssetLoadsDumpsAndInvokes) {
    TempContent dir;
    dir.write("assets/timelines.json", R"([
      {"kind": "probe_timeline", "name": "a", "on_cue": [{"target": {"asset": "a"}, "method": "cue"},
                                                         {"target": {"asset": "b"}, "method": "note", "arg": "from a"}]},
      {"kind": "probe_timeline", "name": "b"}])");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << diag.errors().front();
    auto* a = content.asset<probe_timeline>("a");
    auto* b = content.asset<probe_timeline>("b");
    ASSERT_EQ(a->on_cue.calls.size(), 2u);
    a->on_cue.invoke();
    a->on_cue.invoke();
    EXPECT_EQ(a->cues, 2);
    EXPECT_EQ(b->last, "from a");
    const eng::DumpJson dumped = eng::FieldDumper::toJson(a->on_cue);
    EXPECT_EQ(dumped[0]["target"], eng::DumpJson({{"asset", "a"}}));
    EXPECT_EQ(dumped[1]["arg"], "from a");
}

TEST(AssetEvents, AMissingAssetOrMethodIsAContentError) {
    struct row { const char* target; const char* method; const char* error; };
    const row rows[] = {
        {R"({"asset": "nobody"})", "cue", "on_cue[0].target: unknown asset \"nobody\""},
        {R"({"asset": "a"})", "explode", "on_cue[0].method: the asset \"a\" has no method \"explode\""},
    };
    for (const row& r : rows) {
        TempContent dir;
        dir.write("assets/t.json", std::string(R"({"kind": "probe_timeline", "name": "a", "on_cue": [{"target": )") + r.target +
                                       R"(, "method": ")" + r.method + R"("}]})");
        eng::Content content(dir.root());
        eng::Diagnostics diag;
        EXPECT_FALSE(content.checkAll(diag));
        ASSERT_EQ(diag.count(), 1u) << r.error;
        EXPECT_NE(diag.errors()[0].find(r.error), std::string::npos) << diag.errors()[0];
    }
}
