// The message window of the shipped scene: a preset's layout on the bubble, arrow, click area,
// back panel, text and icon; the two steps out of view after a show and the next button; the four
// ways a bubble appears; which show replaces which; the moments the preset's steps run; following
// a world object; the screen-group mask; the text's room kept through every kind of message; and
// the shipped presets themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/core/localization.h"
#include "game/player/cam.h"
#include "game/player/player.h"
#include "game/screens/bottle_shooter/MA_bottle_shooter_best.h"
#include "game/screens/bottle_shooter/nui_bottle_shooter.h"
#include "game/shop/actions/MA_shop_varlock_btn.h"
#include "game/shop/item.h"
#include "game/shop/nui_shop.h"
#include "game/ui/message.h"
#include "game/ui/message_action.h"
#include "game/ui/message_window.h"
#include "game/ui/nui.h"
#include "game/ui/nui_game.h"
#include "game/world/airbox_surprize_dead.h"
#include "tests/game/player/ride_world.h"

using ride_testing::ride_world;
using step_record = message_window::_message_action;

namespace {

// A step kind that writes every call it gets, with the step's STR1, into a log.
class recording_action : public message_action {
public:
    // Keeps a reference, so the log has to outlive the action; message_world declares its log
    // first for that reason.
    explicit recording_action(std::vector<std::string>& log) : log_(log) {}
    void action_start(step_record& s) override { log_.push_back("start " + s.STR1); }
    void action_update(step_record& s) override { log_.push_back("update " + s.STR1); }
    void action_end(step_record& s) override { log_.push_back("end " + s.STR1); }
    void button_action(step_record& s) override { log_.push_back("press " + s.STR1); }

private:
    std::vector<std::string>& log_;
};

// A step kind that shows the step's preset as soon as it starts.
class chaining_action : public message_action {
public:
    // Calls show() from inside a show that is still starting its steps. The step's MW names the
    // preset to hand over to.
    void action_start(step_record& s) override {
        if (message* M = G::get(&G::MESSAGE)) M->show(s.MW);
    }
};

// A free function beside the worlds' own step() method, which advances frames: `step(...)` with an
// action builds a record, `w.step()` runs the ride. The tag ends up in STR1, where
// recording_action reads it.
step_record step(message_action* MA, const std::string& tag, message_window* MW = nullptr) {
    step_record s;
    s.MA = MA;
    s.STR1 = tag;
    s.MW = MW;
    return s;
}

// The members ask G for the window and the screens in their initialisers. That works because the
// ride_world base, which builds the scene, is complete before any member is set up.
struct message_world : ride_world {
    message* M = G::get(&G::MESSAGE);
    nui* ui = G::get(&G::NUI);
    std::vector<std::string> log;
    // Has to stay below `log`: members are built in the order they are declared, and this one
    // binds a reference to it.
    recording_action rec{log};
    std::vector<std::unique_ptr<message_window>> presets;
    std::vector<std::unique_ptr<message_action>> actions;

    // Writes the group's name directly instead of calling show_group, so that the name the masks
    // are compared with changes without switching any screen.
    message_world() { ui->cur_group = "game"; }

