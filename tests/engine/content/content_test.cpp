// Reflection and content: one field list loads, copies, remaps and dumps; bad content is reported
// as one line naming file, object path and field.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>

#include "engine/content/Registration.h"
#include "engine/content/WorldDump.h"
#include "engine/core/Behaviour.h"
#include "tests/support/TestWorld.h"

namespace {

// The order matters: names() below gives the same words in the same order, so "wild" and the
// number 1 both load as wild, and 2 is refused as outside 0..1.
enum class probe_mode { calm, wild };

// A record held by value inside a component. It needs only fields(), no base class or kind, and
// its keys extend the error path, as in points[0].at.
struct probe_point {
    eng::Vec3 at;
    std::string label;
    template <class V> void fields(V& v) { v("at", at)("label", label); }
};

// Base of the record a component owns through a pointer. The "kind" key in content picks the class
// to build, so a field typed probe_rule can hold a probe_rule_strict.
class probe_rule : public eng::Reflectable {
public:
    int weight = 1;
    template <class V> void fields(V& v) { v("weight", weight); }
};
class probe_rule_strict : public probe_rule {
public:
    float limit = 0;
    // The base list is visited first, on the same visitor. Without that call weight would be left
    // out of loading, copying and dumping, and the 7 in the probe scene would never reach it.
    template <class V> void fields(V& v) { probe_rule::fields(v); v("limit", limit); }
};

class probe_data : public eng::Asset {
public:
    int level = 0;
    eng::Color tint = eng::Color::white();
    // A plain pointer to another asset, written in content as that asset's name. The folder test
    // names "second" from an asset listed before it, so a name may refer forward.
    probe_data* next = nullptr;
    eng::Ref<eng::GameObject> prefab;
    template <class V> void fields(V& v) { v("level", level)("tint", tint)("next", next)("prefab", prefab); }
    // Only what is listed here can be bound by name: "raise" works in an event, while "explode" is
    // reported as a missing method.
    template <class M> static void methods(M& m) { m("raise", &probe_data::raise); }
    // Adds instead of setting, so the tests can count calls: level 2 with two calls of 4 gives 10.
    void raise(int n) { level += n; }
};

// Puts scalars, an enum, vectors, nested records, references, an asset pointer, an owned record
// and an event side by side, so one scene runs them all through load, dump and instantiate. A new
// shape of field needs a member here, an entry in fields() and a value in kProbeScene to be
// covered.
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
    // References may point inside the object's own tree or outside it. The instantiate test relies
    // on both: target and peer lead to the child, anchor leads to another root.
    eng::Ref<eng::GameObject> target;
    eng::Ref<eng::Transform> anchor;
    eng::Ref<ProbeComponent> peer;
    std::vector<eng::Ref<eng::GameObject>> group;
    // Points at the asset the content holds and shares; the component does not own it. The rule
    // below is the opposite case, owned by the component and cloned with it.
    probe_data* data = nullptr;
    std::unique_ptr<probe_rule> rule;
    eng::Event on_fire;
    // The strings are the JSON keys, and a key not listed here is an error: the misspelt "cuont"
    // is reported as an unknown field.
    template <class V> void fields(V& v) {
        v("count", count)("speed", speed)("flag", flag)("label", label)("mode", mode)("offset", offset)("turn", turn)
         ("numbers", numbers)("points", points)("target", target)("anchor", anchor)("peer", peer)("group", group)
         ("data", data)("rule", rule)("on_fire", on_fire);
    }
    // Three signatures on purpose: an integer, a string and no argument. The bound-argument test
    // needs each of them to show that an "arg" is checked against its method.
    template <class M> static void methods(M& m) {
        m("add", &ProbeComponent::add)("rename", &ProbeComponent::rename)("toggle", &ProbeComponent::toggle);
    }
    void add(int n) { count += n; }
    void rename(const std::string& s) { label = s; }
    void toggle() { flag = !flag; }
};

