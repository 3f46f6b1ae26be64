// --check-content warns of a cut-scene script that would leave the stage up, and still says ok.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/check_content_run.h"
#include "tests/support/TestWorld.h"

// One check run reads three scripts, and the warning count of 1 shows that two of them pass:
// cs_leaves ends in an exit step and cs_goes_on in a change_cutscene step that names the next
// script. Only cs_stays_up is reported, and the status stays 0.
TEST(AppCheckContent, AScriptThatEndsInNoExitBranchOrShopStepIsAWarningNotAnError) {
    testing_support::TempContent content;
    content.write("scenes/game.json", R"({"objects": [{"name": "hello"}]})");
    content.write("assets/cutscenes.json", R"([
        {"kind": "place_cutscene", "name": "cs_stays_up", "EVS": [{"TYPE": "add_obj_left"}, {"TYPE": "npc_speak"}]},
        {"kind": "place_cutscene", "name": "cs_leaves", "EVS": [{"TYPE": "npc_speak"}, {"TYPE": "exit"}]},
        {"kind": "place_cutscene", "name": "cs_goes_on", "EVS": [{"TYPE": "change_cutscene", "PLACE_CUTSCENE1": "cs_leaves"}]}
    ])");
    const testing_support::check_run r = testing_support::check_content(content);
    const int status = r.status;
    const std::string& out = r.out;
    const std::string& err = r.err;
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("content check: ok (1 scenes), 1 warning(s)"), std::string::npos) << out;
    // Steps count from 0: add_obj_left is step 0, so the closing npc_speak is step 1.
    EXPECT_NE(err.find("warning: cutscene \"cs_stays_up\" ends in step 1 npc_speak, no exit, branch or shop step"),
              std::string::npos)
        << err;
}
