// Reflection and content: one field list loads, copies, remaps and dumps; bad content is reported
// as one line naming file, object path and field.
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/Registration.h"
#include "engine/content/WorldDump.h"
#include "engine/core/Behaviour.h"
#include "tests/support/TestWorld.h"

namespace {

enum class probe_mode { calm, wild };

struct probe_point {
    eng::Vec3 at;
    std::string label;
    template <class V> void fields(V& v) { v("at", at)("label", label); }
};

class probe_rule : public eng::Reflectable {
public:
    int weight = 1;
    template <class V> void fields(V& v) { v("weight", weight); }
};
class probe_rule_strict : public probe_rule {
public:
    float limit = 0;
    template <class V> void fields(V& v) { probe_rule::fields(v); v("limit", limit); }
};

class probe_data : public eng::Asset {
public:
    int level = 0;
    eng::Color tint = eng::Color::white();
    probe_data* next = nullptr;
    eng::Ref<eng::GameObject> prefab;
    template <class V> void fields(V& v) { v("level", level)("tint", tint)("next", next)("prefab", prefab); }
};

class ProbeComponent : public eng::Behaviour {
public:
    int count = 0;
    float speed = 1.5f;
    bool flag = false;
    std::string label;
    probe_mode mode = probe_mode::calm;
    eng::Vec3 offset;
    eng::Quat turn;
    std::vector<int> numbers;
    std::vector<probe_point> points;
    eng::Ref<eng::GameObject> target;
    eng::Ref<eng::Transform> anchor;
    eng::Ref<ProbeComponent> peer;
    std::vector<eng::Ref<eng::GameObject>> group;
    probe_data* data = nullptr;
    std::unique_ptr<probe_rule> rule;
    eng::Event on_fire;
    template <class V> void fields(V& v) {
        v("count", count)("speed", speed)("flag", flag)("label", label)("mode", mode)("offset", offset)("turn", turn)
         ("numbers", numbers)("points", points)("target", target)("anchor", anchor)("peer", peer)("group", group)
         ("data", data)("rule", rule)("on_fire", on_fire);
    }
    template <class M> static void methods(M& m) {
        m("add", &ProbeComponent::add)("rename", &ProbeComponent::rename)("toggle", &ProbeComponent::toggle);
    }
    void add(int n) { count += n; }
    void rename(const std::string& s) { label = s; }
    void toggle() { flag = !flag; }
};

}  // namespace

template <> struct eng::EnumNames<probe_mode> {
    static std::vector<std::string> names() { return {"calm", "wild"}; }
};

ENG_KIND(probe_rule)
ENG_KIND(probe_rule_strict)
ENG_KIND(probe_data)
ENG_KIND(ProbeComponent)

namespace {

using testing_support::TempContent;
using testing_support::TestWorld;

const char* kProbeScene = R"([
  {"name": "root", "components": [{"type": "ProbeComponent", "count": 3, "speed": 2.25, "flag": true, "label": "hi",
      "mode": "wild", "offset": [1, 2, 3], "turn": [0, 90, 0], "numbers": [4, 5], "points": [{"at": [1, 0, 0], "label": "p"}],
      "target": {"ref": "root/child"}, "anchor": {"ref": "other"}, "peer": {"ref": "root/child", "type": "ProbeComponent"},
      "group": [{"ref": "root"}, {"ref": "other"}], "rule": {"kind": "probe_rule_strict", "weight": 7, "limit": 0.5},
      "on_fire": [{"target": {"ref": "root/child"}, "method": "add", "arg": 5},
                  {"target": {"ref": "root/child"}, "method": "rename", "arg": "fired"},
                  {"target": {"ref": "other"}, "method": "SetActive", "arg": false}]}],
   "children": [{"name": "child", "components": [{"type": "ProbeComponent"}]}]},
  {"name": "other", "position": [5, 0, 0]}
])";