// One field of each numeric shape content can give a value the field cannot hold.
class probe_ranges : public eng::Asset {
public:
    int count = 0;
    std::uint8_t shade = 0;
    std::int8_t step = 0;
    // The two 64-bit fields show that whole numbers are not passed through a double, which has 53
    // bits of precision and could not keep 9223372036854775807 or 18446744073709551615 exact.
    std::int64_t serial = 0;
    std::uint64_t id = 0;
    float ratio = 0;
    probe_mode mode = probe_mode::calm;
    // Vectors and colours are checked per component, so the error carries an index: [0, -1e39, 0]
    // is reported at at[1].
    eng::Vec3 at;
    eng::Color32 tint;
    template <class V> void fields(V& v) {
        v("count", count)("shade", shade)("step", step)("serial", serial)("id", id)("ratio", ratio)("mode", mode)("at", at)("tint", tint);
    }
};

}  // namespace

// A specialisation has to stand in a namespace that encloses eng, so the unnamed namespace is
// closed above and opened again below. It must also come before the first use that would
// instantiate the template for probe_mode.
template <> struct eng::EnumNames<probe_mode> {
    static std::vector<std::string> names() { return {"calm", "wild"}; }
};

// These names are what content writes under "kind" and "type". probe_point has no entry because it
// is held by value and never chosen by name.
ENG_KIND(probe_rule)
ENG_KIND(probe_rule_strict)
ENG_KIND(probe_data)
ENG_KIND(ProbeComponent)
ENG_KIND(probe_ranges)

namespace {

using testing_support::TempContent;
using testing_support::TestWorld;

// The root refers to itself, to its child and to the separate object "other", so a copy of root
// has both references to remap and references to keep. The child's component is left at its
// defaults, which makes any change made by an event easy to see.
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
    // The values are checked before any dump is compared: a field lost in loading would be missing
    // from both dumps alike, and they would still be equal.
    EXPECT_EQ(p->mode, probe_mode::wild);
    EXPECT_EQ(p->points[0].label, "p");
    EXPECT_EQ(p->target.get(), a.find("root/child"));
    EXPECT_EQ(p->anchor.get(), a.find("other")->transform());
    EXPECT_EQ(p->peer.get(), a.find("root/child")->getComponent<ProbeComponent>());
    // The pointer's static type is probe_rule, so only the cast proves that "kind" built the
    // derived class.
    auto* strict = dynamic_cast<probe_rule_strict*>(p->rule.get());
    ASSERT_NE(strict, nullptr);
    EXPECT_EQ(strict->weight, 7);

    // The "objects" part of a dump has the form build() takes, so it can be fed straight back in.
    // Dump is compared with dump, not with kProbeScene, whose spacing and omitted defaults a dump
    // need not reproduce.
    auto first = eng::dumpWorld(a.world());
    TestWorld b;
    ASSERT_TRUE(b.build(first["objects"].dump())) << b.diagnostics().errors().front();
    auto second = eng::dumpWorld(b.world());
    EXPECT_EQ(first["objects"].dump(), second["objects"].dump());
}

// The registry's list of kinds is what --list-kinds and the kind checks walk: every kind once, at
// the place its id names, and the same entry the lookup by name finds.
TEST(Reflection, TheKindListHoldsEachKindOnceAtItsId) {
    const auto& all = eng::Kinds::all();
    ASSERT_FALSE(all.empty());
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_NE(all[i], nullptr);
        // An id doubles as an index into the list, so all[id] finds a kind without a search. Equal
        // ids or a gap would break this check.
        EXPECT_EQ(all[i]->id, i) << all[i]->name;
        EXPECT_EQ(eng::Kinds::find(all[i]->name), all[i]) << all[i]->name;
    }
    // Looks up a kind registered in this test file as well, so the list is shown to include kinds
    // from outside the engine. The bound is asserted before the id is used as an index.
    const eng::KindInfo* probe = eng::kindOf<ProbeComponent>();
    ASSERT_NE(probe, nullptr);
    ASSERT_LT(probe->id, all.size());
    EXPECT_EQ(all[probe->id], probe);
}

