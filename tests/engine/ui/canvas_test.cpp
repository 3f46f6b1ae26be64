// The interface canvas: scaling, layout by anchors, pointer hits, clicks bound in data, drags.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/content/Registration.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace {

// Records what reaches it, in two roles. The one on "sink" is called by the button through its
// bound methods; the one on "slider" receives drag events as a pointer handler. Each instance
// keeps its own counts.
class UiProbe : public eng::Behaviour, public eng::PointerHandler {
public:
    int clicks = 0;
    std::string last;
    // Sum of the horizontal deltas only, in the same screen pixels the tests feed in.
    float dragged = 0;
    int begins = 0, ends = 0;
    // The strings are the names that on_click entries in the scene give as "method", so they must
    // match the scene text.
    template <class M> static void methods(M& m) { m("hit", &UiProbe::hit)("say", &UiProbe::say); }
    void hit(int n) { clicks += n; }
    void say(const std::string& s) { last = s; }
    void onBeginDrag(const eng::PointerEvent&) override { ++begins; }
    void onDrag(const eng::PointerEvent& e) override { dragged += e.delta.x; }
    void onEndDrag(const eng::PointerEvent&) override { ++ends; }
};

// The scene for the Ui tests. Match 0 scales by width alone. The panel is drawn but takes no hits,
// so the space between the button and the slider counts as empty to a pointer. The button carries
// two bound calls with different argument types, and only the first names the target's component
// type.
const char* kUi = R"([
  {"name": "canvas", "components": [{"type": "Canvas"},
      {"type": "CanvasScaler", "ui_scale_mode": "scale_with_screen_size", "reference_resolution": [640, 360], "match_width_or_height": 0}],
   "children": [
     {"name": "panel", "components": [{"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [-20, -20]},
                                      {"type": "Image", "color": [0, 0, 0, 0.5], "raycast_target": false}],
      "children": [
        {"name": "play", "components": [
            {"type": "RectTransform", "anchor_min": [0.5, 0.5], "anchor_max": [0.5, 0.5], "size_delta": [100, 40], "anchored_position": [0, -50]},
            {"type": "Image", "color": "#3494C4FF", "raycast_target": true},
            {"type": "Button", "on_click": [{"target": {"ref": "sink", "type": "UiProbe"}, "method": "hit", "arg": 2},
                                           {"target": {"ref": "sink"}, "method": "say", "arg": "play"}]}],
         "children": [{"name": "label", "components": [
            {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]},
            {"type": "Text", "text": "<size=20>Play</size> <color=#FFCC00FF>now</color>", "alignment": "middle_center", "raycast_target": false}]}]},
        {"name": "slider", "components": [
            {"type": "RectTransform", "anchor_min": [0, 1], "anchor_max": [0, 1], "pivot": [0, 1], "size_delta": [200, 30]},
            {"type": "Image", "raycast_target": true}, {"type": "UiProbe"}]}
      ]}
   ]},
  {"name": "sink", "components": [{"type": "UiProbe"}]}
])";

// Builds the scene and lays it out once before each test, so tests can read corners and send
// pointers at once. A test that changes the screen or a component has to step again before it
// reads the result.
struct Ui : ::testing::Test {
    testing_support::TestWorld t;
    eng::CanvasSystem* ui = nullptr;
    void SetUp() override {
        // The message is evaluated only when the build fails, so front() is not called on an empty
        // error list.
        ASSERT_TRUE(t.build(kUi)) << t.diagnostics().errors().front();
        ui = &t.world().system<eng::CanvasSystem>();
        // Set before the step, because the expected numbers in the tests depend on a layout made
        // for this size.
        ui->setScreenSize({1280, 720});
        t.step();
    }
    // The path must exist in the scene; the found object is used without a null check.
    eng::RectTransform* rect(const char* path) { return t.find(path)->getComponent<eng::RectTransform>(); }
};

