#pragma once
// What a test prints (the engine's log, the app's messages, anything on stdout or stderr) is kept
// while it runs and shown only when the test fails, so a passing run prints no expected errors.
// Every test gets this without asking: the test binary installs it for each test.
//
// A test that expects a line reads it from an OutputCapture:
//
//   testing_support::OutputCapture out;
//   EXPECT_FALSE(content.load(diag));
//   EXPECT_TRUE(out.contains("unknown field"));
//
// DUSKROVER_TEST_OUTPUT=all shows every test's output, passing tests' too (after each test).
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// What the running test has printed since this capture was made.
class OutputCapture {
public:
    OutputCapture();
    std::string text() const;
    std::vector<std::string> lines() const;
    bool contains(std::string_view piece) const;
    // Lines that hold the piece.
    int count(std::string_view piece) const;

private:
    long long start_;
};

}  // namespace testing_support
