// Outward links and the install-attribution start: links opened by name (the first of a name),
// through the device's URL service, which refuses anything but http and https; the main menu's
// buttons bound to the hub's link list; attribution on with a key and off without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/services/Attribution.h"
#include "engine/ui/Button.h"
#include "game/core/G.h"
#include "game/services/AppsFlyerObject.h"
#include "game/services/web_link.h"
#include "game/services/web_links_controller.h"
#include "tests/game/player/ride_world.h"

using eng::Device;

namespace {

using commands = std::vector<std::vector<std::string>>;

// Links are written down instead of opened; the log is kept to read the lines back.
class WebLinks : public ::testing::Test {
protected:
    // The recording switch and the kept log are static state that outlives a test. The old switch
    // value is saved before it is changed, so that TearDown can put it back.
    void SetUp() override {
        recording_ = Device::urlRecording();
        Device::setUrlRecording(true);
        Device::clearRecordedUrlCommands();
        eng::Log::keepLines(100);
        eng::Log::clearKept();
    }
    void TearDown() override {
        Device::clearRecordedUrlCommands();
        Device::setUrlRecording(recording_);
        eng::Log::keepLines(0);
    }
    // Registers a link with the list while owned_ keeps it alive. The pointer is handed to the
    // list before the move, because l is empty afterwards; that is also why the result is read
    // back from the list. Names are not checked, so a test can add two links of one name.
    web_link* add(const std::string& name, const std::string& android, const std::string& ios = "") {
        auto l = std::make_unique<web_link>();
        l->name = name;
        l->android_link = android;
        l->ios_link = ios;
        l->controller = &list;
        list.links.push_back(l.get());
        owned_.push_back(std::move(l));
        return list.links.back();
    }
    // Builds the expected recording: one command per address, each made of the program xdg-open
    // and the address as a separate argument.
    static commands opened(std::vector<std::string> urls) {
        commands c;
        for (std::string& u : urls) c.push_back({"xdg-open", std::move(u)});
        return c;
    }
    // Counts the kept lines that contain the text. A line counts once even if the text occurs in
    // it twice.
    static int lines_with(const std::string& part) {
        int n = 0;
        for (const std::string& line : eng::Log::keptLines()) n += line.find(part) != std::string::npos;
        return n;
    }
    web_links_controller list;

private:
    bool recording_ = false;
    std::vector<std::unique_ptr<web_link>> owned_;
};

}  // namespace

TEST_F(WebLinks, ByNameTheFirstOfANameOpensAndAnUnknownNameOrAnIosLinkOnlyOpensNothing) {
    add("store_page", "https://example.org/first");
    add("store_page", "https://example.org/second");
    add("ios_only", "", "https://example.org/ios");
    // Both calls must open the first link; the second link of that name is never reached.
    // "ios_only" is found by its name, but its android_link is empty, so nothing is opened for it.
    list.open_link_by_name("store_page");
    list.open_link_by_name("store_page");
    list.open_link_by_name("ios_only");
    list.open_link_by_name("no_such_link");
    list.open_link_by_name("");
    EXPECT_EQ(Device::recordedUrlCommands(), opened({"https://example.org/first", "https://example.org/first"}));
    // The same rules hold without the look-up by name: a null link is accepted and ignored, and
    // links[2], the one with just an ios_link, opens nothing. The count therefore stays at the 2
    // commands from above.
    list.open_link(nullptr);
    list.open_link(list.links[2]);
    EXPECT_EQ(Device::recordedUrlCommands().size(), 2u);
}

TEST_F(WebLinks, TheLinkLogsItsLineAndTheListOpensWithoutOne) {
    web_link* l = add("social_page", "https://example.org/social");
    // There are two ways to the same address. The link's own open_link() logs and then opens,
    // while the list's open_link(l) opens without logging. Together they leave two commands but
    // one log line.
    l->open_link();
    EXPECT_EQ(lines_with("open android_link https://example.org/social"), 1);
    list.open_link(l);
    EXPECT_EQ(lines_with("open android_link"), 1) << "the list writes no line of its own";
    EXPECT_EQ(Device::recordedUrlCommands(), opened({"https://example.org/social", "https://example.org/social"}));

    add("ios_only", "", "https://example.org/ios")->open_link();
    EXPECT_EQ(lines_with("open android_link"), 1) << "an empty link is not logged";
}