TEST_F(Ui, ScalesWithTheScreenAndLaysOutByAnchors) {
    auto* canvas = t.find("canvas")->getComponent<eng::Canvas>();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);  // 1280 / 640
    EXPECT_EQ(canvas->size(), eng::Vec2(640, 360));
    // Stretched panel: 10 units in from every edge.
    eng::Vec2 c[4];
    rect("canvas/panel")->canvasCorners(c);
    // Corner 0 is bottom left, 1 top left and 2 top right, with y growing upwards. A size_delta of
    // -20 on a stretched panel takes 10 from each side.
    EXPECT_EQ(c[0], eng::Vec2(10, 10));
    EXPECT_EQ(c[2], eng::Vec2(630, 350));
    // The button: centred, 50 below the middle, 100 x 40.
    rect("canvas/panel/play")->canvasCorners(c);
    // The middle of the canvas is (320, 180), and 50 down makes it (320, 130). Half of 100 x 40 on
    // either side gives 270..370 and 110..150.
    EXPECT_EQ(c[0], eng::Vec2(270, 110));
    EXPECT_EQ(c[2], eng::Vec2(370, 150));
    // Pinned to the panel's top-left corner by its pivot.
    rect("canvas/panel/slider")->canvasCorners(c);
    EXPECT_EQ(c[1], eng::Vec2(10, 350));

    // Matching the height instead: 720 / 360 = 2 as well; a wider screen changes only the width.
    ui->setScreenSize({1920, 720});
    // With 1 only the height counts, so the scale stays 2 and the canvas becomes 1920 / 2 = 960
    // units wide.
    t.find("canvas")->getComponent<eng::CanvasScaler>()->matchWidthOrHeight = 1;
    t.step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(canvas->size(), eng::Vec2(960, 360));
    // Half way between width (log2 3) and height (log2 2).
    t.find("canvas")->getComponent<eng::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    t.step();
    // The two ratios are averaged as logarithms, which gives their geometric mean: sqrt(3 * 2),
    // about 2.449, and not 2.5.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(3.0f * 2.0f), 1e-4f);
}

TEST_F(Ui, ClicksDispatchBoundArgumentsAndPointerOverUi) {
    auto* sink = t.find("sink")->getComponent<UiProbe>();
    // Screen pixels: the button spans (540..740, 220..300).
    ui->pointerDown(0, {640, 260});
    t.step();
    EXPECT_TRUE(ui->isPointerOverUI(0));
    EXPECT_TRUE(t.find("canvas/panel/play")->getComponent<eng::Button>()->pressed());
    // The release is a few pixels away from the press but still on the button, so it counts as a
    // click.
    ui->pointerUp(0, {650, 255});
    t.step();
    // This is the bound argument 2 from one click, not two clicks. The second entry of the list
    // ran as well, which the next check shows.
    EXPECT_EQ(sink->clicks, 2);
    EXPECT_EQ(sink->last, "play");

    // A press that leaves the button before it ends is no click; a panel that takes no hits is
    // not "over the interface".
    ui->pointerDown(1, {640, 260});
    // (100, 400) lies on the panel but below the slider, which starts at y 640, so nothing there
    // takes the pointer.
    ui->pointerUp(1, {100, 400});
    t.step();
    EXPECT_EQ(sink->clicks, 2);
    EXPECT_FALSE(ui->isPointerOverUI(1));

    // Not interactable: no click, dimmed.
    auto* button = t.find("canvas/panel/play")->getComponent<eng::Button>();
    button->setInteractable(false);
    // Press and release both arrive before the step, so a whole click fits into one frame and
    // would have been counted on an enabled button.
    ui->pointerDown(0, {640, 260});
    ui->pointerUp(0, {640, 260});
    t.step();
    EXPECT_EQ(sink->clicks, 2);
    EXPECT_EQ(button->currentTint(), button->disabledColor);
}

// Also fixes which part of the movement is reported. The first move, of 2 pixels, is too short to
// begin a drag and is left out of the sum. The next one begins it and already counts.
TEST_F(Ui, DragsBeginAfterAFewPixelsAndEndOnRelease) {
    auto* probe = t.find("canvas/panel/slider")->getComponent<UiProbe>();
    // The slider spans x 20..420, y 640..700 in screen pixels.
    ui->pointerDown(3, {100, 680});
    ui->pointerMove(3, {102, 680});
    ui->pointerMove(3, {130, 680});
    ui->pointerMove(3, {160, 680});
    ui->pointerUp(3, {160, 680});
    t.step();
    EXPECT_EQ(probe->begins, 1);
    EXPECT_EQ(probe->ends, 1);
    // 28 from 102 to 130 plus 30 from 130 to 160. Counting from the press at 100 would give 60.
    EXPECT_FLOAT_EQ(probe->dragged, 58.0f);
}