TEST(Reflection, LoadDumpLoadGivesTheSameObjects) {
    TestWorld a;
    ASSERT_TRUE(a.build(kProbeScene)) << a.diagnostics().errors().front();
    auto* p = a.find("root")->getComponent<ProbeComponent>();
    EXPECT_EQ(p->mode, probe_mode::wild);
    EXPECT_EQ(p->points[0].label, "p");
    EXPECT_EQ(p->target.get(), a.find("root/child"));
    EXPECT_EQ(p->anchor.get(), a.find("other")->transform());
    EXPECT_EQ(p->peer.get(), a.find("root/child")->getComponent<ProbeComponent>());
    auto* strict = dynamic_cast<probe_rule_strict*>(p->rule.get());
    ASSERT_NE(strict, nullptr);
    EXPECT_EQ(strict->weight, 7);

    auto first = eng::dumpWorld(a.world());
    TestWorld b;
    ASSERT_TRUE(b.build(first["objects"].dump())) << b.diagnostics().errors().front();
    auto second = eng::dumpWorld(b.world());
    EXPECT_EQ(first["objects"].dump(), second["objects"].dump());
}

TEST(Reflection, BoundEventsCallRegisteredMethodsWithTheirArguments) {
    TestWorld t;
    ASSERT_TRUE(t.build(kProbeScene));
    auto* p = t.find("root")->getComponent<ProbeComponent>();
    auto* c = t.find("root/child")->getComponent<ProbeComponent>();
    p->on_fire.invoke();
    EXPECT_EQ(c->count, 5);
    EXPECT_EQ(c->label, "fired");
    EXPECT_FALSE(t.find("other")->activeSelf());
    t.world().destroy(t.find("root/child"));
    p->on_fire.invoke();  // a destroyed target is skipped
}

TEST(Reflection, InstantiateRemapsInnerReferencesAndKeepsOuterOnes) {
    TestWorld t;
    ASSERT_TRUE(t.build(kProbeScene));
    eng::GameObject* root = t.find("root");
    eng::GameObject* copy = t.world().instantiate(root);
    ASSERT_NE(copy, root);
    EXPECT_EQ(copy->name, "root");
    auto* orig = root->getComponent<ProbeComponent>();
    auto* p = copy->getComponent<ProbeComponent>();
    EXPECT_EQ(p->target.get(), copy->transform()->find("child")->gameObject());
    EXPECT_EQ(p->peer.get(), copy->transform()->find("child")->gameObject()->getComponent<ProbeComponent>());
    EXPECT_EQ(p->anchor.get(), t.find("other")->transform()) << "outside the copied tree: kept";
    EXPECT_EQ(p->group[0].get(), copy);
    EXPECT_EQ(p->group[1].get(), t.find("other"));
    ASSERT_NE(p->rule.get(), orig->rule.get()) << "owned records are cloned";
    EXPECT_EQ(dynamic_cast<probe_rule_strict*>(p->rule.get())->limit, 0.5f);
    // The copied event now targets the copy's child.
    p->on_fire.invoke();
    EXPECT_EQ(copy->transform()->find("child")->gameObject()->getComponent<ProbeComponent>()->count, 5);
    EXPECT_EQ(root->transform()->find("child")->gameObject()->getComponent<ProbeComponent>()->count, 0);
}

TEST(Content, AssetsTemplatesAndScenesLoadFromAFolder) {
    TempContent dir;
    dir.write("assets/probes.json", R"([{"kind": "probe_data", "name": "first", "level": 2, "tint": "#FF000080", "next": "second", "prefab": {"template": "crate"}},
                                         {"kind": "probe_data", "name": "second", "level": 3, "tint": [0, 1, 0]}])");
    dir.write("templates/crate.json", R"({"name": "crate", "components": [{"type": "ProbeComponent", "data": "first"}], "children": [{"name": "lid"}]})");
    dir.write("scenes/s.json", R"({"objects": [{"template": "crate", "name": "crate_a", "position": [1, 2, 3]}]})");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << diag.errors().front();
    auto* first = content.asset<probe_data>("first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->next, content.asset<probe_data>("second"));
    EXPECT_EQ(first->prefab.get(), content.findTemplate("crate"));
    EXPECT_EQ(first->tint.to32().a, 128);
    auto copy = content.copyOf(first);
    EXPECT_EQ(copy->name, "first");
    EXPECT_EQ(copy->level, 2);
    copy->level = 9;
    EXPECT_EQ(first->level, 2) << "a copy does not write through to the shared asset";

    eng::World world;
    world.setContent(&content);
    ASSERT_TRUE(world.loadSceneNow("s"));
    eng::GameObject* crate = world.find("crate_a");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->transform()->position(), eng::Vec3(1, 2, 3));
    EXPECT_EQ(crate->getComponent<ProbeComponent>()->data, first);
    EXPECT_NE(world.find("crate_a/lid"), nullptr);
}