TEST_F(WebLinks, ALinkOfAnotherSchemeIsLoggedAndRefusedByTheDevice) {
    // The last entry has no scheme at all and must be refused like the others.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "example.org"}) {
        SCOPED_TRACE(url);
        // Cleared for each address so that the counts below start from zero.
        eng::Log::clearKept();
        web_link* l = add(url, url);
        l->open_link();
        list.open_link(l);
        // Each address is tried twice, by the link and by the list. The link logs its line once,
        // before the outcome is known, and the device refuses both tries: one line of the first
        // kind, two of the second.
        EXPECT_EQ(lines_with(std::string("open android_link ") + url), 1);
        EXPECT_EQ(lines_with("openUrl refused"), 2);
    }
    EXPECT_TRUE(Device::recordedUrlCommands().empty());
}

TEST_F(WebLinks, TheMainMenuButtonsOpenTheShippedStoreAndSocialPages) {
    ride_testing::ride_world r;
    // This is the list of the shipped scene, taken from the hub, not the fixture's own empty one.
    web_links_controller* links = G::get(&G::LINKS);
    ASSERT_NE(links, nullptr);
    std::vector<std::string> expected;
    for (const char* name : {"store_page", "social_page"}) {
        SCOPED_TRACE(name);
        eng::GameObject* go = r.world.find(std::string("ui/groups/main_menu/") + name);
        ASSERT_NE(go, nullptr);
        // Invoking the click event runs what the scene bound to the button, so a missing or wrong
        // binding shows in the recorded commands. The fixture's recording keeps a real browser
        // from opening.
        go->getComponent<eng::Button>()->onClick.invoke();
        web_link* l = nullptr;
        for (web_link* c : links->links)
            if (c && c->name == name) l = c;
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->controller, links);
        // An address the device would refuse never reaches the recording, so a bad shipped link is
        // reported here by its text, before the lists are compared.
        EXPECT_TRUE(Device::isOpenableUrl(l->android_link)) << l->android_link;
        expected.push_back(l->android_link);
    }
    EXPECT_EQ(Device::recordedUrlCommands(), opened(expected));
}

TEST(Attribution, TheGameSceneStartsItOnceWithAKeyAndLeavesItOffWithoutOne) {
    // This test does not use the fixture, so it sets up the log itself, before the world is built,
    // because the "attribution off" line is written while the scene starts. The limit is high to
    // leave room for what the whole scene logs.
    eng::Log::keepLines(5000);
    eng::Log::clearKept();
    eng::Attribution::reset();
    ride_testing::ride_world r;
    eng::GameObject* go = r.world.find("services/AppsFlyerObject");
    ASSERT_NE(go, nullptr);
    AppsFlyerObject* a = go->getComponent<AppsFlyerObject>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->dev_key.empty()) << "no key is built into the game";
    EXPECT_FALSE(eng::Attribution::started()) << "the scene started without a key";
    bool off_logged = false;
    for (const std::string& line : eng::Log::keptLines()) off_logged |= line.find("attribution off") != std::string::npos;
    EXPECT_TRUE(off_logged);

    const std::string key = "AbCdEfGhIjKlMnOpQrSt12";
    a->dev_key = key;
    // Started twice on purpose: with a key the first call starts attribution, and the second must
    // neither start it again nor write a second line.
    a->start();
    a->start();
    EXPECT_TRUE(eng::Attribution::started());
    int started = 0;
    for (const std::string& line : eng::Log::keptLines()) {
        EXPECT_EQ(line.find(key), std::string::npos) << "the key never reaches the log";
        // Compares the whole line, unlike the partial match above, so a line that carried anything
        // more, such as the key, would not count.
        started += line == "attribution started";
    }
    EXPECT_EQ(started, 1);
    // Attribution is static state and would otherwise stay started for the tests that follow.
    eng::Attribution::reset();
    eng::Log::keepLines(0);
}
