#pragma once
// Where one run's log lines go. A window is the player's game: its terminal shows warnings and
// errors only, and every line goes to the log file "duskrover.log" in the data folder (the one of
// the run before is kept as "duskrover.prev.log"); --verbose shows every line in the terminal as
// well, and each --log-* switch the lines of its own topic. A headless run (scripts, tests, the
// README's examples) prints every line, and writes the log file only into a data folder that is
// kept, not into its own temporary one.
//
// Made before the platform opens: until route() knows whether a window opened, lines wait, so
// that the start-up lines of a window land in its file and not on the terminal. The routing ends
// with the object (lines still waiting go to the terminal).
#include <string>

namespace app {

struct Options;

class RunLog {
public:
    static constexpr const char* kFileName = "duskrover.log";
    static constexpr const char* kPreviousFileName = "duskrover.prev.log";

    RunLog();
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // `dataFolder`: the run's data folder; `keepFile`: whether a log file belongs there (the
    // folder is kept and this copy of the game holds it).
    void route(const Options& options, bool windowed, const std::string& dataFolder, bool keepFile);

    // The log file of this run (empty when none).
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

}  // namespace app
