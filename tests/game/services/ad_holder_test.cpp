// The advertisement holder over the local rewarded-ads stand-in: the request's phases on unscaled
// time (also while the game is paused), the glyphs, the reward only after success, a second
// request, the debug switch, a fresh holder, the time-out and a passage between screens. A small
// world with the shipped overlay template, the holder and the advertisement controller.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/G.h"
#include "game/services/ADmob_controller.h"
#include "game/services/FlurryStart.h"
#include "game/services/ad_pur_holder.h"
#include "game/ui/nui.h"
#include "tests/game/player/ride_world.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr float frame = 1.0f / 60.0f;
const std::string wait = ad_pur_holder::glyph_wait;
const std::string success = ad_pur_holder::glyph_success;
const std::string failure = ad_pur_holder::glyph_failure;

std::string shipped_template(const std::string& name) {
    std::ifstream in(eng::Content::defaultRoot() / "templates" / "ui" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AdHolder : public ::testing::Test {
protected:
    void SetUp() override {
        saved_defaults = eng::RewardedAds::defaults();
        eng::RewardedAds::defaults() = {};
        eng::RewardedAds::defaults().adLengthSeconds = 1.0f;
        eng::RewardedAds::defaults().autoClose = true;
        eng::Analytics::reset();
    }
    void TearDown() override {
        eng::Time::setTimeScale(1);
        G::AME = nullptr;
        eng::RewardedAds::defaults() = saved_defaults;
        eng::Analytics::reset();
    }

    // Builds a fresh world with `slots` rewarded slots; the stand-in's settings are those of now.
    void build(int slots = 2) {
        G::AME = nullptr;
        t = std::make_unique<testing_support::TestWorld>();
        hub = std::make_unique<G>();
        t->addTemplate(shipped_template("ad_pur_holder"));
        std::string refs, children;
        for (int i = 0; i < slots; ++i) {
            const std::string name = "slot_" + std::to_string(i);
            refs += std::string(i ? ", " : "") + R"({"ref": "ads/)" + name + R"(", "type": "ADmob_rewarded"})";
            children += std::string(i ? ", " : "") + R"({"name": ")" + name + R"(", "components": [{"type": "ADmob_rewarded"}]})";
        }
        const std::string scene = R"([
          {"name": "ui", "components": [{"type": "nui", "nui_groups_root": {"ref": "ui/groups"}}],
           "children": [{"name": "groups", "children": [{"template": "ad_pur_holder", "name": "ad_pur_holder"}]}]},
          {"name": "holder", "components": [{"type": "ad_pur_holder", "GO": {"ref": "ui/groups/ad_pur_holder/screen"},
             "TXT": {"ref": "ui/groups/ad_pur_holder/screen/panel/glyph", "type": "Text"}}, {"type": "FlurryStart"}]},
          {"name": "ads", "components": [{"type": "ADmob_controller", "Rewardeds": [)" + refs + R"(]}],
           "children": [)" + children + R"(]}])";
        ASSERT_TRUE(t->build(scene)) << t->diagnostics().errors().front();
        holder = t->find("holder")->getComponent<ad_pur_holder>();
        ads = t->find("ads")->getComponent<ADmob_controller>();
        hub->ADPUR = holder;
        hub->ADMOB = ads;
        hub->NUI = t->find("ui")->getComponent<nui>();
        hub->FLURRY = t->find("holder")->getComponent<FlurryStart>();
        G::AME = hub.get();
        hub->NUI->manualStart();
        t->step(5, frame);  // the slots load; a fresh holder passes through its phases
        eng::Analytics::clearRecent();
    }

    // Asks for an advertisement whose reward counts into `rewards`.
    void ask(const std::string& trigger, int& rewards) {
        holder->ad_reward([&rewards] { ++rewards; }, trigger);
    }
    bool overlay_on() const { return holder->GO && holder->GO->activeSelf(); }
    bool idle() const { return holder->show_timer <= 0 && holder->hide_timer < 0 && holder->fin_timer < 0; }
    // Steps until the holder is idle; returns the glyphs it showed, each once, in order.
    std::vector<std::string> run_to_end(float dt = frame, int most_frames = 4000) {
        std::vector<std::string> glyphs;
        for (int i = 0; i < most_frames && !idle(); ++i) {
            t->step(1, dt);
            const std::string g = holder->TXT->text;
            if (glyphs.empty() || glyphs.back() != g) glyphs.push_back(g);
        }
        return glyphs;
    }
    std::vector<std::string> reported_triggers() const {
        std::vector<std::string> out;
        for (const auto& e : eng::Analytics::recentEvents())
            if (e.name == "ad_rewarded")
                for (const auto& [key, value] : e.params)
                    if (key == "trigger") out.push_back(value);
        return out;
    }

    eng::RewardedAds::Settings saved_defaults;
    std::unique_ptr<testing_support::TestWorld> t;
    std::unique_ptr<G> hub;
    ad_pur_holder* holder = nullptr;
    ADmob_controller* ads = nullptr;
};