TEST(Reflection, BoundEventsCallRegisteredMethodsWithTheirArguments) {
    TestWorld t;
    ASSERT_TRUE(t.build(kProbeScene));
    auto* p = t.find("root")->getComponent<ProbeComponent>();
    auto* c = t.find("root/child")->getComponent<ProbeComponent>();
    // One invoke runs the three calls of kProbeScene: add(5) takes the child's count from 0 to 5,
    // rename sets its label, and SetActive(false) reaches the object itself, not a component.
    p->on_fire.invoke();
    EXPECT_EQ(c->count, 5);
    EXPECT_EQ(c->label, "fired");
    EXPECT_FALSE(t.find("other")->activeSelf());
    // Only the child goes. p sits on root, so the event outlives two of its targets while the
    // third, "other", is still there to be called.
    t.world().destroy(t.find("root/child"));
    p->on_fire.invoke();  // a destroyed target is skipped
}

TEST(Reflection, InstantiateRemapsInnerReferencesAndKeepsOuterOnes) {
    TestWorld t;
    ASSERT_TRUE(t.build(kProbeScene));
    eng::GameObject* root = t.find("root");
    // From here two objects are named "root", so the copy's child is reached through the copy's
    // own transform and not by a path from the world.
    eng::GameObject* copy = t.world().instantiate(root);
    ASSERT_NE(copy, root);
    EXPECT_EQ(copy->name, "root");
    auto* orig = root->getComponent<ProbeComponent>();
    auto* p = copy->getComponent<ProbeComponent>();
    EXPECT_EQ(p->target.get(), copy->transform()->find("child")->gameObject());
    EXPECT_EQ(p->peer.get(), copy->transform()->find("child")->gameObject()->getComponent<ProbeComponent>());
    EXPECT_EQ(p->anchor.get(), t.find("other")->transform()) << "outside the copied tree: kept";
    // Elements of a vector are remapped one by one: the entry for root becomes the copy, the entry
    // for "other" stays as it was.
    EXPECT_EQ(p->group[0].get(), copy);
    EXPECT_EQ(p->group[1].get(), t.find("other"));
    ASSERT_NE(p->rule.get(), orig->rule.get()) << "owned records are cloned";
    // The clone must keep the derived class too; a copy made as a plain probe_rule would lose
    // limit, and the cast would give null.
    EXPECT_EQ(dynamic_cast<probe_rule_strict*>(p->rule.get())->limit, 0.5f);
    // The copied event now targets the copy's child.
    p->on_fire.invoke();
    // Both children are checked. A copied event that still pointed at the original child would
    // leave 0 here and 5 on the line below.
    EXPECT_EQ(copy->transform()->find("child")->gameObject()->getComponent<ProbeComponent>()->count, 5);
    EXPECT_EQ(root->transform()->find("child")->gameObject()->getComponent<ProbeComponent>()->count, 0);
}

TEST(Content, AssetsTemplatesAndScenesLoadFromAFolder) {
    TempContent dir;
    // The references form a loop: the asset "first" names the template "crate", whose component
    // names "first" again. Loading has to resolve both directions, whichever of the two is built
    // first.
    dir.write("assets/probes.json", R"([{"kind": "probe_data", "name": "first", "level": 2, "tint": "#FF000080", "next": "second", "prefab": {"template": "crate"}},
                                         {"kind": "probe_data", "name": "second", "level": 3, "tint": [0, 1, 0]}])");
    dir.write("templates/crate.json", R"({"name": "crate", "components": [{"type": "ProbeComponent", "data": "first"}], "children": [{"name": "lid"}]})");
    // The instance overrides the template's name and position but keeps its children, which is why
    // the lid is later found as crate_a/lid.
    dir.write("scenes/s.json", R"({"objects": [{"template": "crate", "name": "crate_a", "position": [1, 2, 3]}]})");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << diag.errors().front();
    auto* first = content.asset<probe_data>("first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->next, content.asset<probe_data>("second"));
    EXPECT_EQ(first->prefab.get(), content.findTemplate("crate"));
    // The last two digits of "#FF000080" are the alpha: hexadecimal 80 is 128, and it must come
    // back unchanged through to32().
    EXPECT_EQ(first->tint.to32().a, 128);
    auto copy = content.copyOf(first);
    EXPECT_EQ(copy->name, "first");
    EXPECT_EQ(copy->level, 2);
    copy->level = 9;
    EXPECT_EQ(first->level, 2) << "a copy does not write through to the shared asset";

    // Declared after content, so it is destroyed first, while the assets its components point at
    // still exist. Content must also be set before a scene can be loaded by name.
    eng::World world;
    world.setContent(&content);
    ASSERT_TRUE(world.loadSceneNow("s"));
    eng::GameObject* crate = world.find("crate_a");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->transform()->position(), eng::Vec3(1, 2, 3));
    EXPECT_EQ(crate->getComponent<ProbeComponent>()->data, first);
    EXPECT_NE(world.find("crate_a/lid"), nullptr);
}