    // The returned reference stays good while more presets are added, because the vector moves
    // only the owning pointers. Tests fill in the fields they care about and rely on the defaults
    // for the rest.
    message_window& preset(const std::string& name) {
        presets.push_back(std::make_unique<message_window>());
        presets.back()->name = name;
        return *presets.back();
    }
    // Steps `frames` frames, returning in how many of them the window was on screen after the step.
    int frames_in_view(int frames) {
        int n = 0;
        for (int i = 0; i < frames; ++i) {
            step();
            n += M->on_screen() ? 1 : 0;
        }
        return n;
    }
    // Open or closed only; a window parked out of view still counts as on.
    bool window_on() const { return M->GO->activeSelf(); }
    float camera_x() const { return G::get(&G::camS)->camt->position().x; }
    // Empties the log as it reads it, so each check sees just the calls made since the previous
    // one.
    std::vector<std::string> take_log() { return std::exchange(log, {}); }
};

eng::Vec3 local(const eng::Component* c) { return c->transform()->localPosition(); }

void expect_near(eng::Vec3 got, eng::Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}
// The tolerance can be widened for positions that have gone through the canvas transform, where
// rounding adds up.
void expect_near(eng::Vec2 got, eng::Vec2 want, const char* what, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

}  // namespace

TEST(MessageWindow, ShowLaysThePresetOutOnTheWindow) {
    message_world w;
    message* M = w.M;
    message_window& p = w.preset("layout");
    // One Zoffset serves both the bubble and the back panel: it comes out as the z of each local
    // position.
    p.Zoffset = 2;
    p.bubble_pos = {40, -30};
    p.bubble_size = {320, 90};
    p.bubble_color = {0.5f, 0, 0, 1};
    p.arrow_point = {0, 200};
    p.show_back = true;
    p.back_pos = {10, 20};
    p.back_size = {500, 300};
    p.back_color = {0, 0, 0.5f, 0.5f};
    p.TXT = "$Hello";
    p.TXT_color = {0, 1, 0, 1};
    // Four different margins, so that a mix-up of sides shows in the check of the text's offsets
    // below.
    p.TXT_space_left = 3, p.TXT_space_right = 5, p.TXT_space_up = 11, p.TXT_space_down = 13;
    p.ico_text = "";
    M->show(&p);

    EXPECT_TRUE(w.window_on());
    EXPECT_EQ(M->current, &p);
    expect_near(local(M->bubble.get()), {40, -30, 2}, "bubble position");
    expect_near(M->bubble->sizeDelta, {320, 90}, "bubble size");
    EXPECT_EQ(M->bubble_IM->color, p.bubble_color);
    EXPECT_TRUE(M->arrow->gameObject()->activeSelf());
    EXPECT_EQ(M->arrow_IM->color, p.bubble_color);
    EXPECT_TRUE(M->backGO->activeSelf());
    expect_near(local(M->backRTR.get()), {10, 20, 2}, "back panel position");
    expect_near(M->backRTR->sizeDelta, {500, 300}, "back panel size");
    EXPECT_EQ(M->backIM->color, p.back_color);
    EXPECT_EQ(M->TXT->text, "Hello");
    EXPECT_EQ(M->TXT->color, p.TXT_color);
    // The layout adds 7 to each margin. Left 3 and down 13 give the lower-left offset (10, 20);
    // right 5 and up 11 give (-12, -18), negative because the upper-right corner moves inwards.
    expect_near(M->TXT_RT->offsetMin(), {10, 20}, "text lower-left margin");
    expect_near(M->TXT_RT->offsetMax(), {-12, -18}, "text upper-right margin");
    // An empty ico_text with no icon from the caller switches the icon object off, rather than
    // leaving an empty text on.
    EXPECT_FALSE(M->ICO->gameObject()->activeSelf());
    EXPECT_FALSE(M->next_BTN_GO->activeSelf());

    // The next preset lays out what differs: no arrow, no back panel, the preset's icon.
    message_window& q = w.preset("plain");
    q.show_arrow = false;
    q.TXT = "msg_next";
    M->show(&q);
    EXPECT_FALSE(M->arrow->gameObject()->activeSelf());
    EXPECT_FALSE(M->backGO->activeSelf());
    // Text without a leading $ is a key to look up, while $Hello above was shown literally without
    // the sign. An unknown key would come back with a $ in front, which the next check rules out.
    EXPECT_EQ(M->TXT->text, localization::text("msg_next"));
    EXPECT_NE(M->TXT->text, "$msg_next");
    ASSERT_TRUE(M->ICO->gameObject()->activeSelf());
    EXPECT_EQ(M->ICO->text, "!");
    EXPECT_EQ(M->ICO->color, q.ico_color);
    EXPECT_EQ(M->ICO->fontSize, 120);
}

TEST(MessageWindow, TheCallersTextAndIconReplaceThePresets) {
    message_world w;
    message* M = w.M;
    struct Case {
        const char* txt;          // the caller's text
        const char* preset_txt;
        const char* ico;          // the caller's icon
        const char* preset_ico;
        std::string shown;
        bool icon_on;
        const char* icon;
        bool icon_in_preset_colour;
    };
    // Each row gives the caller's values beside the preset's. An empty text or icon from the
    // caller falls back to the preset's, and if both icons are empty the icon is hidden. An icon
    // from the caller keeps the colour the label already had.
    const Case cases[] = {
        {"", "$Literal", "", "!", "Literal", true, "!", true},
        {"$Given", "$Literal", "", "", "Given", false, "", false},
        {"msg_next", "$Literal", "\xce\x98" "5", "!", localization::text("msg_next"), true, "\xce\x98" "5", false},
        {"", "", "", "", "", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.txt) + " / " + c.preset_txt + " / " + c.ico);
        message_window& p = w.preset("texts");
        p.TXT = c.preset_txt;
        p.ico_text = c.preset_ico;
        p.ico_pos = {12, 34};
        p.ico_size = 77;
        const eng::Color before{0.2f, 0.3f, 0.4f, 1};
        // A colour unlike the preset's is planted before every show, so it can be told whether the
        // show painted the icon or left its colour alone.
        M->ICO->color = before;
        M->show(&p, false, c.txt, nullptr, {}, c.ico);
        EXPECT_EQ(M->TXT->text, c.shown);
        EXPECT_EQ(M->ICO->gameObject()->activeSelf(), c.icon_on);
        if (!c.icon_on) continue;
        EXPECT_EQ(M->ICO->text, c.icon);
        expect_near(local(M->ICO.get()), {12, 34, 0}, "icon position");
        EXPECT_EQ(M->ICO->fontSize, 77);
        EXPECT_EQ(M->ICO->color, c.icon_in_preset_colour ? p.ico_color : before);
    }
}

