// The test binary's own output handling: a passing test prints nothing, a failing one or one that
// ends the process shows what it printed, and OutputCapture reads what a test expects.
#include "tests/support/TestOutput.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

// Run only in a child copy of the test binary that a test below starts.
class OutputProbe : public ::testing::Test {
public:
    void TestBody() override {
        eng::Log::error("probe: an expected error");
        std::fprintf(stderr, "probe: a line on stderr\n");
        const std::string how = std::getenv("DUSKROVER_TEST_OUTPUT_PROBE");
        if (how == "fail") ADD_FAILURE() << "probe: failed on purpose";
        if (how == "abort") std::abort();
    }
};

[[maybe_unused]] const bool probe_registered = [] {
    if (std::getenv("DUSKROVER_TEST_OUTPUT_PROBE"))
        ::testing::RegisterTest("OutputProbe", "Run", nullptr, nullptr, __FILE__, __LINE__, []() -> ::testing::Test* { return new OutputProbe; });
    return true;
}();

// What a child copy of this binary prints, stdout and stderr together, running the probe.
std::string probeOutput(const char* how) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = std::string("DUSKROVER_TEST_OUTPUT_PROBE=") + how + " '" + self +
                                "' --gtest_filter=OutputProbe.Run --gtest_brief=1 2>&1";
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) out.append(buffer.data(), n);
    return out;
}

TEST(TestOutput, APassingTestPrintsNothingAFailingOrDyingOneShowsWhatItPrinted) {
    const std::string passed = probeOutput("pass");
    ASSERT_NE(passed.find("[  PASSED  ] 1 test."), std::string::npos) << passed;
    EXPECT_EQ(passed.find("probe:"), std::string::npos) << passed;

    // The failure's own message and the lines come before the verdict.
    const std::string failed = probeOutput("fail");
    const size_t verdict = failed.find("[  FAILED  ] OutputProbe.Run");
    ASSERT_NE(verdict, std::string::npos) << failed;
    EXPECT_LT(failed.find("error: probe: an expected error"), verdict) << failed;
    EXPECT_LT(failed.find("probe: a line on stderr"), verdict) << failed;
    EXPECT_LT(failed.find("probe: failed on purpose"), verdict) << failed;

    const std::string aborted = probeOutput("abort");
    EXPECT_NE(aborted.find("error: probe: an expected error"), std::string::npos) << aborted;
    EXPECT_NE(aborted.find("probe: a line on stderr"), std::string::npos) << aborted;
}

TEST(TestOutput, ACaptureReadsWhatTheTestPrintedSinceItBegan) {
    eng::Log::error("before the capture");
    testing_support::OutputCapture out;
    eng::Log::error("unknown field");
    std::fprintf(stderr, "straight to stderr\n");
    std::printf("on stdout\n");
    std::cout << "through std::cout" << std::endl;
    eng::Log::error("unknown field, twice");
    const std::vector<std::string> lines = out.lines();  // before a failed check adds its own
    EXPECT_EQ(lines, (std::vector<std::string>{"error: unknown field", "straight to stderr", "on stdout", "through std::cout",
                                               "error: unknown field, twice"}));
    EXPECT_TRUE(out.contains("straight to stderr"));
    EXPECT_FALSE(out.contains("before the capture"));
    EXPECT_EQ(out.count("unknown field"), 2);
}

}  // namespace