// A bound event may call a data asset by name: it calls the shared asset, dumps as its name, and
// an unknown asset or a method the asset's kind lacks is reported like any bad reference.
TEST(Content, BoundEventsCallADataAssetByName) {
    const char* assets = R"([{"kind": "probe_data", "name": "first", "level": 2}])";
    // The target is pasted in as raw JSON, so a case can pass a wrong type such as {"asset": 3}.
    // The argument is 4 in every case.
    auto scene = [](const std::string& target, const std::string& method) {
        return R"({"objects": [{"name": "a", "components": [{"type": "ProbeComponent", "on_fire": [{"target": )" + target +
               R"(, "method": ")" + method + R"(", "arg": 4}]}]}]})";
    };
    {
        TempContent dir;
        dir.write("assets/probes.json", assets);
        dir.write("scenes/s.json", scene(R"({"asset": "first"})", "raise"));
        eng::Content content(dir.root());
        eng::Diagnostics diag;
        ASSERT_TRUE(content.load(diag)) << diag.errors().front();
        eng::World world;
        world.setContent(&content);
        ASSERT_TRUE(world.loadSceneNow("s"));
        auto* p = world.find("a")->getComponent<ProbeComponent>();
        p->on_fire.invoke();
        p->on_fire.invoke();
        // Level starts at 2 and each invoke adds 4: 2 + 4 + 4 = 10. The copy's call below makes it
        // 14, which it could not reach if instantiating had cloned the asset.
        EXPECT_EQ(content.asset<probe_data>("first")->level, 10);
        const auto dump = eng::dumpWorld(world);
        // The text searched for has no spaces because dump() without arguments writes compact
        // JSON.
        EXPECT_NE(dump.dump().find(R"("target":{"asset":"first"})"), std::string::npos) << dump.dump();
        // A copy of the object calls the same shared asset.
        world.instantiate(world.find("a"))->getComponent<ProbeComponent>()->on_fire.invoke();
        EXPECT_EQ(content.asset<probe_data>("first")->level, 14);
    }
    struct bad {
        std::string target, method, expected;
    };
    for (const bad& b : {bad{R"({"asset": "nobody"})", "raise", "content/scenes/s.json: a: ProbeComponent.on_fire[0].target: unknown asset \"nobody\""},
                         bad{R"({"asset": "first"})", "explode", "content/scenes/s.json: a: ProbeComponent.on_fire[0].method: the asset \"first\" has no method \"explode\""},
                         bad{R"({"asset": 3})", "raise", "content/scenes/s.json: a: ProbeComponent.on_fire[0].target: asset must be an asset's name"}}) {
        TempContent dir;
        dir.write("assets/probes.json", assets);
        dir.write("scenes/s.json", scene(b.target, b.method));
        eng::Content content(dir.root());
        eng::Diagnostics diag;
        EXPECT_FALSE(content.checkAll(diag));
        // Exactly one error: when the target cannot be resolved, the method is not reported on top
        // of it.
        ASSERT_EQ(diag.count(), 1u) << b.target;
        // rfind with position 0 can match only at the start of the string, so this tests for a
        // prefix without searching the rest.
        EXPECT_EQ(diag.errors()[0].rfind(b.expected, 0), 0u) << diag.errors()[0];
    }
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
    // This only asks for the switch. in_one is still found afterwards, and the step below carries
    // the switch out, so code running in the same frame keeps its objects.
    world.loadScene("two");
    EXPECT_NE(world.find("in_one"), nullptr);
    world.step(1 / 60.f);
    EXPECT_EQ(world.find("in_one"), nullptr);
    EXPECT_NE(world.find("in_two"), nullptr);
    EXPECT_EQ(world.sceneName(), "two");
}

