// Input states frame by frame, from scripted events as a headless run plays them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace eng;
using nlohmann::json;

// What game code saw in one frame (read in its update, after the input phase).
struct Seen {
    bool spaceDown = false, spaceHeld = false, spaceUp = false, back = false;
    bool mouseDown = false, mouseHeld = false, mouseUp = false;
    Vec3 mouse;
    std::vector<Touch> touches;
    Vec3 accel;
    Vec2 wheel;
};

class Recorder : public Behaviour {
public:
    std::vector<Seen>* out = nullptr;
    void update() override {
        Seen s;
        s.spaceDown = Input::getKeyDown(Key::Space);
        s.spaceHeld = Input::getKey("space");
        s.spaceUp = Input::getKeyUp(Key::Space);
        s.back = Input::backPressed();
        s.mouseDown = Input::getMouseButtonDown(0);
        s.mouseHeld = Input::getMouseButton(0);
        s.mouseUp = Input::getMouseButtonUp(0);
        s.mouse = Input::mousePosition();
        s.touches = Input::touches();
        s.accel = Input::acceleration();
        s.wheel = Input::mouseScrollDelta();
        out->push_back(s);
    }
};

class InputPlayback : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
    // Plays a script for `frames` frames at 1/60 s and returns what each frame saw.
    std::vector<Seen> play(const char* script, int frames) {
        auto s = std::make_unique<InputScript>();
        std::string error;
        EXPECT_TRUE(s->parse(json::parse(script), error)) << error;
        t.world().system<InputSystem>().setScript(std::move(s));
        std::vector<Seen> seen;
        GameObject* go = t.world().createObject("recorder");
        go->addComponent<Recorder>()->out = &seen;
        t.step(frames);
        return seen;
    }
    testing_support::TestWorld t;
};

// A key pressed and released at the same moment is down in that frame and up in the next; a
// held key is held between; Escape is the Back key.
TEST_F(InputPlayback, KeysChangeOncePerFrameAndNoTapIsLost) {
    auto s = play(R"([
        {"frame": 2, "key": "space", "down": true},
        {"frame": 2, "key": "space", "down": false},
        {"frame": 5, "key": "space"},
        {"t": 0.125, "key": "space", "down": false},
        {"frame": 8, "key": "escape"}])", 9);
    ASSERT_EQ(s.size(), 9u);
    auto frame = [&](int n) { return s[n - 1]; };
    EXPECT_FALSE(frame(1).spaceHeld);
    EXPECT_TRUE(frame(2).spaceDown);
    EXPECT_TRUE(frame(2).spaceHeld);
    EXPECT_FALSE(frame(2).spaceUp);
    EXPECT_TRUE(frame(3).spaceUp) << "the release waits one frame";
    EXPECT_FALSE(frame(3).spaceHeld);
    EXPECT_TRUE(frame(5).spaceDown);
    EXPECT_TRUE(frame(7).spaceHeld && !frame(7).spaceDown);
    EXPECT_FALSE(frame(7).spaceUp);
    EXPECT_TRUE(frame(8).spaceUp) << "t = 0.125 s falls in frame 8 at 60 fps (0.117 < 0.125 <= 0.133)";
    EXPECT_TRUE(frame(8).back);
    EXPECT_FALSE(frame(9).back);
}

// Events need not be listed in time order: each is delivered in the frame that reaches it, and a
// late "frame" entry is not held back by earlier "t" entries still to come.
TEST_F(InputPlayback, EventsListedOutOfOrderComeWhenDue) {
    auto s = play(R"([
        {"t": 0.1, "key": "escape"},
        {"frame": 4, "key": "space", "down": false},
        {"t": 0.02, "key": "space"}])", 7);
    auto frame = [&](int n) { return s[n - 1]; };
    EXPECT_TRUE(frame(2).spaceDown) << "t = 0.02 s falls in frame 2";
    EXPECT_TRUE(frame(3).spaceHeld);
    EXPECT_TRUE(frame(4).spaceUp) << "released in frame 4";
    EXPECT_TRUE(frame(6).back);
    EXPECT_TRUE(t.world().system<InputSystem>().script()->finished());
}

