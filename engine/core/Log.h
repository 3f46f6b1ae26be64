#pragma once
// The engine's log: one line per message on stderr (the terminal) and, while one is set, in a log
// file. The file gets every line; the terminal gets the lines at or above its level, and the info
// lines of the topics shown there (a developer switch such as --log-story shows its own lines in
// a terminal that otherwise keeps to warnings and errors).
//
// A line that takes work to build (text joined, numbers formatted) asks wanted() first, so that in a
// run where nothing reads it, such as a benchmark keeping to errors, it costs one load and no
// allocation:
//
//   if (eng::Log::wanted(eng::LogLevel::Info, eng::LogTopic::Story)) eng::Log::info(eng::LogTopic::Story, "x " + name);
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// What an info line is about: General for everything without a switch of its own.
enum class LogTopic { General, Story, Combat, Sound };

class Log {
public:
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void info(LogTopic topic, std::string_view message) { write(LogLevel::Info, message, topic); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }
    static void write(LogLevel level, std::string_view message, LogTopic topic = LogTopic::General);

    // Whether a line of this level and topic goes anywhere: the terminal, the file, the lines held
    // at the start of a run or those kept for tests. A line that is not wanted is dropped by
    // write() unseen, so a caller may skip building it.
    static bool wanted(LogLevel level, LogTopic topic = LogTopic::General) {
        return (wanted_.load(std::memory_order_relaxed) & bitOf(level, topic)) != 0;
    }
    static bool infoWanted(LogTopic topic = LogTopic::General) { return wanted(LogLevel::Info, topic); }

    // The terminal shows lines at or above this level (Info by default: everything).
    static void setMinimumLevel(LogLevel level);
    // The terminal shows this topic's info lines whatever its level; all topics start hidden.
    static void showTopic(LogTopic topic, bool shown);
    // Every line also goes to this file while set (appended); empty stops. False when the file
    // cannot be opened (no file is set then).
    static bool setFile(const std::string& path);
    // While held, lines wait in memory; release() sends them on (and those to come) as the
    // terminal and the file are set at that moment. For the start of a run, before it is known
    // where its lines belong.
    static void hold();
    static void release();
    // Back to the start: terminal level Info, no topic shown, no file, nothing held.
    static void resetRouting();

    // Keeps the last lines in memory for tests; 0 stops keeping.
    static void keepLines(size_t count);
    static const std::vector<std::string>& keptLines();
    static void clearKept();

private:
    static constexpr unsigned kTopics = 4;
    static constexpr unsigned bitOf(LogLevel level, LogTopic topic) {
        return 1u << (static_cast<unsigned>(level) * kTopics + static_cast<unsigned>(topic));
    }
    friend void refreshWanted();
    // One bit per level and topic, recomputed whenever the routing changes; all set at the start
    // (every line reaches a terminal at level Info).
    static inline std::atomic<unsigned> wanted_{~0u};
};

}  // namespace eng
