// Presses and the interface: whether a press is over the interface is known in the press's first
// frame, for the mouse and for fingers alike, before game code reads it; only graphics that ask
// for it take hits.
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/Registration.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "tests/support/TestWorld.h"

namespace {

// Reads in its per-frame step, as game code does, whether each touch of the frame is over the
// interface; counts the button's clicks.
class OverUiReader : public eng::Behaviour {
public:
    std::vector<bool> answers;  // one per touch of the last frame
    int clicks = 0;
    template <class V> void fields(V&) {}
    template <class M> static void methods(M& m) { m("click", &OverUiReader::click); }
    void click() { ++clicks; }
    void update() override {
        answers.clear();
        const auto* ui = world()->findSystem<eng::CanvasSystem>();
        for (const eng::Touch& t : eng::Input::touches()) answers.push_back(ui->isPointerOverUI(t.fingerId));
    }
};

// A 640 x 360 canvas on the 1280 x 720 screen (scale 2). The button, 100 x 40 at the middle, spans
// screen x 540..740, y 320..400; its label reaches 100 units past it on every side and asks for no
// hits. On the left, a text and an image that do not ask either, and an image that does.
const char* kScreen = R"([
  {"name": "reader", "components": [{"type": "OverUiReader"}]},
  {"name": "canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "reference_resolution": [640, 360]}],
   "children": [
     {"name": "button", "components": [
         {"type": "RectTransform", "size_delta": [100, 40]},
         {"type": "Image", "raycast_target": true},
         {"type": "Button", "on_click": [{"target": {"ref": "reader", "type": "OverUiReader"}, "method": "click"}]}],
      "children": [{"name": "label", "components": [
         {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [200, 200]},
         {"type": "Text", "text": "Go"}]}]},
     {"name": "caption", "components": [
         {"type": "RectTransform", "anchor_min": [0, 1], "anchor_max": [0, 1], "pivot": [0, 1], "size_delta": [100, 50]},
         {"type": "Text", "text": "Hello"}]},
     {"name": "picture", "components": [
         {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "size_delta": [100, 50]},
         {"type": "Image"}]},
     {"name": "blocker", "components": [
         {"type": "RectTransform", "anchor_min": [0, 0.5], "anchor_max": [0, 0.5], "pivot": [0, 0.5], "size_delta": [100, 50]},
         {"type": "Image", "raycast_target": true}]}
   ]}
])";

struct PointerInput : ::testing::Test {
    testing_support::TestWorld t;
    eng::CanvasSystem* ui = nullptr;
    OverUiReader* reader = nullptr;
    void SetUp() override {
        eng::Input::reset();
        ASSERT_TRUE(t.build(kScreen)) << t.diagnostics().errors().front();
        ui = &t.world().system<eng::CanvasSystem>();
        ui->setScreenSize({1280, 720});
        reader = t.find("reader")->getComponent<OverUiReader>();
        t.step();
    }
    void TearDown() override { eng::Input::reset(); }
    // One frame with a press going down or up at a screen point, by the mouse or by a finger.
    void frame(bool mouse, bool down, eng::Vec2 at) {
        if (mouse) eng::Input::queue(eng::InputEvent::mouseButton(0, down, at));
        else eng::Input::queue(eng::InputEvent::touch(5, down ? eng::TouchPhase::Began : eng::TouchPhase::Ended, at));
        t.step();
    }
};

TEST_F(PointerInput, APressIsOverTheInterfaceFromItsFirstFrameForTheMouseAndForFingers) {
    const eng::Vec2 button{640, 360}, road{1000, 100};
    struct Press {
        eng::Vec2 at;
        bool over;
    };
    // A press on the road after one on the button and the other way round: each answer belongs
    // to the press of that frame, not to the one before it.
    const Press presses[] = {{button, true}, {road, false}, {button, true}, {button, true}, {road, false}, {road, false}};
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "finger");
        const int clicksBefore = reader->clicks;
        int onButton = 0;
        for (const Press& p : presses) {
            frame(mouse, true, p.at);
            ASSERT_EQ(reader->answers.size(), 1u);
            EXPECT_EQ(reader->answers[0], p.over) << "the frame the press goes down, at " << p.at.x;
            frame(mouse, false, p.at);
            ASSERT_EQ(reader->answers.size(), 1u);
            EXPECT_EQ(reader->answers[0], p.over) << "the frame it comes up, at " << p.at.x;
            onButton += p.over;
        }
        EXPECT_EQ(reader->clicks - clicksBefore, onButton) << "each press on the button clicks it";
    }
}

TEST_F(PointerInput, AFingerHeldStillIsAskedAgainEachFrame) {
    // A finger held on the road while the button comes up under it is over the interface once
    // the button is on screen, though the finger has not moved.
    const eng::Vec2 at{640, 360};
    t.find("canvas/button")->setActive(false);
    t.step();
    frame(false, true, at);
    EXPECT_FALSE(reader->answers.at(0));
    t.find("canvas/button")->setActive(true);
    t.step(2);
    ASSERT_EQ(reader->answers.size(), 1u);
    EXPECT_EQ(eng::Input::touches()[0].phase, eng::TouchPhase::Stationary);
    EXPECT_TRUE(reader->answers[0]);
    frame(false, false, at);
}

TEST_F(PointerInput, OnlyGraphicsThatAskForItTakeHits) {
    auto* image = t.find("canvas/button")->getComponent<eng::Image>();
    struct Case {
        const char* what;
        eng::Vec2 at;
        eng::Graphic* hit;
    };
    const Case cases[] = {
        {"the button's middle", {640, 360}, image},
        {"the button's edge", {541, 321}, image},
        {"its label beside the button", {640, 420}, nullptr},
        {"its label over the button's corner", {745, 405}, nullptr},
        {"a text", {20, 700}, nullptr},
        {"an image", {20, 20}, nullptr},
        {"an image that asks", {20, 360}, t.find("canvas/blocker")->getComponent<eng::Image>()},
    };
    for (const Case& c : cases) EXPECT_EQ(ui->raycast(c.at), c.hit) << c.what;
    EXPECT_EQ(ui->handlerAt({640, 360}), t.find("canvas/button")->getComponent<eng::Button>());
    EXPECT_EQ(ui->handlerAt({20, 360}), nullptr) << "a blocker takes the press but hands it to no one";
}

}  // namespace

ENG_KIND(OverUiReader)
