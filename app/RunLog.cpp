/*
 * Holds log lines from construction until route() has set the level, topics and file, then
 * releases them; destruction resets the routing.
 */
#include "app/RunLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/Options.h"
#include "engine/core/Log.h"

namespace app {

RunLog::RunLog() { eng::Log::hold(); }

RunLog::~RunLog() { eng::Log::resetRouting(); }

void RunLog::route(const Options& options, bool windowed, const std::string& dataFolder, bool keepFile) {
    // A window without --verbose gets Warning; a headless run gets Info whatever --verbose says.
    const bool quiet = windowed && !options.verbose;
    eng::Log::setMinimumLevel(quiet ? eng::LogLevel::Warning : eng::LogLevel::Info);
    eng::Log::showTopic(eng::LogTopic::Story, options.logStory);
    eng::Log::showTopic(eng::LogTopic::Combat, options.logCombat);
    eng::Log::showTopic(eng::LogTopic::Sound, options.logSound);
    // Kept until after release(), so that the warning takes the finished routing; a failure to
    // open the file replaces one of the rename, so at most one is logged.
    std::string failure;
    if (keepFile && !dataFolder.empty()) {
        const std::string path = dataFolder + "/" + kFileName;
        const std::string previous = dataFolder + "/" + kPreviousFileName;
        // A missing file (the first run) is no failure of the rename.
        if (std::rename(path.c_str(), previous.c_str()) != 0 && errno != ENOENT)
            failure = "the last run's log could not be kept (" + std::string(std::strerror(errno)) + ")";
        if (eng::Log::setFile(path)) file_ = path;
        else failure = "cannot write the log file " + path + " (" + std::strerror(errno) + ")";
    }
    eng::Log::release();
    if (!failure.empty()) eng::Log::warning(failure);
}

}  // namespace app