// A finger: began, moved, stationary, ended, then gone; the lowest free finger id; the first
// finger also presses the mouse's left button; a tap within one frame still shows both phases.
TEST_F(InputPlayback, TouchPhasesFrameByFrame) {
    auto s = play(R"([
        {"frame": 1, "touch": 7, "x": 100, "y": 50, "phase": "began", "pressure": 0.5},
        {"frame": 2, "touch": 7, "x": 110, "y": 60, "phase": "moved"},
        {"frame": 2, "touch": 3, "x": 300, "y": 20, "phase": "began"},
        {"frame": 4, "touch": 7, "x": 120, "y": 60, "phase": "ended"},
        {"frame": 6, "touch": 9, "x": 5, "y": 5, "phase": "began"},
        {"frame": 6, "touch": 9, "x": 5, "y": 5, "phase": "ended"}])", 8);
    auto frame = [&](int n) { return s[n - 1]; };
    ASSERT_EQ(frame(1).touches.size(), 1u);
    EXPECT_EQ(frame(1).touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(frame(1).touches[0].fingerId, 0);
    EXPECT_FLOAT_EQ(frame(1).touches[0].pressure, 0.5f);
    EXPECT_TRUE(frame(1).mouseDown) << "the first finger presses the left button";
    EXPECT_EQ(frame(1).mouse, (Vec3{100, 50, 0}));

    ASSERT_EQ(frame(2).touches.size(), 2u);
    EXPECT_EQ(frame(2).touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(frame(2).touches[0].deltaPosition, (Vec2{10, 10}));
    EXPECT_EQ(frame(2).touches[1].phase, TouchPhase::Began);
    EXPECT_EQ(frame(2).touches[1].fingerId, 1);
    EXPECT_EQ(frame(2).mouse, (Vec3{110, 60, 0})) << "the mouse follows the first finger only";

    EXPECT_EQ(frame(3).touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(frame(3).touches[0].deltaPosition, (Vec2{0, 0}));
    EXPECT_EQ(frame(4).touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(frame(4).mouseUp);
    ASSERT_EQ(frame(5).touches.size(), 1u) << "an ended finger is gone the frame after";
    EXPECT_EQ(frame(5).touches[0].fingerId, 1);

    ASSERT_EQ(frame(6).touches.size(), 2u);
    EXPECT_EQ(frame(6).touches[1].fingerId, 0) << "the lowest free id";
    EXPECT_EQ(frame(6).touches[1].phase, TouchPhase::Began);
    EXPECT_EQ(frame(7).touches[1].phase, TouchPhase::Ended) << "a tap within one frame ends in the next";
    EXPECT_EQ(frame(8).touches.size(), 1u);
}

// The mouse's left button stands in for a finger (so the game plays on a desktop); the wheel and
// the accelerometer come through as they are, and the accelerometer reads zero until told.
TEST_F(InputPlayback, MouseActsAsATouchAndTiltAndWheelPassThrough) {
    auto s = play(R"([
        {"frame": 1, "mouse": "move", "x": 40, "y": 30},
        {"frame": 2, "mouse": 0, "down": true},
        {"frame": 3, "mouse": "move", "x": 50, "y": 30},
        {"frame": 4, "mouse": 0, "down": false},
        {"frame": 4, "mouse": "wheel", "dx": 0, "dy": 2},
        {"frame": 5, "accel": [0.1, -0.9, 0.2]}])", 6);
    auto frame = [&](int n) { return s[n - 1]; };
    EXPECT_EQ(frame(1).touches.size(), 0u);
    EXPECT_EQ(frame(1).accel, (Vec3{0, 0, 0}));
    ASSERT_EQ(frame(2).touches.size(), 1u);
    EXPECT_TRUE(frame(2).touches[0].fromMouse);
    EXPECT_EQ(frame(2).touches[0].position, (Vec2{40, 30})) << "pressed where the pointer was";
    EXPECT_EQ(frame(3).touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(frame(4).touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(frame(4).mouseUp);
    EXPECT_EQ(frame(4).wheel, (Vec2{0, 2}));
    EXPECT_EQ(frame(5).wheel, (Vec2{0, 0}));
    EXPECT_EQ(frame(5).touches.size(), 0u);
    EXPECT_EQ(frame(6).accel, (Vec3{0.1f, -0.9f, 0.2f}));
}

// A repeating script plays its list again every "repeat_every" seconds for as long as it runs.
TEST_F(InputPlayback, ARepeatingScriptPlaysItsListAgainEachRound) {
    // 0.1 s rounds at 1/60 s a frame: space goes down at 0.05 s into each round.
    auto s = play(R"({"repeat_every": 0.1, "events": [{"t": 0.05, "key": "space"}, {"t": 0.07, "key": "space", "down": false}]})", 40);
    std::vector<int> downs;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].spaceDown) downs.push_back(static_cast<int>(i) + 1);
    ASSERT_EQ(downs.size(), 7u) << "rounds start at 0, 0.1 ... 0.6 s of the 0.67 s played";
    for (size_t i = 1; i < downs.size(); ++i) EXPECT_NEAR(downs[i] - downs[i - 1], 6, 1) << "one round apart";
    EXPECT_FALSE(t.world().system<InputSystem>().script()->finished());
}

// However short the period, a frame plays at most one new round and ends: a period too short to
// move the round's start on (1e-300 next to a second) or far shorter than a frame (1e-7).
TEST(InputScriptRepeat, ARepeatingScriptStartsAtMostOneRoundAFrame) {
    for (const char* period : {"1e-7", "1e-300"}) {
        SCOPED_TRACE(period);
        Input::reset();
        testing_support::TestWorld t;
        auto script = std::make_unique<InputScript>();
        std::string error;
        ASSERT_TRUE(script->parse(json::parse(std::string(R"({"repeat_every": )") + period +
                                              R"(, "events": [{"t": 0, "key": "space"}, {"t": 0, "key": "space", "down": false}]})"),
                                  error))
            << error;
        t.world().system<InputSystem>().setScript(std::move(script));
        std::vector<Seen> seen;
        t.world().createObject("recorder")->addComponent<Recorder>()->out = &seen;
        t.step(90);
        ASSERT_EQ(seen.size(), 90u);
        int downs = 0;
        for (const Seen& f : seen) downs += f.spaceDown;
        EXPECT_GE(downs, 40) << "a round in most frames";
        Input::reset();
    }
}

// A script's length is its latest event, by time or by frame (the first frame at 0 s), in any order.
TEST(InputScriptParse, AScriptLastsToItsLatestEvent) {
    const double frame = 0.5;
    struct Case {
        const char* script;
        double last;
    } cases[] = {
        {"[]", 0.0},
        {R"([{"t": 3, "key": "a"}, {"t": 1.5, "key": "a", "down": false}])", 3.0},
        {R"([{"t": 1, "key": "a"}, {"frame": 9, "key": "a", "down": false}])", 4.0},
        {R"({"repeat_every": 2, "events": [{"t": 1.25, "key": "a"}]})", 1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        InputScript s;
        std::string error;
        ASSERT_TRUE(s.parse(json::parse(c.script), error, frame)) << error;
        EXPECT_DOUBLE_EQ(s.lastTime(frame), c.last);
    }
}

// The loader refuses a period shorter than the run's frame delta.
TEST(InputScriptParse, ARepeatingPeriodShorterThanAFrameIsRefused) {
    const double frame = 1.0 / 60.0;
    InputScript s;
    std::string error;
    EXPECT_FALSE(s.parse(json::parse(R"({"repeat_every": 0.01, "events": [{"t": 0, "key": "a"}]})"), error, frame));
    EXPECT_NE(error.find("\"repeat_every\" 0.01 is shorter than a frame (0.0166667 s)"), std::string::npos) << error;
    EXPECT_TRUE(s.parse(json::parse(R"({"repeat_every": 0.0167, "events": [{"t": 0, "key": "a"}]})"), error, frame)) << error;
}

// A folder, an endless device and a file past the size bound are refused by name, unread.
TEST(InputScriptParse, AFileThatCannotBeReadWholeIsRefusedByName) {
    testing_support::TempContent dir;
    dir.write("huge.json", "[" + std::string(InputScript::kMaxFileBytes, ' ') + "]");
    for (const std::string& path : {dir.root().string(), std::string("/dev/zero"), (dir.root() / "huge.json").string()}) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.load(path, error)) << path;
        EXPECT_EQ(error.rfind("input script " + path + ": cannot be read (", 0), 0u) << error;
    }
}

// An empty file is read as no bytes at all and refused as text that is not JSON.
TEST(InputScriptParse, AnEmptyFileIsRefusedAsNotJson) {
    testing_support::TempContent dir;
    dir.write("empty.json", "");
    const std::string path = (dir.root() / "empty.json").string();
    InputScript s;
    std::string error;
    EXPECT_FALSE(s.load(path, error));
    EXPECT_EQ(error.rfind("input script " + path + ": not valid JSON (parse error at line 1, column 1", 0), 0u) << error;
}

// A script with a mistake is refused whole, with a message naming the event and what is wrong.
TEST(InputScriptParse, MistakesNameTheEventAndTheProblem) {
    struct Case { const char* script; const char* message; };
    for (Case c : {Case{R"([{"t": 0, "key": "spcae"}])", "event 0: unknown key name \"spcae\""},
                   Case{R"([{"t": 0, "key": "a"}, {"key": "a"}])", "event 1: give exactly one of \"t\""},
                   Case{R"([{"t": 1, "frame": 2, "key": "a"}])", "exactly one of \"t\""},
                   Case{R"([{"t": 0, "touch": 0, "x": 1, "y": 2}])", "needs a \"phase\""},
                   Case{R"([{"t": 0, "touch": 0, "x": 1, "y": 2, "phase": "wiggle"}])", "unknown touch phase \"wiggle\""},
                   Case{R"([{"t": -1, "key": "a"}])", "must not be negative"},
                   Case{R"([{"t": 0, "key": "a", "colour": 3}])", "unknown field \"colour\""},
                   Case{R"([{"t": 0, "mouse": "jump"}])", "\"mouse\" must be"},
                   Case{R"([{"t": 0, "accel": [1, 2]}])", "\"accel\" must be [x, y, z]"},
                   // Numbers the event cannot hold are refused, not wrapped or made infinite.
                   Case{R"([{"t": 0, "mouse": 4294967296}])", "\"mouse\" button must be 0..4"},
                   Case{R"([{"t": 0, "mouse": "move", "x": 1e39, "y": 0}])", "\"x\" 1e+39 is outside the range of a float"},
                   Case{R"([{"t": 0, "accel": [0, -1e300, 0]}])", "\"accel\" -1e+300 is outside the range of a float"},
                   Case{R"({"keys": []})", "expected a list of events"},
                   Case{R"({"repeat_every": 0, "events": []})", "\"repeat_every\" must be a number of seconds above 0"},
                   Case{R"({"repeat_every": 1, "events": [{"frame": 3, "key": "a"}]})", "event 0: a repeating script takes events by \"t\""},
                   Case{R"({"repeat_every": 1, "events": [{"t": 1.5, "key": "a"}]})", "up to \"repeat_every\""}}) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.parse(json::parse(c.script), error)) << c.script;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        EXPECT_TRUE(s.entries().empty());
    }
    InputScript s;
    std::string error;
    EXPECT_FALSE(s.load("/nonexistent/input.json", error));
    EXPECT_NE(error.find("/nonexistent/input.json"), std::string::npos);
}

// A file that is not usable JSON (bad syntax, a number beyond a double) is refused with its name.
TEST(InputScriptParse, AFileThatIsNotJsonIsRefusedByName) {
    testing_support::TempContent dir;
    for (const char* text : {R"([{"t": 0, "key": "a",}])", R"([{"t": 1e400, "key": "a"}])"}) {
        dir.write("input.json", text);
        std::string path = (dir.root() / "input.json").string();
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.load(path, error)) << text;
        EXPECT_EQ(error.rfind("input script " + path + ": not valid JSON", 0), 0u) << error;
        EXPECT_TRUE(s.entries().empty());
    }
}

TEST(InputKeys, NamesRoundTrip) {
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        Key k = static_cast<Key>(i);
        auto back = keyFromName(keyName(k));
        ASSERT_TRUE(back.has_value()) << keyName(k);
        EXPECT_EQ(*back, k);
    }
    EXPECT_EQ(keyFromName("Return"), Key::Enter);
    EXPECT_EQ(keyFromName("ESC"), Key::Escape);
    EXPECT_FALSE(keyFromName("hyperspace").has_value());
    EXPECT_FALSE(Input::getKey("hyperspace")) << "an unknown name reads as not pressed";
}

}  // namespace