// The window's text has room for the longest message from the hub's creation on, and every kind
// of message writes into that room: a preset's own text, a caller's, the day's bottle goal, a
// shop item's name. A message in the middle of a ride then builds no text.
TEST(MessageWindow, EveryKindOfMessageWritesItsTextIntoTheRoomTheWindowGotAtTheStart) {
    message_world w;
    message* M = w.M;
    std::string& text = M->TXT->text;
    // Remembers where the string's characters are stored. Had a message outgrown the reserved
    // room, the string would have moved to a new block and this address would no longer match.
    const char* const room = text.data();
    message_window& tip = w.preset("tip");
    tip.TXT = "tip_back_wheel";
    // A blank record: the two actions below are called directly, outside any preset, and have to
    // take their text from the game's state.
    step_record none;
    MA_bottle_shooter_best daily_goal;
    MA_shop_varlock_btn item_name;
    item bike_item;
    bike_item.name = "bike_rover_quote";
    nui_shop* shop = G::get(&G::SHOP);
    ASSERT_NE(shop, nullptr);
    // Points the shop at an item on this test's stack; it is cleared again at the end so that the
    // shop is not left with a dead pointer.
    shop->inspected_item = &bike_item;

    struct Case {
        const char* what;
        std::function<void()> show;
        std::string shown;
    };
    // The expected strings are worked out when the table is built, before any message is shown,
    // and so do not depend on the window.
    const Case cases[] = {
        {"the preset's text", [&] { M->show(&tip); }, localization::text("tip_back_wheel")},
        {"the day's bottle goal", [&] { daily_goal.action_start(none); },
         localization::text("daily_shot") + " \xce\xa7" + std::to_string(nui_bottle_shooter::daily_goal().value_or(0))},
        {"a shop item's name", [&] { item_name.action_start(none); }, localization::text("bike_rover_quote")},
        {"the caller's text", [&] { M->show(&tip, false, "tip_steer"); }, localization::text("tip_steer")},
    };
    for (const Case& c : cases) {
        c.show();
        EXPECT_EQ(text, c.shown) << c.what;
        // Compared after every message in turn, so the row that made the string move is the one
        // named in the failure.
        EXPECT_EQ(text.data(), room) << c.what << ": the text was made anew";
    }
    shop->inspected_item = nullptr;
}

TEST(MessageWindow, TheClickAreaIsPlacedByItsRuleAndTakesPressesOnlyWithButtonSteps) {
    message_world w;
    message* M = w.M;
    using rule = message_window::_btn_rect_control;
    message_window& p = w.preset("area");
    p.bubble_pos = {-50, 60};
    p.bubble_size = {200, 80};
    p.btn_pos = {100, -100};
    p.btn_size = {120, 40};

    p.btn_rect_control = rule::copy_bubble_rect;
    M->show(&p);
    expect_near(local(M->btn_RTR.get()), {-50, 60, 0}, "copy of the bubble");
    // The copied rectangle is 40 larger than the bubble each way: 200 by 80 becomes 240 by 120,
    // around the same centre.
    expect_near(M->btn_RTR->sizeDelta, {240, 120}, "bubble size and 40");
    // The preset has no button steps yet, so the area must let presses through to what lies
    // beneath, and with show_btn off it is also fully transparent.
    EXPECT_FALSE(M->btn_IM->raycastTarget);
    EXPECT_EQ(M->btn_IM->color.a, 0);

    p.btn_rect_control = rule::free;
    p.show_btn = true;
    // One button step is what turns the area into a target for presses; show_btn only decides
    // whether its colour is seen.
    p.button_actions.push_back(step(&w.rec, "b"));
    M->show(&p);
    expect_near(local(M->btn_RTR.get()), {100, -100, 0}, "free");
    expect_near(M->btn_RTR->sizeDelta, {120, 40}, "free size");
    EXPECT_TRUE(M->btn_IM->raycastTarget);
    EXPECT_EQ(M->btn_IM->color, p.btn_color);

    // The whole screen: once laid out, the area reaches past every edge of the canvas.
    p.btn_rect_control = rule::whole_screen;
    M->show(&p);
    // The corners are valid only after the layout has run and the window is back from its two
    // steps out of view, hence the steps and the check before measuring.
    w.step(3);
    ASSERT_TRUE(M->on_screen());
    const eng::Canvas* canvas = w.g->CANVASs.get();
    eng::Vec2 corners[4];
    M->btn_RTR->canvasCorners(corners);
    // Corner 0 is the lower-left and corner 2 the upper-right, so these four checks cover every
    // edge of the canvas.
    EXPECT_LT(corners[0].x, 0);
    EXPECT_LT(corners[0].y, 0);
    EXPECT_GT(corners[2].x, canvas->size().x);
    EXPECT_GT(corners[2].y, canvas->size().y);
}