TEST_F(Ui, DrawListHoldsImagesAndGlyphsInScreenPixels) {
    const eng::UiDrawList& list = ui->drawList();
    // At least the images of the panel, the button and the slider; glyphs come on top of these.
    ASSERT_GE(list.quads.size(), 3u);
    // Canvas corner (10, 10) times the scale of 2. The panel is drawn although it takes no hits.
    EXPECT_EQ(list.quads[0].corners[0], eng::Vec2(20, 20));  // the panel, first in tree order
    int glyphs = 0;
    bool yellow = false;
    for (auto& q : list.quads)
        if (q.texture == eng::UiTexture::GlyphPage) {
            ++glyphs;
            // Matches the #FFCC00FF of the color tag: full red and no blue, which tells it from
            // white text.
            yellow = yellow || (q.color.r == 1.0f && q.color.b == 0.0f);
            // Every glyph lies inside the button.
            EXPECT_GE(q.corners[0].x, 540);
            EXPECT_LE(q.corners[2].x, 740);
        }
    // Four letters and three. Neither the tags nor the space between the words adds a quad.
    EXPECT_EQ(glyphs, 7);  // "Play" and "now"
    EXPECT_TRUE(yellow);
    eng::Vec2 local;
    // Screen (640, 260) is canvas (320, 130), the centre of the button. Its pivot is there too, so
    // the local point is the origin.
    ASSERT_TRUE(eng::CanvasSystem::screenPointToLocalPointInRectangle(*rect("canvas/panel/play"), {640, 260}, local));
    EXPECT_NEAR(local.x, 0, 1e-4);
    EXPECT_NEAR(local.y, 0, 1e-4);
}

}  // namespace

ENG_KIND(UiProbe)

TEST_F(Ui, AnImageWithAnAdditiveMaterialDrawsAdditivelyAndOthersBlendByAlpha) {
    auto* panel = t.find("canvas/panel")->getComponent<eng::Image>();
    eng::Material add, alpha;
    add.blend = eng::MaterialBlend::Additive;
    alpha.blend = eng::MaterialBlend::Alpha;
    struct Case {
        eng::Material* material;
        bool additive;
    };
    // No material at all must behave like an alpha one. The additive case comes last, after both
    // others have shown the flag off.
    for (Case c : {Case{nullptr, false}, Case{&alpha, false}, Case{&add, true}}) {
        panel->material = c.material;
        t.step();
        const eng::UiDrawList& list = ui->drawList();
        ASSERT_FALSE(list.quads.empty());
        // The panel's image is the first quad, so this is the one whose material was changed.
        EXPECT_EQ(list.quads[0].additive, c.additive);
        EXPECT_FALSE(list.quads.back().additive) << "the others keep their blend";
    }
    // The materials are locals of this test, while the world belongs to the fixture and outlives
    // them. The pointer has to be cleared before they go.
    panel->material = nullptr;
}

// An element put at a local position between two layouts stays there through the next one,
// whether it hangs at its parent's centre or at a corner.
TEST_F(Ui, AnElementPlacedAtALocalPositionKeepsItThroughTheLayout) {
    // The first has anchors and pivot at the centre, the second at the top-left corner, so the
    // same local position needs a different anchored position for each.
    for (const char* path : {"canvas/panel/play", "canvas/panel/slider"}) {
        SCOPED_TRACE(path);
        eng::RectTransform* rt = rect(path);
        rt->placeAt({37, -12, 0.5f});
        EXPECT_FLOAT_EQ(rt->transform()->localPosition().x, 37) << "at once";
        t.step();
        // Read after a layout has run. The depth of 0.5 must survive too, although the layout
        // works in x and y.
        const eng::Vec3 p = rt->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x, 37);
        EXPECT_FLOAT_EQ(p.y, -12);
        EXPECT_FLOAT_EQ(p.z, 0.5f);
    }
}