using Texts = std::vector<std::string>;

// Each outcome of the advertisement, through the whole request with the game paused: the overlay
// comes at once, the request is reported with its trigger, and the reward runs only after success.
TEST_F(AdHolder, RunsARequestToItsEndWhilePausedAndRewardsOnlyASuccess) {
    struct Case {
        const char* name;
        std::function<void(eng::RewardedAds::Settings&)> stand_in;
        bool debug;
        int rewards;
        Texts glyphs;
    };
    const std::vector<Case> cases = {
        {"watched to the end", [](auto&) {}, false, 1, {wait, success}},
        {"no fill", [](auto& s) { s.simulateNoFill = true; }, false, 0, {wait, failure}},
        {"failure to show", [](auto& s) { s.simulateShowFailure = true; }, false, 0, {wait, failure}},
        {"closed early", [](auto& s) { s.closeEarly = true; }, false, 0, {wait, failure}},
        {"debug, no platform", [](auto& s) { s.simulateNoFill = true; }, true, 1, {wait, success}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::RewardedAds::defaults() = {};
        eng::RewardedAds::defaults().adLengthSeconds = 1.0f;
        eng::RewardedAds::defaults().autoClose = true;
        c.stand_in(eng::RewardedAds::defaults());
        build();
        holder->debug = c.debug;
        eng::Time::setTimeScale(0);
        eng::Analytics::clearRecent();
        int rewards = 0;
        ask("shop_get_item: ips_speed", rewards);
        EXPECT_TRUE(overlay_on()) << "the overlay shows with the request";
        EXPECT_EQ(holder->screen_type, "ad_reward");
        EXPECT_EQ(holder->holder_type, ad_pur_holder::_holder_type::reward);
        EXPECT_EQ(rewards, 0) << "the caller goes on at once";
        const Texts glyphs = run_to_end();
        ASSERT_TRUE(idle()) << "the request ends with the game paused";
        EXPECT_EQ(glyphs, c.glyphs);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_FALSE(overlay_on()) << "the overlay goes with the end";
        EXPECT_EQ(reported_triggers(), Texts{"shop_get_item: ips_speed"}) << "reported once, also with debug on";
        if (c.debug) {
            EXPECT_EQ(eng::RewardedAds::current(), nullptr);
        }
    }
}

// The show phase lasts half a second; with nothing loaded the failure comes in the same frame and
// the finish begins with the next; the finish takes at least 25 frames, however long they are.
TEST_F(AdHolder, ShowsForHalfASecondAndFinishesInNoFewerThan25Frames) {
    eng::RewardedAds::defaults().simulateNoFill = true;
    build();
    int rewards = 0;
    ask("a", rewards);
    int show_frames = 0;
    while (holder->show_timer > 0) {
        t->step(1, 0.125f);
        ++show_frames;
    }
    EXPECT_EQ(show_frames, 4);
    EXPECT_EQ(holder->TXT->text, failure) << "nothing loaded: failure within the frame that ends the show";
    EXPECT_LT(holder->hide_timer, 0) << "the wait is skipped";
    t->step(1, 0.1f);
    EXPECT_LT(holder->fin_timer, 0.5f) << "the finish begins in the next frame";

    // Success through the debug switch, with frames of a whole second.
    holder->debug = true;
    ask("b", rewards);
    t->step(1, 1.0f);
    ASSERT_EQ(holder->TXT->text, success);
    t->step(24, 1.0f);
    EXPECT_EQ(rewards, 0) << "24 long frames are not enough";
    EXPECT_TRUE(overlay_on());
    t->step(2, 1.0f);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(overlay_on());
}

// A second request while one runs starts over: only the second caller's reward runs, and only the
// second trigger is reported.
TEST_F(AdHolder, ASecondRequestReplacesTheFirstCaller) {
    build();
    int first = 0, second = 0;
    ask("first", first);
    t->step(10, frame);
    ask("second", second);
    EXPECT_FLOAT_EQ(holder->show_timer, 0.5f);
    EXPECT_EQ(holder->rewarded_trigger, "second");
    run_to_end();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(reported_triggers(), Texts{"second"});

    // Also while the first one's advertisement shows.
    ask("third", first);
    for (int i = 0; i < 200 && !eng::RewardedAds::current(); ++i) t->step(1, frame);
    ASSERT_NE(eng::RewardedAds::current(), nullptr);
    ask("fourth", second);
    run_to_end();
    EXPECT_EQ(first, 0) << "the dropped caller is never rewarded, though its advertisement was watched";
}

// As constructed all timers are 0: the first frames pass through the wait and the finish at once,
// setting the failure glyph and removing the overlay; nothing runs.
TEST_F(AdHolder, AFreshHolderPassesThroughToIdle) {
    build(0);
    ad_pur_holder* fresh = t->world().createObject("fresh")->addComponent<ad_pur_holder>();
    EXPECT_EQ(fresh->show_timer, 0);
    EXPECT_EQ(fresh->hide_timer, 0);
    EXPECT_EQ(fresh->fin_timer, 0);
    EXPECT_FALSE(fresh->debug) << "the developer switch is off unless the scene turns it on";
    holder->GO->setActive(true);
    t->step(2, frame);
    EXPECT_EQ(std::string(fresh->glyph()), failure);
    EXPECT_FALSE(overlay_on()) << "its overlay group is removed";
    EXPECT_EQ(std::string(holder->glyph()), failure) << "the scene's holder did the same when the world started";
    EXPECT_TRUE(reported_triggers().empty());
}

// No outcome within 30 s: the holder fails by itself. An outcome after the time-out but before the
// finish ends decides by its glyph; one after the finish only sets the glyph.
TEST_F(AdHolder, TimesOutAfter30SecondsAndALateOutcomeDecidesOnlyBeforeTheEnd) {
    eng::RewardedAds::defaults().autoClose = false;  // nobody closes the advertisement
    eng::RewardedAds::defaults().adLengthSeconds = 1000.0f;
    build();
    int rewards = 0;
    ask("a", rewards);
    t->step(6, 0.1f);
    ASSERT_NE(eng::RewardedAds::current(), nullptr) << "the advertisement shows";
    t->step(298, 0.1f);
    EXPECT_EQ(holder->TXT->text, wait) << "still waiting just before 30 s";
    t->step(2, 0.1f);
    EXPECT_EQ(holder->TXT->text, failure) << "timed out";
    t->step(3, frame);
    holder->show_result(true);
    run_to_end();
    EXPECT_EQ(rewards, 1) << "the glyph at the end of the finish decides";

    eng::RewardedAds::current()->close();  // the advertisement closes long after
    t->step(2, frame);
    EXPECT_EQ(holder->TXT->text, failure) << "a late close sets the glyph";
    t->step(60, frame);
    EXPECT_EQ(rewards, 1) << "and grants nothing";
}

// A passage between screens runs its action inside the call and leaves a running request alone.
TEST_F(AdHolder, AnInterstitialRunsAtOnceAndLeavesARequestAlone) {
    build();
    int rewards = 0, passages = 0;
    ask("a", rewards);
    t->step(3, frame);
    const float show = holder->show_timer, hide = holder->hide_timer, fin = holder->fin_timer;
    holder->ad_interstitial([&] { ++passages; });
    EXPECT_EQ(passages, 1);
    holder->ad_interstitial(nullptr);
    holder->ad_interstitial();
    EXPECT_EQ(holder->show_timer, show);
    EXPECT_EQ(holder->hide_timer, hide);
    EXPECT_EQ(holder->fin_timer, fin);
    EXPECT_EQ(holder->rewarded_trigger, "a");
    EXPECT_EQ(holder->TXT->text, wait);
    run_to_end();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(passages, 1);
}

}  // namespace