TEST(MessageWindow, SpriteAndFontIndexesOutsideTheirListsFallBackAndEmptyListsChangeNothing) {
    message_world w;
    message* M = w.M;
    ASSERT_GE(M->bubbles.size(), 2u);
    ASSERT_FALSE(M->backs.empty());
    ASSERT_FALSE(M->fonts.empty());
    message_window& p = w.preset("indexes");
    // Indexes too high and below zero are both tried. The bubble, back and font indexes fall back
    // to entry 0, while the arrow's leaves the sprite alone.
    p.cur_bubble = 9;
    p.cur_back = -3;
    p.TXT_font = 5;
    p.arrow_curS = 9;
    p.show_back = true;
    // Planted before the show, so that an untouched arrow can be told from one that was reset to
    // some default.
    M->arrow_IM->sprite = "ring";
    M->show(&p);
    EXPECT_EQ(M->bubble_IM->sprite, M->bubbles[0]);
    EXPECT_EQ(M->backIM->sprite, M->backs[0]);
    EXPECT_EQ(M->text_font(), M->fonts[0]);
    EXPECT_EQ(M->arrow_IM->sprite, "ring");  // an arrow index outside its list leaves the sprite

    message_window& q = w.preset("second");
    // A valid index is used as it is, which shows that the fallback above is not simply entry 0
    // every time.
    q.cur_bubble = 1;
    q.show_back = true;
    M->show(&q);
    EXPECT_EQ(M->bubble_IM->sprite, M->bubbles[1]);

    // Without lists every sprite and the font stay as they are.
    M->bubbles.clear();
    M->backs.clear();
    M->fonts.clear();
    M->ManualStart();
    // The sprites are set after ManualStart, so anything it does cannot be mistaken for the work
    // of the show below.
    M->bubble_IM->sprite = "circle";
    M->backIM->sprite = "gradient_v";
    const std::string font = M->text_font();
    M->show(&p);
    EXPECT_EQ(M->bubble_IM->sprite, "circle");
    EXPECT_EQ(M->backIM->sprite, "gradient_v");
    EXPECT_EQ(M->text_font(), font);
}

TEST(MessageWindow, AfterAShowTheWindowIsOutOfViewForTwoStepsThenTheNextButtonWaitsOnRealTime) {
    message_world w;
    message* M = w.M;
    message_window& p = w.preset("next");
    p.use_next_BTN = true;
    p.next_BTN_pos = {310, -185};
    p.next_BTN_timer = 0.1f;
    p.button_actions.push_back(step(&w.rec, "pressed"));
    M->show(&p);
    // Out of view means moved 5000 units up while staying active, so the window's own frames go on
    // and can bring it back.
    EXPECT_NEAR(local(M->TR.get()).y, 5000, 1e-3f);
    EXPECT_FALSE(M->on_screen());
    expect_near(local(M->next_BTN_RTR.get()), {310, -185, 0}, "next button");

    w.step();
    EXPECT_FALSE(M->on_screen());
    EXPECT_FLOAT_EQ(M->next_BTN_timer, 0.1f);  // it does not run while out of view
    w.step();
    EXPECT_TRUE(M->on_screen());
    expect_near(local(M->TR.get()), {0, 0, 0}, "back in view");
    // The step that brings the window into view does not yet count down; the wait begins with the
    // step after.
    EXPECT_FLOAT_EQ(M->next_BTN_timer, 0.1f);

    // Presses before the next button shows do nothing; the wait runs while the game is paused.
    eng::Time::setTimeScale(0);
    // Five steps are about 0.083 s, short of the 0.1 s wait; two more make about 0.117 s and the
    // button appears. Time stands still throughout, so only a real-time clock can pass these
    // checks.
    w.step(5);
    EXPECT_FALSE(M->next_BTN_GO->activeSelf());
    // The preset has a button step ready, so an empty log proves that the press was held back by
    // the pending next button.
    M->press_this();
    EXPECT_TRUE(w.log.empty());
    w.step(2);
    EXPECT_TRUE(M->next_BTN_GO->activeSelf());
    M->press_this();
    EXPECT_EQ(w.take_log(), (std::vector<std::string>{"press pressed"}));

    // A new show hides the next button again.
    M->show(&p);
    EXPECT_FALSE(M->next_BTN_GO->activeSelf());
}