namespace {
// Layout places again only what changed since the last one. Each change below, made after a
// first layout, must leave every element where a layout from scratch with that change puts it.
const char* kLayoutScene = R"([
  {"name": "canvas", "components": [{"type": "Canvas"},
      {"type": "CanvasScaler", "ui_scale_mode": "scale_with_screen_size", "reference_resolution": [640, 360], "match_width_or_height": 0}],
   "children": [
     {"name": "panel", "components": [{"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [-20, -20]}],
      "children": [
        {"name": "play", "components": [{"type": "RectTransform", "size_delta": [100, 40], "anchored_position": [0, -50]}],
         "children": [{"name": "label", "components": [
             {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 0], "size_delta": [0, 12], "pivot": [0.5, 0]}]}]},
        {"name": "corner", "components": [
            {"type": "RectTransform", "anchor_min": [0, 1], "anchor_max": [0, 1], "pivot": [0, 1], "size_delta": [200, 30]}]},
        {"name": "hidden", "active": false, "components": [
            {"type": "RectTransform", "anchor_min": [1, 0], "anchor_max": [1, 0], "pivot": [1, 0], "size_delta": [50, 50]}],
         "children": [{"name": "inner", "components": [{"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1]}]}]}
      ]}
   ]}
])";

// Includes the inactive element and its child, so that a change which shows them is compared as
// well.
const char* kLaidOut[] = {"canvas/panel", "canvas/panel/play", "canvas/panel/play/label", "canvas/panel/corner",
                          "canvas/panel/hidden", "canvas/panel/hidden/inner"};

// What a layout decides for one element: the local position of its transform and its rectangle.
// The comparison is exact, without tolerance, so both ways of laying out must arrive at identical
// floats.
struct placement {
    eng::Vec3 at;
    float x, y, width, height;
    bool operator==(const placement&) const = default;
};

// Keeps the order of the objects given, so two lists can be compared entry by entry. Each object
// must have a RectTransform.
std::vector<placement> placements(const std::vector<eng::GameObject*>& objects) {
    std::vector<placement> out;
    for (eng::GameObject* go : objects) {
        const eng::RectTransform* rt = go->getComponent<eng::RectTransform>();
        const eng::Rect& r = rt->rect();
        out.push_back({go->transform()->localPosition(), r.x, r.y, r.width, r.height});
    }
    return out;
}

// Runs every change in two worlds built from the same scene. One is laid out, changed and laid out
// again; the other is changed before its first layout. Their placements must agree.
TEST(UiLayout, EachChangeSinceTheLastLayoutIsPlacedAsALayoutFromScratchWouldPlaceIt) {
    using testing_support::TestWorld;
    auto rect = [](TestWorld& w, const char* path) { return w.find(path)->getComponent<eng::RectTransform>(); };
    // Several changes must reach elements that were not touched themselves. Shrinking the panel by
    // 100 x 60 moves its top-left corner from (10, 350) to (50, 330), and "corner", pinned there,
    // has to follow.
    const struct {
        const char* what;
        std::function<void(TestWorld&)> apply;
    } changes[] = {
        {"anchored position", [&](TestWorld& w) { rect(w, "canvas/panel/play")->anchoredPosition = {30, 10}; }},
        {"size of a parent", [&](TestWorld& w) { rect(w, "canvas/panel")->sizeDelta = {-100, -60}; }},
        {"size of a child", [&](TestWorld& w) { rect(w, "canvas/panel/play")->sizeDelta = {160, 80}; }},
        {"anchors", [&](TestWorld& w) { rect(w, "canvas/panel/corner")->anchorMin = rect(w, "canvas/panel/corner")->anchorMax = {1, 0}; }},
        {"pivot", [&](TestWorld& w) { rect(w, "canvas/panel/play")->pivot = {0, 0}; }},
        {"moved by hand", [&](TestWorld& w) { w.find("canvas/panel/play")->transform()->setLocalPosition({5, 5, 2}); }},
        {"shown", [&](TestWorld& w) { w.find("canvas/panel/hidden")->setActive(true); }},
        {"re-parented", [&](TestWorld& w) {
             w.find("canvas/panel/play/label")->transform()->setParent(w.find("canvas/panel/corner")->transform(), false);
         }},
        {"screen size", [&](TestWorld& w) { w.world().system<eng::CanvasSystem>().setScreenSize({1920, 1080}); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // Returns nothing because ASSERT_TRUE leaves by a plain return. It doesn't step, so the
        // caller decides whether the change comes before or after the first layout.
        auto start = [](TestWorld& w, std::vector<eng::GameObject*>& objects) {
            ASSERT_TRUE(w.build(kLayoutScene)) << w.diagnostics().errors().front();
            w.world().system<eng::CanvasSystem>().setScreenSize({1280, 720});
            // Looked up before the change is applied: re-parenting takes the label away from its
            // path, but the pointer still finds it.
            for (const char* path : kLaidOut) objects.push_back(w.find(path));
        };
        TestWorld changed, fresh;
        std::vector<eng::GameObject*> changedObjects, freshObjects;
        start(changed, changedObjects);
        // This first layout is what the change then has to invalidate; the fresh world gets none
        // before its change.
        changed.step();
        // The shown element is laid out once it is shown: give it a placement of its own first.
        changed.find("canvas/panel/hidden")->transform()->setLocalPosition({-1, -1, 0});
        c.apply(changed);
        changed.step();
        start(fresh, freshObjects);
        // The same start value as in the other world, so the hidden element can't differ merely
        // because of how it was set up.
        fresh.find("canvas/panel/hidden")->transform()->setLocalPosition({-1, -1, 0});
        c.apply(fresh);
        fresh.step();
        // Compares all six elements, so one left behind or moved without need fails the case named
        // by the trace.
        EXPECT_EQ(placements(changedObjects), placements(freshObjects));
    }
}
}  // namespace
