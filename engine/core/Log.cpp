/*
 * Routes log lines to memory, a file and stderr under one mutex. Changes to the routing state end
 * in refreshWanted(), which folds it into a bit mask that callers test without the lock. write()
 * drops unwanted lines, queues the rest while holding, and otherwise passes them to emit(), which
 * release() also uses to replay the queue in order.
 */
#include "engine/core/Log.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <vector>

namespace eng {

namespace {
struct HeldLine {
    LogLevel level;
    LogTopic topic;
    std::string message;
};

std::mutex logMutex;  // the engine has worker threads (sound rendering, content loading)
LogLevel minimumLevel = LogLevel::Info;
std::array<bool, 4> topicShown{};
std::FILE* logFile = nullptr;
bool holding = false;
std::vector<HeldLine> held;
size_t keepCount = 0;
std::vector<std::string> kept;

const char* prefixOf(LogLevel level) {
    return level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
}

bool onTerminal(LogLevel level, LogTopic topic) {
    if (level >= minimumLevel) return true;
    return level == LogLevel::Info && topic != LogTopic::General && topicShown[static_cast<size_t>(topic)];
}

}  // namespace

// The lines that go somewhere, after a change of the routing (under the lock).
void refreshWanted() {
    // The file, the queue and the kept lines take every level and topic, so one of them in use
    // sets all twelve bits. Otherwise, with the level at Warning and Story shown, the mask has bit
    // 1 for Story info lines and bits 4 to 11 for warnings and errors.
    const bool everyLine = holding || logFile || keepCount > 0;
    unsigned mask = 0;
    for (LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        for (unsigned t = 0; t < Log::kTopics; ++t) {
            const LogTopic topic = static_cast<LogTopic>(t);
            if (everyLine || onTerminal(level, topic)) mask |= Log::bitOf(level, topic);
        }
    Log::wanted_.store(mask, std::memory_order_relaxed);
}

namespace {
// The caller holds logMutex, as this does not lock.
void emit(LogLevel level, std::string_view message, LogTopic topic) {
    if (keepCount > 0) {
        if (kept.size() >= keepCount) kept.erase(kept.begin());
        kept.emplace_back(message);
    }
    const char* prefix = prefixOf(level);
    if (logFile) {
        // A string_view need not end in a zero byte, so its length goes along.
        std::fprintf(logFile, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
        std::fflush(logFile);
    }
    if (!onTerminal(level, topic)) return;
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}
}  // namespace

void Log::write(LogLevel level, std::string_view message, LogTopic topic) {
    if (!wanted(level, topic)) return;
    std::lock_guard lock(logMutex);
    if (holding) {
        held.push_back({level, topic, std::string(message)});
        return;
    }
    emit(level, message, topic);
}

void Log::setMinimumLevel(LogLevel level) {
    std::lock_guard lock(logMutex);
    minimumLevel = level;
    refreshWanted();
}

void Log::showTopic(LogTopic topic, bool shown) {
    std::lock_guard lock(logMutex);
    topicShown[static_cast<size_t>(topic)] = shown;
    refreshWanted();
}

bool Log::setFile(const std::string& path) {
    std::lock_guard lock(logMutex);
    if (logFile) std::fclose(logFile);
    // A failed open leaves logFile null, so the mask and the result both treat the file as absent.
    logFile = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    refreshWanted();
    return path.empty() || logFile;
}

void Log::hold() {
    std::lock_guard lock(logMutex);
    holding = true;
    refreshWanted();
}

void Log::release() {
    std::lock_guard lock(logMutex);
    holding = false;
    for (const HeldLine& line : held) emit(line.level, line.message, line.topic);
    held.clear();
    refreshWanted();
}

void Log::resetRouting() {
    // Both calls take logMutex themselves and std::mutex is not recursive, so they must come
    // before the lock below. Releasing first also lets held lines reach the current file before it
    // closes.
    release();
    setFile("");
    std::lock_guard lock(logMutex);
    minimumLevel = LogLevel::Info;
    topicShown = {};
    refreshWanted();
}

void Log::keepLines(size_t count) {
    std::lock_guard lock(logMutex);
    keepCount = count;
    if (count == 0) kept.clear();
    refreshWanted();
}

const std::vector<std::string>& Log::keptLines() { return kept; }
void Log::clearKept() {
    std::lock_guard lock(logMutex);
    kept.clear();
}

}  // namespace eng