TEST(Content, SceneSwitchHappensAtTheEndOfTheFrame) {
    TempContent dir;
    dir.write("scenes/one.json", R"({"objects": [{"name": "in_one"}]})");
    dir.write("scenes/two.json", R"({"objects": [{"name": "in_two"}]})");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag));
    eng::World world;
    world.setContent(&content);
    ASSERT_TRUE(world.loadSceneNow("one"));
    world.loadScene("two");
    EXPECT_NE(world.find("in_one"), nullptr);
    world.step(1 / 60.f);
    EXPECT_EQ(world.find("in_one"), nullptr);
    EXPECT_NE(world.find("in_two"), nullptr);
    EXPECT_EQ(world.sceneName(), "two");
}

// Each bad file gives exactly one line naming file, object path and field.
TEST(ContentErrors, OneLineEachNamingFileObjectAndField) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"scenes/broken.json", R"({"objects": [ {"name": "a",, } ]})", "content/scenes/broken.json: malformed JSON: parse error at line 1"},
        {"scenes/kind.json", R"({"objects": [{"name": "a", "children": [{"name": "b", "components": [{"type": "NoSuchThing"}]}]}]})",
         "content/scenes/kind.json: a/b: components[0]: unknown component type \"NoSuchThing\""},
        {"scenes/field.json", R"({"objects": [{"name": "a", "components": [{"type": "ProbeComponent", "cuont": 3}]}]})",
         "content/scenes/field.json: a: ProbeComponent.cuont: unknown field"},
        {"scenes/type.json", R"({"objects": [{"name": "a", "components": [{"type": "ProbeComponent", "count": "three"}]}]})",
         "content/scenes/type.json: a: ProbeComponent.count: expected a number"},
        {"scenes/ref.json", R"({"objects": [{"name": "a", "components": [{"type": "ProbeComponent", "target": {"ref": "a/nope"}}]}]})",
         "content/scenes/ref.json: a: ProbeComponent.target: dangling reference \"a/nope\""},
        {"scenes/nested.json", R"({"objects": [{"name": "a", "components": [{"type": "ProbeComponent", "points": [{"at": [1, 2]}]}]}]})",
         "content/scenes/nested.json: a: ProbeComponent.points[0].at: expected an array of 3 numbers"},
        {"scenes/asset.json", R"({"objects": [{"name": "a", "components": [{"type": "ProbeComponent", "data": "missing"}]}]})",
         "content/scenes/asset.json: a: ProbeComponent.data: unknown asset \"missing\""},
        {"scenes/event.json", R"({"objects": [{"name": "a", "components": [{"type": "ProbeComponent", "on_fire": [{"target": {"ref": "a"}, "method": "explode"}]}]}]})",
         "content/scenes/event.json: a: ProbeComponent.on_fire[0].method: no component on \"a\" has a method \"explode\""},
        {"assets/dup.json", R"([{"kind": "probe_data", "name": "twice"}, {"kind": "probe_data", "name": "twice"}])",
         "content/assets/dup.json: twice: name: duplicate asset name \"twice\""},
        {"assets/unknown.json", R"({"kind": "probe_datum", "name": "x"})", "content/assets/unknown.json: x: kind: unknown kind \"probe_datum\""},
    };
    for (const Case& c : cases) {
        TempContent dir;
        dir.write(c.file, c.text);
        eng::Content content(dir.root());
        eng::Diagnostics diag;
        EXPECT_FALSE(content.checkAll(diag)) << c.file;
        ASSERT_EQ(diag.count(), 1u) << c.file << ": " << (diag.ok() ? "" : diag.errors().front());
        EXPECT_EQ(diag.errors()[0].rfind(c.expected, 0), 0u) << diag.errors()[0];
    }
}

TEST(ContentErrors, CheckReportsEveryErrorNotOnlyTheFirst) {
    TempContent dir;
    dir.write("scenes/many.json", R"({"objects": [{"name": "a", "components": [{"type": "ProbeComponent", "count": true, "speed": "x", "bogus": 1}]}]})");
    dir.write("assets/bad.json", R"({"kind": "probe_data", "name": "b", "level": 1.5})");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    EXPECT_FALSE(content.checkAll(diag));
    EXPECT_EQ(diag.count(), 4u);
}

}  // namespace