// The file is relative to the content folder, while expected starts with "content/", as the
// messages do.
struct BadFile {
    std::string file;
    std::string text;
    std::string expected;  // the start of the one error line
};

// Checks a content folder holding one bad file (and a good template to instance): exactly one
// error line, starting as expected.
void expectOneError(const BadFile& c) {
    // A new folder for each case keeps errors from adding up and lets many cases reuse one file
    // name, such as assets/r.json.
    TempContent dir;
    dir.write("templates/crate.json", R"({"name": "crate", "children": [{"name": "lid"}]})");
    dir.write(c.file, c.text);
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    EXPECT_FALSE(content.checkAll(diag)) << c.file;
    // The message covers the case of no error at all, where front() on an empty list would be
    // undefined. A failed ASSERT leaves only this function, so the caller's loop goes on to the
    // next case.
    ASSERT_EQ(diag.count(), 1u) << c.file << ": " << (diag.ok() ? "" : diag.errors().front());
    EXPECT_EQ(diag.errors()[0].rfind(c.expected, 0), 0u) << diag.errors()[0];
}

// Objects each the only child of the one before, as a list of roots and as a scene.
std::string nestedObjects(int levels) {
    // For 2 levels this gives [{"name": "n", "children": [{"name": "n", "children": []}]}]. The
    // text is built with loops, so making the deep input does not itself recurse.
    std::string text = "[";
    for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]";
}
// Scene files hold the list under "objects", while TestWorld::build takes the bare list. With
// 100000 levels the text opens 2 + 2 x 100000 = 200002 nested brackets.
std::string nestedScene(int levels) { return R"({"objects": )" + nestedObjects(levels) + "}"; }

// Each bad file gives exactly one line naming file, object path and field.
TEST(ContentErrors, OneLineEachNamingFileObjectAndField) {
    // A malformed file has no object path in its message, since no object was read from it.
    // Positions count from 1: in scenes/huge.json the 1 of 1e400 is the 33rd character of the
    // second line. Each text must have a single fault, because expectOneError accepts only one
    // line.
    const BadFile cases[] = {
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
        // Numbers beyond a double, in a scene (read on the calling thread) and in an asset (read
        // on the loader threads).
        {"scenes/huge.json", "{\"objects\": [\n  {\"name\": \"a\", \"position\": [0, 1e400, 0]}]}",
         "content/scenes/huge.json: malformed JSON: number out of range at line 2, column 33: 1e400"},
        {"assets/huge.json", R"({"kind": "probe_data", "name": "h", "level": 8e737})", "content/assets/huge.json: malformed JSON: number out of range"},
        // Deep enough to run the loader's recursion out of stack.
        {"scenes/deep.json", nestedScene(100000), "content/scenes/deep.json: malformed JSON: nested deeper than 256 levels"},
        // A key given twice would keep only the last value and silently drop the first (once, a
        // second component list of an object), in any object, nested or not.
        {"scenes/twice.json", R"({"objects": [{"name": "a", "components": [], "components": [{"type": "ProbeComponent"}]}]})",
         "content/scenes/twice.json: malformed JSON: the key \"components\" is given twice in one object"},
        {"assets/twice.json", R"({"kind": "probe_data", "name": "t", "level": 1, "level": 2})",
         "content/assets/twice.json: malformed JSON: the key \"level\" is given twice in one object"},
        // An empty file, as a scene (read on the calling thread) and as an asset file (read on
        // the loader threads).
        {"scenes/empty.json", "", "content/scenes/empty.json: malformed JSON: parse error at line 1, column 1"},
        {"assets/empty.json", "", "content/assets/empty.json: malformed JSON: parse error at line 1, column 1"},
    };
    for (const BadFile& c : cases) expectOneError(c);
}