TEST(MessageWindow, EachShowModeScalesTheBubbleItsOwnWay) {
    message_world w;
    message* M = w.M;
    using mode = message_window::_show_mode;

    // Immediately: the scale the bubble had is kept.
    message_window& now = w.preset("now");
    now.show_mode = mode::immediately;
    // An odd scale is set first because a scale of 1 could not tell "kept" from "reset".
    M->bubble->transform()->setLocalScale({0.7f, 0.7f, 1});
    M->show(&now);
    w.step(3);
    EXPECT_EQ(M->show_phase, 1);
    expect_near(M->bubble->transform()->localScale(), {0.7f, 0.7f, 1}, "kept scale");

    // Pulse: between 0.95 and 1.05 for as long as it shows, with the phase left at 0.
    message_window& pulse = w.preset("pulse");
    pulse.show_mode = mode::pulse;
    M->show(&pulse);
    // The extremes start outside the range the pulse can reach, so the first sample replaces both.
    // The 90 steps then cover a second and a half.
    float lo = 2, hi = 0;
    for (int i = 0; i < 90; ++i) {
        w.step();
        const float s = M->bubble->transform()->localScale().x;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    EXPECT_EQ(M->show_phase, 0);
    EXPECT_GE(lo, 0.95f - 1e-5f);
    EXPECT_LE(hi, 1.05f + 1e-5f);
    // The bounds above would also hold for a bubble that never moves; these two demand that it
    // comes near both ends of the swing.
    EXPECT_LT(lo, 0.97f);
    EXPECT_GT(hi, 1.03f);

    // Standard pops in a fifth of a second of real time, even while the game is paused.
    eng::Time::setTimeScale(0);
    message_window& pop = w.preset("pop");
    M->show(&pop);
    // A fifth of a second is 12 steps at 60 a second; the thirteenth leaves room for rounding.
    w.step(13);
    EXPECT_EQ(M->show_phase, 1);
    // Compared with the window's own curve at its end rather than with a fixed number, so the
    // curve can be reshaped without touching the test.
    EXPECT_FLOAT_EQ(M->bubble->transform()->localScale().x, M->sm_standart(1));

    // The boss message swells on scaled time: frozen while paused.
    message_window& boss = w.preset("boss");
    boss.show_mode = mode::boss_msg;
    M->show(&boss);
    // A full second of frames at time scale 0 must leave the phase at its start, where the
    // standard pop would long have finished.
    w.step(60);
    EXPECT_EQ(M->show_phase, 0);
    EXPECT_FLOAT_EQ(M->bubble->transform()->localScale().x, M->sm_boss_msg(0));
    eng::Time::setTimeScale(1);
    w.step(60);
    // One second of game time gives a quarter of the phase, so at that pace the swelling takes
    // four seconds.
    EXPECT_NEAR(M->show_phase, 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(M->bubble->transform()->localScale().x, M->sm_boss_msg(M->show_phase));
}

TEST(MessageWindow, AnImportantMessageOnScreenGivesWayOnlyToAnotherImportantOne) {
    struct Case {
        bool first_important, second_important, first_closed, replaced;
    };
    // Only the second row refuses the new message: an important one is still open and the newcomer
    // is not important. The third row is the same pair with the first one closed, which lifts the
    // protection.
    const Case cases[] = {
        {true, true, false, true},
        {true, false, false, false},
        {true, false, true, true},
        {false, true, false, true},
        {false, false, false, true},
    };
    message_world w;
    message* M = w.M;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first_important << c.second_important << c.first_closed);
        message_window& first = w.preset("first");
        first.important = c.first_important;
        first.message_actions.push_back(step(&w.rec, "first"));
        message_window& second = w.preset("second");
        second.important = c.second_important;
        M->GO->setActive(false);  // any show is taken while the window is closed
        M->show(&first);
        ASSERT_EQ(M->current, &first);
        // Half a second on screen gives showen_timer a value above zero, so the reset checked
        // below can be seen.
        w.step(30);
        if (c.first_closed) M->GO->setActive(false);
        // Drops the start and update calls made so far, leaving only what the second show causes.
        w.take_log();

        M->show(&second);
        EXPECT_EQ(M->showen_timer, 0);  // reset by a refused show too
        EXPECT_EQ(M->current, c.replaced ? &second : &first);
        // The second preset has no steps, so a successful swap logs just the end of the first. A
        // refused show must log nothing: the first message's steps keep running untouched.
        EXPECT_EQ(w.take_log(), c.replaced ? std::vector<std::string>{"end first"} : std::vector<std::string>{});
        EXPECT_TRUE(w.window_on());
    }
}

