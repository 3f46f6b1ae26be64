#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

namespace eng {

namespace {
LogLevel minimumLevel = LogLevel::Info;
std::FILE* logFile = nullptr;
size_t keepCount = 0;
std::vector<std::string> kept;
}  // namespace

void Log::write(LogLevel level, std::string_view message) {
    if (keepCount > 0) {
        if (kept.size() >= keepCount) kept.erase(kept.begin());
        kept.emplace_back(message);
    }
    const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    if (logFile) {
        std::fprintf(logFile, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
        std::fflush(logFile);
    }
    if (level < minimumLevel) return;
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

void Log::setMinimumLevel(LogLevel level) { minimumLevel = level; }

void Log::setFile(const std::string& path) {
    if (logFile) std::fclose(logFile);
    logFile = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::keepLines(size_t count) {
    keepCount = count;
    if (count == 0) kept.clear();
}

const std::vector<std::string>& Log::keptLines() { return kept; }
void Log::clearKept() { kept.clear(); }

}  // namespace eng
