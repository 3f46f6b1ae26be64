// The code blocks of the guides under docs/, word for word, compiled here (the component kind's
// two files under tests/docs/game/world/) and tried; and the check that every block of a guide
// has its copy here and every copy its block. A C++ copy is the lines between a line
// "// doc: begin" and a line "// doc: end"; a JSON copy is a raw string whose delimiter is "doc".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/Registration.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/time/Random.h"
#include "game/world/spinner.h"
#include "tests/support/TestWorld.h"

namespace {

// What the fields of the first example point at.
class some_asset : public eng::Asset {
public:
    // An empty field list is enough here: the test needs an asset that can be found by name, not
    // one with data.
    template <class V> void fields(V&) {}
};
// Derives straight from eng::Reflectable and not from reward_rule, which also makes it the record
// of a wrong family in the last test.
class some_record : public eng::Reflectable {
public:
    template <class V> void fields(V&) {}
};

// doc: begin
class pickup : public eng::Behaviour {
public:
    float spin_speed = 150;
    eng::Ref<eng::Transform> model;
    some_asset* data = nullptr;          // assets by name
    std::unique_ptr<some_record> rule;   // owned polymorphic record: {"kind": ..., fields}
    eng::Event on_pick;                  // [{"target": {"ref": "..."}, "method": "...", "arg": ...}]
    template <class V> void fields(V& v) { v("spin_speed", spin_speed)("model", model)("data", data)("rule", rule)("on_pick", on_pick); }
    template <class M> static void methods(M& m) { m("pick", &pickup::pick); }  // callable from data
    void pick();
};
ENG_KIND(pickup)
// doc: end
void pickup::pick() {}

// doc: begin
class bike_paint : public eng::Asset {
public:
    eng::Color body = eng::Color::white();
    float shine = 0.5f;
    template <class V> void fields(V& v) { v("body", body)("shine", shine); }
};
ENG_KIND(bike_paint)  // in its .cpp

class bike_look : public eng::Behaviour {
public:
    bike_paint* paint = nullptr;  // "paint": "paint_red"
    template <class V> void fields(V& v) { v("paint", paint); }
};
// doc: end
ENG_KIND(bike_look)

// doc: begin
class reward_rule : public eng::Reflectable {
public:
    int coins = 0;
    virtual ~reward_rule() = default;
    virtual int value() const { return coins; }
    template <class V> void fields(V& v) { v("coins", coins); }
};
class reward_rule_double : public reward_rule {
public:
    float chance = 0.5f;
    int value() const override { return eng::Random::value() < chance ? 2 * coins : coins; }
    template <class V> void fields(V& v) { reward_rule::fields(v); v("chance", chance); }
};
ENG_KIND(reward_rule)
ENG_KIND(reward_rule_double)

class reward_box : public eng::Behaviour {
public:
    std::unique_ptr<reward_rule> rule;
    template <class V> void fields(V& v) { v("rule", rule); }
};
// doc: end
ENG_KIND(reward_box)

ENG_KIND(some_asset)
ENG_KIND(some_record)

const char* const kSignObject = R"doc(
{"name": "sign", "components": [{"type": "spinner", "speed": 45}]}
)doc";

// The shine of 0.8 differs from the 0.5 default of bike_paint, so a test can tell a loaded value
// from an untouched one.
const char* const kPaintAsset = R"doc(
{"kind": "bike_paint", "name": "paint_red", "body": "#D8402EFF", "shine": 0.8}
)doc";

// The kind is the derived reward_rule_double although the field is declared as a reward_rule. Both
// numbers differ from the defaults, 0 coins and a chance of 0.5.
const char* const kRewardBoxComponent = R"doc(
{"type": "reward_box", "rule": {"kind": "reward_rule_double", "coins": 20, "chance": 0.25}}
)doc";

namespace fs = std::filesystem;
using testing_support::TempContent;
using testing_support::TestWorld;

// A fenced block of a guide, or its copy in a source here, and where it stands.
struct CodeBlock {
    std::string language;  // "cpp" or "json"
    std::string text;      // its lines, without the fences
    std::string where;     // file:line
};

#ifdef DUSKROVER_SOURCE_DIR
const fs::path kRepo = DUSKROVER_SOURCE_DIR;
#else
// Three steps up from this source: tests/docs, then tests, then the root. Moving the file to
// another depth changes the number of steps needed.
const fs::path kRepo = fs::path(__FILE__).parent_path().parent_path().parent_path();
#endif

