#pragma once
// Analytics: a local stand-in for an analytics SDK.
//
// logEvent(name, params) appends one JSON line per event to "<data folder>/analytics.jsonl":
//   {"time":"2025-03-07T14:25:01.123Z","event":"hero_dead","params":{"story_event":"ev1","roadtrip":"0"}}
// "time" is UTC (ISO 8601, milliseconds); "params" keeps the caller's order (a repeated name keeps its
// last value). Texts that are not valid UTF-8 are written with U+FFFD in place of the bad bytes.
//
// The service is off - nothing is written - while its key setting is empty (the default). The key is
// never written to the file or the log. Every event is also kept in memory (the last N, on or off),
// so that tests and a debug overlay can read what was reported.
//
// A local log file (setLogFile, the --analytics-log option) receives every event as the same JSON
// line, key or no key: it stays on this machine. With a clock set (setClock), "time" is that clock's
// seconds ("12.350"), so that a headless run writes the same lines for the same seed.
//
// Static, main-loop service (no locking).
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Function.h"

namespace eng {

using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

struct AnalyticsEvent {
    std::string time;  // as written to the file
    std::string name;
    AnalyticsParams params;
    bool written = false;  // appended to the file (false while off, or when the append failed)
    // Parameter pairs of a kept slot not in use by its current event, with their text room: an
    // event with fewer parameters parks the rest here and one with more takes them back, so the
    // slot's texts keep their room whatever mix of events passes through it.
    AnalyticsParams spare;
};

// The kept events, oldest first. The slots are made once, when the first event is kept, each with
// room for its time, name and a usual report's parameters; once full, the oldest slot takes the
// new event, so the reports made during a ride build nothing on the heap once their texts have fit.
class AnalyticsRecent {
public:
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const AnalyticsEvent& operator[](size_t i) const { return slots_[(first_ + i) % slots_.size()]; }
    const AnalyticsEvent& front() const { return (*this)[0]; }
    const AnalyticsEvent& back() const { return (*this)[count_ - 1]; }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = AnalyticsEvent;
        using difference_type = std::ptrdiff_t;
        using pointer = const AnalyticsEvent*;
        using reference = const AnalyticsEvent&;
        const_iterator() = default;
        const_iterator(const AnalyticsRecent* r, size_t i) : r_(r), i_(i) {}
        reference operator*() const { return (*r_)[i_]; }
        pointer operator->() const { return &(*r_)[i_]; }
        const_iterator& operator++() { ++i_; return *this; }
        const_iterator operator++(int) { const_iterator t = *this; ++i_; return t; }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const AnalyticsRecent* r_ = nullptr;
        size_t i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

private:
    friend class Analytics;
    // The slot the next event is written into: a free one, else the oldest; at most keep stay.
    AnalyticsEvent& push(size_t keep);
    // Drops the oldest events past keep.
    void trim(size_t keep);
    // Forgets every event (the slots and their room stay).
    void clear() { first_ = count_ = 0; }
    // Forgets every event and frees the slots.
    void release();

    std::vector<AnalyticsEvent> slots_;
    size_t first_ = 0;  // the oldest event's slot
    size_t count_ = 0;
};

class Analytics {
public:
    // The analytics key (an SDK's API key). Empty: off.
    static void setKey(const std::string& key);
    static bool enabled();
    // Folder of the file; empty (default): Device::dataPath().
    static void setFolder(const std::string& folder);
    static void setFileName(const std::string& name);  // default "analytics.jsonl"
    static std::string filePath();

    // Every event also goes to this file, key or no key; empty (default): none.
    static void setLogFile(const std::string& path);
    static const std::string& logFile();
    // The source of "time" in seconds; empty (default): the UTC wall clock.
    static void setClock(std::function<double()> seconds);

    // The stand-in platform's versions, written to the log at start-up.
    static int agentVersion() { return 1; }
    static std::string_view releaseVersion() { return "local recorder 1.0"; }

    // Records one event; true when it was appended to the file (the data folder's, or the log
    // file when only that one is on).
    static bool logEvent(std::string_view name, const AnalyticsParams& params = {});

    // The last events, oldest first.
    static const AnalyticsRecent& recentEvents();
    static void setKeepCount(size_t count);  // default 100
    static void clearRecent();
    // Back to the defaults (off, default folder and file name, nothing kept). For tests.
    static void reset();
};

}  // namespace eng