// A value the field cannot hold is an error naming the value and the range, never a silent
// change; the extremes a field can hold load exactly and survive a dump.
TEST(ContentErrors, AValueTheFieldCannotHoldIsReportedWithItsRange) {
    // Values are passed as text, so a case can hold numbers no C++ literal of the field's type
    // could, and 2147483648.0 stays written as a fraction.
    auto asset = [](const std::string& field, const std::string& value) {
        return R"({"kind": "probe_ranges", "name": "r", ")" + field + "\": " + value + "}";
    };
    // Several values lie just one past the limit, such as 128 for a signed byte, to pin the bound
    // itself. 2147483648.0 shows that a whole value written as a float is held to the integer
    // range too. The last case has no name of its own, so its path uses the template's, "crate".
    const BadFile cases[] = {
        {"assets/r.json", asset("count", "3000000000"), "content/assets/r.json: r: count: 3000000000 is outside -2147483648..2147483647"},
        {"assets/r.json", asset("count", "2147483648.0"), "content/assets/r.json: r: count: 2147483648.0 is outside -2147483648..2147483647"},
        {"assets/r.json", asset("shade", "-1"), "content/assets/r.json: r: shade: -1 is outside 0..255"},
        {"assets/r.json", asset("shade", "300"), "content/assets/r.json: r: shade: 300 is outside 0..255"},
        {"assets/r.json", asset("step", "128"), "content/assets/r.json: r: step: 128 is outside -128..127"},
        {"assets/r.json", asset("serial", "9223372036854775808"),
         "content/assets/r.json: r: serial: 9223372036854775808 is outside -9223372036854775808..9223372036854775807"},
        {"assets/r.json", asset("id", "-1"), "content/assets/r.json: r: id: -1 is outside 0..18446744073709551615"},
        {"assets/r.json", asset("mode", "2"), "content/assets/r.json: r: mode: 2 is outside 0..1"},
        {"assets/r.json", asset("mode", "-1"), "content/assets/r.json: r: mode: -1 is outside 0..1"},
        {"assets/r.json", asset("ratio", "1e300"), "content/assets/r.json: r: ratio: 1e+300 is outside the range of a float"},
        {"assets/r.json", asset("at", "[0, -1e39, 0]"), "content/assets/r.json: r: at[1]: -1e+39 is outside the range of a float"},
        {"assets/r.json", asset("tint", "[300, 0, 0]"), "content/assets/r.json: r: tint[0]: 300 is outside 0..255"},
        {"scenes/layer.json", R"({"objects": [{"name": "a", "layer": -1}]})", "content/scenes/layer.json: a: layer: -1 is outside 0..31"},
        {"scenes/layer.json", R"({"objects": [{"template": "crate", "layer": 40}]})", "content/scenes/layer.json: crate: layer: 40 is outside 0..31"},
    };
    for (const BadFile& c : cases) expectOneError(c);

    TempContent dir;
    // Each integer field gets an end of its range, where an off-by-one in the checks above would
    // refuse a valid value.
    dir.write("assets/r.json", R"({"kind": "probe_ranges", "name": "r", "count": -2147483648, "shade": 255, "step": -128,
        "serial": -9223372036854775808, "id": 18446744073709551615, "ratio": -3.4e38, "mode": 1, "at": [0, 3.4e38, 0], "tint": [255, 0, 0]})");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << diag.errors().front();
    auto* r = content.asset<probe_ranges>("r");
    EXPECT_EQ(r->count, std::numeric_limits<int>::min());
    EXPECT_EQ(r->shade, 255);
    EXPECT_EQ(r->step, -128);
    EXPECT_EQ(r->serial, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(r->id, std::numeric_limits<std::uint64_t>::max());
    // The largest float is about 3.403e38, so 3.4e38 still fits while the 1e39 above does not.
    EXPECT_EQ(r->ratio, -3.4e38f);
    EXPECT_EQ(r->mode, probe_mode::wild);
    EXPECT_EQ(r->tint.r, 255);
    TempContent again;
    // The dump is written out as a whole asset file, so it must carry the kind and the name as
    // well as the fields, or the second load could not find "r".
    again.write("assets/r.json", eng::FieldDumper::reflectableJson(r).dump());
    eng::Content reloaded(again.root());
    ASSERT_TRUE(reloaded.load(diag)) << diag.errors().front();
    EXPECT_EQ(eng::FieldDumper::reflectableJson(reloaded.asset<probe_ranges>("r")).dump(), eng::FieldDumper::reflectableJson(r).dump());
}