// The shipped game scene: the holder's overlay, its debug switch off, two slots; a request there
// shows the stand-in's advertisement screen and rewards.
TEST(AdHolderInTheGame, TheShippedSceneShowsTheStandInAndRewards) {
    const eng::RewardedAds::Settings saved = eng::RewardedAds::defaults();
    eng::RewardedAds::defaults().autoClose = true;
    {
        ride_testing::ride_world r;
        ad_pur_holder* holder = r.g->ADPUR.get();
        ADmob_controller* ads = r.g->ADMOB.get();
        ASSERT_NE(holder, nullptr);
        ASSERT_NE(ads, nullptr);
        EXPECT_FALSE(holder->debug) << "never on in the shipped scene";
        ASSERT_TRUE(holder->GO && holder->TXT);
        EXPECT_EQ(ads->Rewardeds.size(), 2u);
        for (const auto& slot : ads->Rewardeds) EXPECT_EQ(slot->ID, "") << "no outside unit id sits in the content";
        int rewards = 0;
        holder->ad_reward([&] { ++rewards; }, "dev");
        EXPECT_TRUE(holder->GO->activeInHierarchy()) << "the overlay shows over the ride";
        bool ad_seen = false;
        for (int i = 0; i < 60 * 8 && rewards == 0; ++i) {
            r.step();
            ad_seen = ad_seen || (eng::RewardedAds::current() && eng::RewardedAds::current()->showing());
        }
        EXPECT_TRUE(ad_seen);
        EXPECT_EQ(rewards, 1);
        r.step(2);
        EXPECT_FALSE(holder->GO->activeSelf());
    }
    eng::RewardedAds::defaults() = saved;
}