TEST(MessageWindow, StepsStartWithTheShowRunEachFrameInTheirGroupsAndEndWithTheNextShow) {
    message_world w;
    message* M = w.M;
    // Writes into the same log as `rec`, so the order between masked and unmasked steps can be
    // checked too.
    recording_action in_pause(w.log);
    in_pause.nuigroup_mask = {"pause"};
    message_window& p = w.preset("steps");
    // A record without an action is allowed and must be passed over in both lists, not end the
    // loop.
    p.message_actions = {step(&w.rec, "a"), step(nullptr, "none"), step(&in_pause, "p")};
    p.button_actions = {step(&w.rec, "b"), step(nullptr, "none")};
    message_window& other = w.preset("other");

    M->show(&p);
    // The masked step starts even though the current group is "game": the mask holds back its
    // updates, not its start or its end.
    EXPECT_EQ(w.take_log(), (std::vector<std::string>{"start a", "start p"}));
    w.step(2);
    EXPECT_EQ(w.take_log(), (std::vector<std::string>{"update a", "update a"}));
    w.ui->cur_group = "pause";
    w.step();
    EXPECT_EQ(w.take_log(), (std::vector<std::string>{"update a", "update p"}));
    M->press_this();
    EXPECT_EQ(w.take_log(), (std::vector<std::string>{"press b"}));

    // Closing runs no step; the next show, of the same preset or another, ends them.
    M->GO->setActive(false);
    w.step(3);
    EXPECT_TRUE(w.take_log().empty());
    // Closing left the steps unended, so showing the same preset again first ends the old run and
    // then starts the new one, in that order.
    M->show(&p);
    EXPECT_EQ(w.take_log(), (std::vector<std::string>{"end a", "end p", "start a", "start p"}));
    M->show(&other);
    EXPECT_EQ(w.take_log(), (std::vector<std::string>{"end a", "end p"}));
    w.step(2);
    EXPECT_TRUE(w.take_log().empty());
}

TEST(MessageWindow, AStepThatShowsAnotherPresetHandsTheWindowOverAtOnce) {
    message_world w;
    message* M = w.M;
    chaining_action chain;
    message_window& next = w.preset("next");
    next.message_actions = {step(&w.rec, "next")};
    message_window& p = w.preset("chained");
    // "later" stands after the chaining step, so it would start too if the outer show went on with
    // its loop after the hand-over.
    p.message_actions = {step(&chain, "chain", &next), step(&w.rec, "later")};

    M->show(&p);
    EXPECT_EQ(M->current, &next);
    // The chained show ended the first preset's steps; its later step never starts.
    EXPECT_EQ(w.take_log(), (std::vector<std::string>{"end later", "start next"}));
    w.step();
    EXPECT_EQ(w.take_log(), (std::vector<std::string>{"update next"}));
}

TEST(MessageWindow, AFollowedTargetBehindTheCameraSendsTheWindowOutOfViewUntilItIsAheadAgain) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reverse ride" : "normal ride");
        message_world w;
        message* M = w.M;
        w.PL->reverse_ride_mode = reverse;
        // In a reverse ride ahead lies towards negative x, so both signs flip: 10 ahead becomes
        // -10 and 5 behind becomes 5.
        const float ahead = reverse ? -10.0f : 10.0f, behind = reverse ? 5.0f : -5.0f;
        eng::GameObject* target = w.world.createObject("target");
        // Places the target by the camera's position at that moment. The camera moves with the
        // ride, so the tests call it again before stepping to keep the distance what they mean it
        // to be.
        auto place = [&](float dx) {
            const eng::Vec3 c = G::get(&G::camS)->camt->position();
            target->transform()->setPosition({c.x + dx, c.y, c.z});
        };
        message_window& p = w.preset("follow");
        place(ahead);
        M->show(&p, false, "$hi", target->transform(), {0, 1, 0});
        EXPECT_EQ(M->followTR.get(), target->transform());
        EXPECT_EQ(M->followGO.get(), target);
        expect_near(M->followOFFSET, {0, 1, 0}, "offset");
        place(ahead);
        w.step(2);
        EXPECT_TRUE(M->on_screen());

        int in_view = 0;
        // Each frame behind sends the window out and begins the two steps again, so it must not
        // flicker into view at any point in the run.
        for (int i = 0; i < 5; ++i) {
            place(behind);
            in_view += w.frames_in_view(1);
        }
        EXPECT_EQ(in_view, 0);
        // The last frame behind was the first of the two steps back: the next one returns it.
        EXPECT_EQ(M->pos_to_zero, 1);
        place(ahead);
        w.step();
        EXPECT_TRUE(M->on_screen());

        // A preset that ignores the camera stays in view.
        message_window& q = w.preset("stay");
        // Everything else is as before, so the flag alone accounts for the window staying in view
        // in all five frames.
        q.ignor_follow_backpos = true;
        M->show(&q, false, "$hi", target->transform());
        place(ahead);
        w.step(2);
        in_view = 0;
        for (int i = 0; i < 5; ++i) {
            place(behind);
            in_view += w.frames_in_view(1);
        }
        EXPECT_EQ(in_view, 5);
    }
}