// A bound argument must be what the registered method takes, the object's own SetActive included.
TEST(ContentErrors, ABoundArgumentMustFitTheMethod) {
    // The argument is raw JSON, so a string case has to bring its own quotes.
    auto scene = [](const std::string& method, const std::string& arg) {
        return R"({"objects": [{"name": "a", "components": [{"type": "ProbeComponent", "on_fire": [{"target": {"ref": "a"}, "method": ")" +
               method + "\", \"arg\": " + arg + "}]}]}]}";
    };
    const std::string at = "content/scenes/e.json: a: ProbeComponent.on_fire[0].arg: ";
    // Nothing is converted to fit: 2.5 is not cut to 2, and 0 is not taken as false. toggle takes
    // no argument, so even a well-formed true is refused.
    const BadFile cases[] = {
        {"scenes/e.json", scene("add", "\"five\""), at + "expected a number"},
        {"scenes/e.json", scene("add", "2.5"), at + "expected an integer"},
        {"scenes/e.json", scene("add", "3000000000"), at + "3000000000 is outside -2147483648..2147483647"},
        {"scenes/e.json", scene("rename", "5"), at + "expected a string"},
        {"scenes/e.json", scene("toggle", "true"), at + "method \"toggle\" takes no argument"},
        {"scenes/e.json", scene("SetActive", "\"no\""), at + "expected true or false"},
        {"scenes/e.json", scene("SetActive", "0"), at + "expected true or false"},
    };
    for (const BadFile& c : cases) expectOneError(c);

    // SetActive is found in the object's method table like any component's method.
    const eng::KindInfo* objectKind = eng::kindOf<eng::GameObject>();
    ASSERT_NE(objectKind, nullptr);
    const eng::MethodInfo* setActive = objectKind->findMethod("SetActive");
    ASSERT_NE(setActive, nullptr);
    // argType holds the enum's value as a plain int, hence the cast.
    EXPECT_EQ(setActive->argType, static_cast<int>(eng::EventArg::Type::Bool));
}

// Objects and templates nested past what the loader's recursion can take are refused by name,
// also where templates name each other in a chain (each built on the way to the one before).
TEST(ContentErrors, NestingPastTheStackIsAnErrorNotACrash) {
    TempContent dir;
    std::string chain = "[";
    const int links = 20000;
    // Pads the number to five digits, so 7 becomes link_00007. The padding is 5 minus the length
    // in unsigned arithmetic, so links must not exceed 100000 or the subtraction would wrap.
    auto name = [](int i) { std::string n = std::to_string(i); return "link_" + std::string(5 - n.size(), '0') + n; };
    for (int i = 0; i < links; ++i) {
        if (i) chain += ",";
        chain += R"({"name": ")" + name(i) + R"(", "components": [{"type": "ProbeComponent")";
        // Each template names the next and the last names none, so the chain ends. Every entry is
        // shallow JSON; the depth comes only from following the names, which a limit on bracket
        // depth alone would not catch.
        if (i + 1 < links) chain += R"(, "target": {"template": ")" + name(i + 1) + R"("})";
        chain += "}]}";
    }
    dir.write("templates/chain.json", chain + "]");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    EXPECT_FALSE(content.load(diag));
    ASSERT_FALSE(diag.ok());
    // Only "link_" is expected, not a number, so the test does not depend on which link reaches
    // the limit.
    EXPECT_EQ(diag.errors()[0].rfind("content/templates/chain.json: link_", 0), 0u) << diag.errors()[0];
    EXPECT_NE(diag.errors()[0].find("nested deeper than 256 levels"), std::string::npos) << diag.errors()[0];

    // Deep trees that stay within the limit load whole.
    TestWorld t;
    // 100 objects open 1 + 2 x 100 = 201 nested brackets, below the 256 named in the messages.
    ASSERT_TRUE(t.build(nestedObjects(100))) << t.diagnostics().errors().front();
    // One "n" and 99 times "/n" make 100 names, the path of the innermost object, so finding it
    // shows that no level was dropped.
    std::string path = "n";
    for (int i = 1; i < 100; ++i) path += "/n";
    EXPECT_NE(t.find(path), nullptr);
}