// Line ends are dropped, but spaces and tabs stay, because the block texts are later compared
// exactly.
std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The trailing carriage return is cut too, so a fence or marker is still recognised in a file with
// CRLF line ends. Only the comparison with fences and markers uses the trimmed form; the collected
// text keeps its indentation.
std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Extensions are given with their dot, as path::extension() returns them.
std::vector<fs::path> filesUnder(const fs::path& folder, const std::vector<std::string>& extensions) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        for (const std::string& x : extensions)
            if (e.is_regular_file() && e.path().extension() == x) out.push_back(e.path());
    // Directory iteration has no specified order; sorting keeps the order of the blocks, and so of
    // the failure messages, the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// The ```cpp and ```json blocks of every guide under docs/.
std::vector<CodeBlock> guideBlocks() {
    std::vector<CodeBlock> out;
    for (const fs::path& file : filesUnder(kRepo / "docs", {".md"})) {
        std::vector<std::string> lines = linesOf(file);
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string fence = trimmed(lines[i]);
            // The whole trimmed line must match, so a fence with another language, or with more
            // words after it, is not collected.
            if (fence != "```cpp" && fence != "```json") continue;
            // Dropping the three backticks leaves the language, "cpp" or "json". Lines are indexed
            // from 0, so i + 1 is the number of the fence line as an editor shows it.
            CodeBlock b{fence.substr(3), "", fs::relative(file, kRepo).string() + ":" + std::to_string(i + 1)};
            // This moves the outer loop's index on to the closing fence, and the outer ++i then
            // steps past it. Otherwise the closing fence and the block's own lines would be looked
            // at again as possible openings.
            for (++i; i < lines.size() && trimmed(lines[i]) != "```"; ++i) b.text += lines[i] + "\n";
            out.push_back(b);
        }
    }
    return out;
}

// The copies held by the sources under tests/docs/.
std::vector<CodeBlock> heldCopies() {
    std::vector<CodeBlock> out;
    for (const fs::path& file : filesUnder(kRepo / "tests" / "docs", {".cpp", ".h"})) {
        std::vector<std::string> lines = linesOf(file);
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string line = trimmed(lines[i]);
            const bool cpp = line == "// doc: begin";
            // The opener R"doc( is 6 characters long, so a longer line has something before it,
            // such as the declaration of kSignObject. Lines that start with // are left out, so a
            // comment that ends in the opener starts no copy.
            const bool json = line.size() > 6 && line.rfind("//", 0) != 0 && line.ends_with("R\"doc(");
            if (!cpp && !json) continue;
            CodeBlock b{cpp ? "cpp" : "json", "", fs::relative(file, kRepo).string() + ":" + std::to_string(i + 1)};
            for (++i; i < lines.size(); ++i) {
                // A C++ copy may have an indented end marker, but a JSON copy ends only where
                // )doc" stands at the very start of a line.
                if (cpp ? trimmed(lines[i]) == "// doc: end" : lines[i].rfind(")doc\"", 0) == 0) break;
                // The marker lines stay out of the text, just as the fences do in guideBlocks, so
                // both sides hold only the lines between. A comment added between the markers
                // becomes part of the copy and breaks the match with the guide.
                b.text += lines[i] + "\n";
            }
            out.push_back(b);
        }
    }
    return out;
}

TEST(GuideExamples, EveryCodeBlockOfTheGuidesHasItsCopyHereAndEveryCopyItsBlock) {
    const std::vector<CodeBlock> blocks = guideBlocks(), copies = heldCopies();
    ASSERT_FALSE(blocks.empty()) << "no code blocks under " << (kRepo / "docs");
    std::vector<bool> matched(copies.size(), false);
    for (const CodeBlock& b : blocks) {
        bool found = false;
        // A copy is used up by the first block it matches, so two identical blocks in the guides
        // need two copies.
        for (size_t i = 0; i < copies.size() && !found; ++i)
            if (!matched[i] && copies[i].language == b.language && copies[i].text == b.text) matched[i] = found = true;
        EXPECT_TRUE(found) << b.where << ": this " << b.language << " block has no copy under tests/docs/ "
                           << "(write the same lines there, or change the copy that differs):\n" << b.text;
    }
    // Copies still unmatched have no block left, for example after a block was removed from a
    // guide.
    for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_TRUE(matched[i]) << copies[i].where << ": this copy matches no block of a guide under docs/:\n" << copies[i].text;
}

