// --check-content refuses a combat whose random pool can draw the pool action (it would draw
// without end), naming the combat, the phase and the entry, and warns of a price below 0.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/check_content_run.h"

using testing_support::check_content;
using testing_support::check_run;

// Each test writes a small content folder, runs the check over it and compares the exit status and
// the printed text. An error gives status 2 and its count goes to stderr; a warning leaves the
// status at 0 and is counted in the ok line on stdout.
TEST(AppCheckContent, ARandomPoolThatDrawsThePoolIsRefusedWithOneLine) {
    testing_support::TempContent content;
    content.write("scenes/game.json", R"({"objects": [{"name": "hello"}]})");
    content.write("assets/actions.json", R"([
        {"kind": "CA_RND_pool", "name": "ca_rnd_pool"},
        {"kind": "CA_wait", "name": "ca_wait"}
    ])");
    // The fight phase may name ca_rnd_pool in its MAIN_POOL: the single error counted below is for
    // the same action inside RND_POOL.
    content.write("assets/combats.json", R"([{"kind": "task_combat", "name": "combat_loop", "combat_phases": [
        {"name": "calm", "MAIN_POOL": [{"CAS": "ca_wait", "FLT1": 1}]},
        {"name": "fight", "MAIN_POOL": [{"CAS": "ca_rnd_pool"}],
         "RND_POOL": [{"CAS": "ca_wait", "FLT1": 1}, {"CAS": "ca_rnd_pool"}]}]}])");
    const check_run r = check_content(content);
    EXPECT_EQ(r.status, 2);
    // Phases and records count from 0, so the second phase and the second entry of its RND_POOL
    // both read 1.
    EXPECT_NE(r.err.find("combat \"combat_loop\": phase 1 \"fight\" random record 1 (ca_rnd_pool): a random pool's entry draws "
                         "from the random pool again, without end\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("content check: 1 error(s)"), std::string::npos) << r.err;
}

TEST(AppCheckContent, APriceBelowZeroIsAWarningNamingIt) {
    testing_support::TempContent content;
    content.write("scenes/game.json", R"({"objects": [{"name": "hello"}]})");
    // The value 0 is the boundary: it draws no warning, so two prices give a count of 1.
    content.write("assets/prices.json", R"([
        {"kind": "coinprice", "name": "price_free", "value": 0},
        {"kind": "coinprice", "name": "price_slip", "value": -5}
    ])");
    const check_run r = check_content(content);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("content check: ok (1 scenes), 1 warning(s)"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("warning: coin price \"price_slip\" is -5: below 0, so what it prices is not for sale"), std::string::npos)
        << r.err;
}