TEST(MessageWindow, AFollowedTargetSwitchedOffClosesTheWindow) {
    message_world w;
    message* M = w.M;
    eng::GameObject* target = w.world.createObject("target");
    message_window& p = w.preset("follow");
    p.show_back = true;
    // Takes the camera rule out of play: the new target lies wherever it was created, perhaps
    // behind, and the window has to be in view before the target is switched off.
    p.ignor_follow_backpos = true;
    M->show(&p, false, "$hi", target->transform());
    w.step(2);
    ASSERT_TRUE(M->on_screen());
    ASSERT_TRUE(M->backGO->activeSelf());
    target->setActive(false);
    w.step();
    EXPECT_FALSE(w.window_on());
    // Both references are dropped on closing, so switching the target on again has nothing left to
    // bring the window back with.
    EXPECT_EQ(M->followTR.get(), nullptr);
    EXPECT_EQ(M->followGO.get(), nullptr);
    EXPECT_FALSE(M->backGO->activeSelf());
    EXPECT_EQ(M->current, &p);  // the preset stays current after closing
}

TEST(MessageWindow, FollowingAHudMarkerHangsTheBubbleBetweenMarkerAndPullPointWithTheArrowReachingIt) {
    message_world w;
    message* M = w.M;
    nui_game* hud = G::get(&G::NUIgame);
    eng::GameObject* marker = w.world.createObject("marker");
    // Being in this list is what makes the target a HUD marker: its local position is then read as
    // a place on the window, not as a point in the world.
    hud->allert_markers_tr.push_back(marker->transform());
    message_window& p = w.preset("marker");
    p.bubble_pos = {0, 100};
    p.ignor_follow_backpos = true;
    struct Case {
        eng::Vec2 marker, bubble, arrow_base;
    };
    // The bubble is 300 by 70: the arrow starts at most 130 and 15 units from its centre.
    const Case cases[] = {
        {{100, -50}, {50, 85}, {100, 70}},
        {{300, -100}, {150, 60}, {280, 45}},
        {{-300, 160}, {-150, 190}, {-280, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.marker.x << "," << c.marker.y);
        marker->transform()->setLocalPosition({c.marker.x, c.marker.y, 0});
        M->show(&p, false, "$there", marker->transform());
        w.step(3);
        // The arrow aims 30 units above the marker's own position.
        const eng::Vec2 target = c.marker + eng::Vec2{0, 30};
        expect_near(local(M->bubble.get()).xy(), c.bubble, "bubble");
        expect_near(local(M->arrow.get()).xy(), c.arrow_base, "arrow base");
        EXPECT_NEAR(M->arrow->sizeDelta.x, 65, 1e-3f);
        // The arrow is stretched to span the gap exactly. For the first marker that is from (100,
        // 70) down to (100, -20), a length of 90.
        EXPECT_NEAR(M->arrow->sizeDelta.y, (c.arrow_base - target).length(), 1e-3f);
        // As laid out on the canvas, the arrow's far edge sits on the point it aims at.
        eng::Vec2 corners[4];
        M->arrow->canvasCorners(corners);
        // The midpoint of corners 1 and 2 is the middle of the edge away from the base, whatever
        // way the arrow is turned.
        const eng::Vec2 tip = (corners[1] + corners[2]) * 0.5f;
        const eng::RectTransform* window = M->GO->getComponent<eng::RectTransform>();
        // The aim point is in the window's own units, so it goes through the window's transform
        // before it is compared with corners measured on the canvas.
        const eng::Vec2 aim = window->localToCanvas().multiplyPoint3x4({target.x, target.y, 0}).xy();
        expect_near(tip, aim, "arrow tip", 0.05f);
    }
}

TEST(MessageWindow, OutsideItsScreenGroupsTheWindowAndItsBackPanelStayOutOfView) {
    message_world w;
    message* M = w.M;
    message_window& p = w.preset("masked");
    p.only_mask = {"game", "shop"};
    p.show_back = true;
    M->show(&p);
    w.step(2);
    ASSERT_TRUE(M->on_screen());
    // The back panel is hidden through its image's enabled flag, so that flag is watched here and
    // not whether its object is active.
    EXPECT_TRUE(M->backIM->enabled());

    w.ui->cur_group = "pause";
    // Six frames are more than the two-step delay, so the window is being held out by the mask and
    // not merely on its way back.
    EXPECT_EQ(w.frames_in_view(6), 0);
    EXPECT_FALSE(M->backIM->enabled());

    // The last frame outside was the first of the two steps back: the next one returns it.
    EXPECT_EQ(M->pos_to_zero, 1);
    // A different group from the one it started in, which shows that any name in the mask will do.
    w.ui->cur_group = "shop";
    EXPECT_EQ(w.frames_in_view(1), 1);
    EXPECT_TRUE(M->backIM->enabled());
}

TEST(MessagePresets, EveryPresetTheGameNamesIsShippedWithItsTextsInBothLanguagesAndFitsTheHud) {
    message_world w;
    message* M = w.M;
    const localization* loc = G::get(&G::LOC);
    const char* names[] = {"lose_msg", "surprize", "car_help_asking", "boss_msg", "not_enough_money", "mnl_aim_point_trigged",
                           "cutscene_show_item_in_shop", "race_prepare_3", "race_prepare_2", "race_prepare_1", "race_prepare_go",
                           "race_finish", "racing_laps_info", "bottle_shooter_miss", "bottle_shooter_empty", "bottle_shooter_score",
                           "bottle_shooter_prepare", "take_a_photo"};
    // Looks the key up in both languages. A failed lookup can come back empty or as the key with a
    // $ in front, and either counts as untranslated.
    auto localised = [&](const std::string& id) {
        for (int lang : {1, 2}) {
            const std::string s = loc->find_string(id, lang);
            if (s.empty() || s == "$" + id) return false;
        }
        return true;
    };
    // The HUD is 800 by 450 around its centre, so a box fits if its distance from the centre plus
    // half its size stays within 400 and 225. A 150 by 56 next button at (310, -185) reaches 385
    // and 213 and fits.
    auto inside = [](eng::Vec2 pos, eng::Vec2 size) {
        return std::fabs(pos.x) + size.x / 2 <= 400 && std::fabs(pos.y) + size.y / 2 <= 225;
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const message_window* p = M->get_preset(name);
        ASSERT_NE(p, nullptr);
        // Text beginning with $ is shown as written and has no key to look up; an empty one is
        // filled in by whoever shows the message.
        if (!p->TXT.empty() && p->TXT[0] != '$') {
            EXPECT_TRUE(localised(p->TXT)) << p->TXT;
        }
        EXPECT_TRUE(inside(p->bubble_pos, p->bubble_size));
        if (p->use_next_BTN) {
            EXPECT_TRUE(inside(p->next_BTN_pos, {150, 56}));
        }
    }
    EXPECT_TRUE(M->get_preset("lose_msg")->important);
    EXPECT_EQ(M->get_preset("boss_msg")->show_mode, message_window::_show_mode::boss_msg);
    // These keys are numbered variants that no preset names, so the loop over the presets would
    // not cover them.
    for (int i = 1; i <= 10; ++i) EXPECT_TRUE(localised("car_help_asking" + std::to_string(i))) << i;
    EXPECT_EQ(M->get_preset("no_such_preset"), nullptr);
    // An unknown name must leave the window closed, not open it empty or with an older preset.
    M->show("no_such_preset");
    EXPECT_FALSE(w.window_on());
}

TEST(MessagePresets, AnEnemysDeathMessageGoesOnItsOwnAfterAFewSeconds) {
    // Nothing in a fight hides it: it stood over the hero for the rest of the ride.
    message_world w;
    // Loaded as an asset of its own instead of by name through the window, so it is shown by
    // pointer.
    message_window* death = w.content.asset<message_window>("death_msg");
    ASSERT_NE(death, nullptr);
    w.M->show(death, false, "death_jeep", nullptr, eng::Vec3{});
    w.step(60);
    EXPECT_TRUE(w.window_on()) << "read for a moment";
    // Three more seconds make four in all, by which time the preset's own steps must have closed
    // the window without a press.
    w.step(3 * 60);
    EXPECT_FALSE(w.window_on());
}

TEST(MessagePresets, AnOpenedSurpriseBoxShowsTheCoinsItGrantsAsTheIcon) {
    message_world w;
    message* M = w.M;
    airbox_surprize_dead* box = w.world.createObject("box")->addComponent<airbox_surprize_dead>();
    // Calls the grant directly with a chosen roll, so the outcome does not depend on chance.
    box->grant(1000);  // past every perk: coins
    ASSERT_NE(M->current, nullptr);
    EXPECT_EQ(M->current->name, "surprize");
    EXPECT_EQ(M->TXT->text, "+" + localization::text("it_gold") + "!");
    // Finding the text at position 0 means that the icon starts with the coloured coin sign; the
    // amount after it is left open.
    EXPECT_EQ(M->ICO->text.rfind("<color=#EEC43C>\xce\x98", 0), 0u) << M->ICO->text;
    // Smaller than the default of 120, since the icon here holds a whole amount and not a single
    // sign.
    EXPECT_EQ(M->ICO->fontSize, 40);
    EXPECT_TRUE(M->ICO->gameObject()->activeSelf());
}