// A content folder the game may not read is named with the system's reason, before the errors
// its missing files cause.
TEST(ContentErrors, AnUnreadableFolderIsNamedWithTheReason) {
    TempContent dir;
    dir.write("scenes/s.json", R"({"objects": [{"name": "a", "components": [{"type": "ProbeComponent", "data": "first"}]}]})");
    // Nothing may be written under assets first, or the name would be taken. The relative target
    // is resolved from the link's own folder, which leads back to the link.
    std::filesystem::create_directory_symlink("assets", dir.root() / "assets");  // a link to itself: never opens
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    EXPECT_FALSE(content.checkAll(diag));
    // Two errors in a fixed order: the folder that cannot be read, then the asset that the scene
    // misses because of it.
    ASSERT_EQ(diag.count(), 2u);
    EXPECT_EQ(diag.errors()[0], "content/assets: cannot be read: Too many levels of symbolic links");
    EXPECT_EQ(diag.errors()[1].rfind("content/scenes/s.json: a: ProbeComponent.data: unknown asset", 0), 0u) << diag.errors()[1];

    // The content folder itself.
    TempContent looped;
    // remove() deletes only an empty folder, so no file is written to looped beforehand. Its name
    // has to be free before the link can be made.
    std::filesystem::remove(looped.root());
    // The link points to itself only as long as the last part of root() is "content"; another
    // folder name there would need the same change here.
    std::filesystem::create_directory_symlink("content", looped.root());
    eng::Content none(looped.root());
    eng::Diagnostics rootDiag;
    EXPECT_FALSE(none.checkAll(rootDiag));
    // One error for the root alone, not a further one for each folder beneath it. The message
    // gives the full path.
    ASSERT_EQ(rootDiag.count(), 1u);
    EXPECT_EQ(rootDiag.errors()[0], looped.root().string() + ": content folder cannot be read: Too many levels of symbolic links");
}

TEST(ContentErrors, CheckReportsEveryErrorNotOnlyTheFirst) {
    TempContent dir;
    dir.write("scenes/many.json", R"({"objects": [{"name": "a", "components": [{"type": "ProbeComponent", "count": true, "speed": "x", "bogus": 1}]}]})");
    dir.write("assets/bad.json", R"({"kind": "probe_data", "name": "b", "level": 1.5})");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    EXPECT_FALSE(content.checkAll(diag));
    // Three from the scene (a boolean count, a text speed, the unknown key bogus) and one from the
    // asset, whose level of 1.5 is not an integer. Neither a bad field nor a bad file stops the
    // check.
    EXPECT_EQ(diag.count(), 4u);
}

}  // namespace

namespace {
// The check names each file that loads only through the slower JSON parser (a template and a scene
// holding a whole -0), and nothing for files the fast parse takes (negative zeros as floats).
TEST(ContentCheck, NamesEachFileReadByTheSlowerParser) {
    TempContent dir;
    // -0.0 and -0e0 are floats, which can hold a negative zero. A whole -0 has no such value as an
    // integer, and that spelling is what the next two files contain.
    dir.write("assets/fast.json", R"({"kind": "probe_data", "name": "fast", "tint": [-0.0, 1, -0e0, 1]})");
    dir.write("templates/mixed.json", R"({"name": "mixed", "position": [-0.0, -0, 0]})");
    dir.write("scenes/s.json", R"({"objects": [{"name": "a", "position": [-0, 0, -0.0]}]})");
    eng::Content content(dir.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.checkAll(diag)) << (diag.ok() ? "" : diag.errors().front());
    // Warnings do not fail the check, so checkAll still returns true above. The count of 2 also
    // proves that assets/fast.json was not named, and the template's warning comes before the
    // scene's.
    ASSERT_EQ(diag.warnings().size(), 2u);
    EXPECT_EQ(diag.warnings()[0].rfind("content/templates/mixed.json: read by the slower JSON parser", 0), 0u)
        << diag.warnings()[0];
    EXPECT_EQ(diag.warnings()[1].rfind("content/scenes/s.json: read by the slower JSON parser", 0), 0u) << diag.warnings()[1];
}
}  // namespace