TEST(GuideExamples, TheFieldListLoadsEachFieldShapeOfTheFirstExample) {
    TestWorld w;
    auto gold = std::make_unique<some_asset>();
    // The name is the key by which "data": "gold" finds the asset, so it is set before the asset
    // is handed over.
    gold->name = "gold";
    // Kept before the move: afterwards gold is empty, and the test still needs the address to
    // compare with.
    some_asset* goldAsset = gold.get();
    ASSERT_TRUE(w.content().addAsset(std::move(gold)));
    ASSERT_TRUE(w.build(R"([{"name": "coin", "children": [{"name": "model"}], "components": [{"type": "pickup",
        "spin_speed": 90, "model": {"ref": "coin/model"}, "data": "gold", "rule": {"kind": "some_record"},
        "on_pick": [{"target": {"ref": "coin"}, "method": "pick"}]}]}])"))
        << w.diagnostics().errors().front();
    auto* p = w.find("coin")->getComponent<pickup>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->spin_speed, 90);
    // The reference is written as a path of object names, parent first, and the Ref<Transform>
    // field yields that object's transform.
    EXPECT_EQ(p->model.get(), w.find("coin/model")->transform());
    EXPECT_EQ(p->data, goldAsset);
    // A null rule fails here as well, since dynamic_cast of a null pointer gives null.
    EXPECT_NE(dynamic_cast<some_record*>(p->rule.get()), nullptr);
    ASSERT_EQ(p->on_pick.calls.size(), 1u);
    EXPECT_EQ(p->on_pick.calls[0].method, "pick");
}

TEST(GuideExamples, TheSpinnerTurnsItsObjectBySpeedDegreesASecond) {
    TestWorld w;
    // The guide shows a single object, while build takes a list, hence the brackets.
    ASSERT_TRUE(w.build(std::string("[") + kSignObject + "]")) << w.diagnostics().errors().front();
    auto* s = w.find("sign")->getComponent<spinner>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->speed, 45);
    w.step(30);  // half a second
    // 45 degrees a second for half a second is 22.5; the tolerance leaves room for rounding summed
    // over 30 steps.
    EXPECT_NEAR(w.find("sign")->transform()->eulerAngles().y, 22.5f, 1e-3f);
}

TEST(GuideExamples, AnAssetIsSharedByNameAndATaskChangesItsCopy) {
    TempContent files;
    // The guide's block is one bare object, not a list, so this also shows that an asset file may
    // hold a single asset.
    files.write("assets/paints.json", kPaintAsset);
    eng::Content content(files.root());
    eng::Diagnostics diag;
    ASSERT_TRUE(content.load(diag)) << diag.errors().front();
    bike_paint* red = content.asset<bike_paint>("paint_red");
    ASSERT_NE(red, nullptr);
    EXPECT_FLOAT_EQ(red->shine, 0.8f);
    // The text #D8402EFF holds two hex digits per channel, in the order red, green, blue, alpha;
    // D8 is 216, which gives 216 / 255, about 0.847.
    EXPECT_EQ(red->body, eng::Color(0xD8 / 255.0f, 0x40 / 255.0f, 0x2E / 255.0f, 1.0f));

    eng::World world;
    // The content must be set before the objects are built, so that the name paint_red can be
    // resolved to its asset.
    world.setContent(&content);
    ASSERT_TRUE(content.buildObjects(nlohmann::json::parse(R"([{"name": "bike", "components": [{"type": "bike_look", "paint": "paint_red"}]}])"),
                                     "test.json", world, diag))
        << diag.errors().front();
    // Pointer equality shows that the component refers to the one shared asset and did not get a
    // paint of its own.
    EXPECT_EQ(world.find("bike")->getComponent<bike_look>()->paint, red);

    // The caller owns the copy. Setting its shine to 0.1 leaves the shared paint at 0.8, so other
    // users of paint_red see no change.
    std::unique_ptr<bike_paint> copy = content.copyOf(red);
    copy->shine = 0.1f;
    EXPECT_EQ(copy->body, red->body);
    EXPECT_FLOAT_EQ(red->shine, 0.8f);
}

TEST(GuideExamples, ARecordFieldOwnsTheKindWrittenInPlaceAndRefusesOneOfAnotherFamily) {
    const std::string box = std::string(R"([{"name": "box", "components": [)") + kRewardBoxComponent + "]}]";
    TestWorld w;
    ASSERT_TRUE(w.build(box)) << w.diagnostics().errors().front();
    auto* rule = dynamic_cast<reward_rule_double*>(w.find("box")->getComponent<reward_box>()->rule.get());
    ASSERT_NE(rule, nullptr);
    // The coins arrive because the derived field list calls reward_rule::fields before adding
    // chance; without that call only chance would be listed.
    EXPECT_EQ(rule->coins, 20);
    EXPECT_FLOAT_EQ(rule->chance, 0.25f);

    // A second world keeps its diagnostics apart, so the count of one error covers the refused
    // record alone.
    TestWorld other;
    // some_record is a registered kind, and the pickup test loads it, so the refusal comes from
    // its family and not from an unknown name.
    EXPECT_FALSE(other.build(R"([{"name": "box", "components": [{"type": "reward_box", "rule": {"kind": "some_record"}}]}])"));
    ASSERT_EQ(other.diagnostics().errors().size(), 1u);
    EXPECT_NE(other.diagnostics().errors()[0].find("reward_box.rule"), std::string::npos) << other.diagnostics().errors()[0];
}

}  // namespace
