// The developer's rewarded advertisement from the command line: --dev-ad-at asks for one, --ads
// picks what the local stand-in does, and only an advertisement watched to the end rewards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/services/Ads.h"
#include "tests/engine/device/TempDir.h"

namespace {

// The holder's and the developer reward's lines of one headless run.
std::vector<std::string> ad_lines_of(const std::string& outcome, int& status) {
    // Each call gets its own data folder, so nothing saved under one outcome carries over to the
    // next.
    test::TempDir data;
    eng::Device::setDataPathOverride(data.path());
    eng::Log::keepLines(20000);
    // The test calls this once per outcome in the same process; without clearing, the lines of the
    // previous run would be counted again.
    eng::Log::clearKept();
    // The request comes at 1 in a run of 6 seconds, which leaves time for the outcome to be logged
    // before the run ends.
    status = app::run({"--headless", "--seconds", "6", "--seed", "1", "--dev-ad-at", "1", "--ads", outcome, "--content",
                       eng::Content::defaultRoot().string()});
    std::vector<std::string> lines;
    // rfind with position 0 can match only at the start of the line, so a line that merely
    // mentions a prefix further on is left out.
    for (const std::string& l : eng::Log::keptLines())
        if (l.rfind("ad_pur_holder: ", 0) == 0 || l.rfind("dev advertisement: ", 0) == 0) lines.push_back(l);
    eng::Log::keepLines(0);
    eng::Device::setDataPathOverride("");
    return lines;
}

}  // namespace

TEST(AppAds, TheOptionsParseAndABadOutcomeIsRefused) {
    app::Options o;
    std::string err;
    ASSERT_TRUE(app::parseOptions({}, o, err));
    EXPECT_EQ(o.ads, "fill");
    EXPECT_FALSE(o.devAdAt);
    ASSERT_TRUE(app::parseOptions({"--ads", "early-close", "--dev-ad-at", "2.5"}, o, err)) << err;
    EXPECT_EQ(o.ads, "early-close");
    EXPECT_DOUBLE_EQ(*o.devAdAt, 2.5);
    // In order: an unknown outcome, a missing value, a negative time and a time that is not a
    // number.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--ads", "maybe"}, {"--ads"}, {"--dev-ad-at", "-1"},
                                                {"--dev-ad-at", "soon"}}) {
        app::Options b;
        EXPECT_FALSE(app::parseOptions(bad, b, err)) << bad[0];
    }
}

TEST(AppAds, ADevRequestRewardsOnlyAWatchedAdvertisement) {
    struct Case {
        const char* outcome;
        bool rewarded;
    };
    // Taken before the first run, to check at the end that the simulated outcomes did not stay in
    // the process-wide defaults.
    const eng::RewardedAds::Settings before = eng::RewardedAds::defaults();
    for (const Case& c : {Case{"fill", true}, Case{"nofill", false}, Case{"fail", false}, Case{"early-close", false}}) {
        SCOPED_TRACE(c.outcome);
        // Starts at a value that the check for 0 below would reject.
        int status = -1;
        const std::vector<std::string> lines = ad_lines_of(c.outcome, status);
        EXPECT_EQ(status, 0);
        std::vector<std::string> expected = {"ad_pur_holder: rewarded advertisement asked for by \"dev\""};
        if (c.rewarded) {
            expected.push_back("ad_pur_holder: advertisement watched, reward granted");
            expected.push_back("dev advertisement: reward granted");
        } else {
            expected.push_back("ad_pur_holder: no advertisement watched, no reward");
        }
        // Comparing whole lists also fails on a second grant, a wrong order or an extra line from
        // either source.
        EXPECT_EQ(lines, expected);
    }
    EXPECT_EQ(eng::RewardedAds::defaults().simulateNoFill, before.simulateNoFill) << "the run's outcome ends with the run";
    EXPECT_EQ(eng::RewardedAds::defaults().autoClose, before.autoClose);
}
