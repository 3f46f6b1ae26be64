// Sends each test's stdout and stderr to a file of the test process and copies that file to the
// real stdout when the test fails, or when it ends the process (a crash, an abort, an exit, a
// sanitizer report), so that nothing a failing test said is lost and a passing test says nothing.
#include "tests/support/TestOutput.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace testing_support {

namespace {

// Plain data only: the crash handler reads it.
struct CaptureState {
    int file = -1;      // where the running test's output goes
    int realOut = -1;   // the process's own stdout and stderr, kept aside
    int realErr = -1;
    pid_t owner = 0;    // a child forked by a test inherits the redirection, not the duty to show it
    bool active = false;
    bool showAll = false;
};
CaptureState state;

void flushStreams() {
    std::fflush(stdout);
    std::fflush(stderr);
}

// Copies the captured output from `from` on to the real stdout, with calls that are safe in a
// signal handler.
void replay(off_t from) {
    char buffer[4096];
    for (off_t at = from;;) {
        ssize_t n = ::pread(state.file, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        at += n;
        for (const char* p = buffer; n > 0;) {
            ssize_t w = ::write(state.realOut, p, static_cast<size_t>(n));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return;
            p += w;
            n -= w;
        }
    }
}

bool ownsCapture() { return state.active && ::getpid() == state.owner; }

// The process ends inside a test: what the test said is shown before it goes.
void showOnTheWayOut() {
    if (!ownsCapture()) return;
    state.active = false;
    replay(0);
}

void onFatalSignal(int) { showOnTheWayOut(); }  // the handler was reset: the signal comes again

void installExitHooks() {
    std::atexit(showOnTheWayOut);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers handle faults themselves and call this once their report is written.
    __sanitizer_set_death_callback(showOnTheWayOut);
    const int signals[] = {SIGABRT};
#else
    const int signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
#endif
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int s : signals) ::sigaction(s, &action, nullptr);
}

bool openCaptureFile() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "duskrover-test-output-XXXXXX").string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    ::unlink(pattern.c_str());
    state.realOut = ::dup(STDOUT_FILENO);
    state.realErr = ::dup(STDERR_FILENO);
    if (state.realOut < 0 || state.realErr < 0) {
        ::close(fd);
        return false;
    }
    state.file = fd;
    state.owner = ::getpid();
    installExitHooks();
    return true;
}

void beginTest() {
    if (state.file < 0 && !openCaptureFile()) return;  // no file: the output goes out as it comes
    flushStreams();
    if (::ftruncate(state.file, 0) != 0 || ::lseek(state.file, 0, SEEK_SET) != 0) return;
    ::dup2(state.file, STDOUT_FILENO);
    ::dup2(state.file, STDERR_FILENO);
    state.active = true;
}

void endTest(bool failed) {
    if (!ownsCapture()) return;
    flushStreams();
    ::dup2(state.realOut, STDOUT_FILENO);
    ::dup2(state.realErr, STDERR_FILENO);
    state.active = false;
    if (failed || state.showAll) replay(0);
}

class TestOutputListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { beginTest(); }
    // Runs before the result printer's own end of the test, so the output comes before its verdict.
    void OnTestEnd(const ::testing::TestInfo& info) override { endTest(info.result()->Failed()); }
};

[[maybe_unused]] const bool installed = [] {
    const char* show = std::getenv("DUSKROVER_TEST_OUTPUT");
    state.showAll = show && std::string_view(show) == "all";
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestOutputListener);
    return true;
}();

off_t capturedSize() {
    flushStreams();
    struct stat st {};
    return ::fstat(state.file, &st) == 0 ? st.st_size : 0;
}

}  // namespace

OutputCapture::OutputCapture() : start_(ownsCapture() ? capturedSize() : -1) {}

std::string OutputCapture::text() const {
    std::string out;
    if (start_ < 0 || !ownsCapture()) return out;
    off_t end = capturedSize();
    if (end <= start_) return out;
    out.resize(static_cast<size_t>(end - start_));
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::pread(state.file, out.data() + got, out.size() - got, start_ + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    out.resize(got);
    return out;
}

std::vector<std::string> OutputCapture::lines() const {
    std::vector<std::string> out;
    std::string all = text();
    for (size_t at = 0; at < all.size();) {
        size_t end = all.find('\n', at);
        if (end == std::string::npos) end = all.size();
        out.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

bool OutputCapture::contains(std::string_view piece) const { return text().find(piece) != std::string::npos; }

int OutputCapture::count(std::string_view piece) const {
    int n = 0;
    for (const std::string& line : lines()) n += line.find(piece) != std::string::npos;
    return n;
}

}  // namespace testing_support
