#pragma once
// Runs `--check-content` on a small content folder and keeps what it printed.
#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

struct check_run {
    int status = -1;
    std::string out, err;
};

inline check_run check_content(const TempContent& content) {
    check_run r;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    r.status = app::run({"--check-content", "--content", content.root().string()});
    r.out = testing::internal::GetCapturedStdout();
    r.err = testing::internal::GetCapturedStderr();
    return r;
}

}  // namespace testing_support
