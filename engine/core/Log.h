#pragma once
// The engine's log: one line per message on stderr (and to a file when one is set).
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message);

    // Silences output below the given level (tests keep errors only).
    static void setMinimumLevel(LogLevel level);
    // Every line also goes to this file while set; empty stops.
    static void setFile(const std::string& path);
    // Keeps the last lines in memory for tests; 0 stops keeping.
    static void keepLines(size_t count);
    static const std::vector<std::string>& keptLines();
    static void clearKept();
};

}  // namespace eng
