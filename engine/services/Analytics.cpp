#include "engine/services/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace eng {

namespace {

std::string key;
std::string folderOverride;
std::string fileName = "analytics.jsonl";
AnalyticsRecent recent;
size_t keepCount = 100;
bool failureLogged = false;  // one log line per run of failed appends
std::string logFilePath;
std::function<double()> clock;

// The event's time written into `out` in place (its room is kept from one event to the next).
void clockTimestamp(std::string& out) {
    char buf[48];
    const int n = std::snprintf(buf, sizeof buf, "%.3f", clock());
    out.assign(buf, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
}

void utcTimestamp(std::string& out) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const long long millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[96];
    const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", tm.tm_year + 1900, tm.tm_mon + 1,
                                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis < 0 ? 0 : millis);
    out.assign(buf, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
}

// A slot's room, made once: a time stamp, a report's name and the parameters of the longest
// report the game makes (a hit on the hero: six).
constexpr size_t kTextRoom = 32;
constexpr size_t kParamRoom = 8;

// Appends one line with a single write() on an O_APPEND descriptor.
bool appendLine(const std::string& path, const std::string& line, std::string& error) {
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !Device::createFolders(path.substr(0, slash), &error)) return false;
    Device::ignoreFileSizeSignal();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "open " + path + ": " + std::strerror(errno);
        return false;
    }
    const char* p = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "write " + path + ": " + std::strerror(n < 0 ? errno : EIO);
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::close(fd) != 0) {
        error = "close " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

void Analytics::setKey(const std::string& k) { key = k; }
void Analytics::setLogFile(const std::string& path) { logFilePath = path; }
const std::string& Analytics::logFile() { return logFilePath; }
void Analytics::setClock(std::function<double()> seconds) { clock = std::move(seconds); }
bool Analytics::enabled() { return !key.empty(); }
void Analytics::setFolder(const std::string& folder) { folderOverride = folder; }

void Analytics::setFileName(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) {
        Log::error("analytics: bad file name \"" + name + "\"; keeping " + fileName);
        return;
    }
    fileName = name;
}

std::string Analytics::filePath() {
    return (folderOverride.empty() ? Device::dataPath() : folderOverride) + "/" + fileName;
}

AnalyticsEvent& AnalyticsRecent::push(size_t keep) {
    if (slots_.empty()) {
        slots_.resize(keep);
        for (AnalyticsEvent& e : slots_) {
            e.time.reserve(kTextRoom);
            e.name.reserve(kTextRoom);
            e.params.reserve(kParamRoom);
            e.spare.resize(kParamRoom);
            for (auto& [key, value] : e.spare) {
                key.reserve(kTextRoom);
                value.reserve(kTextRoom);
            }
        }
    }
    if (count_ == slots_.size()) {
        // A kept count raised since the slots were made: the ring is laid out oldest first and
        // grows by a slot.
        if (slots_.size() < keep) {
            std::rotate(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(first_), slots_.end());
            first_ = 0;
            slots_.emplace_back();
        }
    }
    size_t slot = 0;
    if (count_ < slots_.size()) {
        slot = (first_ + count_) % slots_.size();
        ++count_;
    } else {
        slot = first_;
        first_ = (first_ + 1) % slots_.size();
    }
    trim(keep);
    return slots_[slot];
}

void AnalyticsRecent::trim(size_t keep) {
    while (count_ > keep) {
        first_ = (first_ + 1) % slots_.size();
        --count_;
    }
}

void AnalyticsRecent::release() {
    slots_.clear();
    slots_.shrink_to_fit();
    first_ = count_ = 0;
}

bool Analytics::logEvent(std::string_view name, const AnalyticsParams& params) {
    // Kept, the event is written straight into its slot; not kept, into a slot of its own.
    AnalyticsEvent unkept;
    AnalyticsEvent& event = keepCount > 0 ? recent.push(keepCount) : unkept;
    event.written = false;
    if (clock) clockTimestamp(event.time);
    else utcTimestamp(event.time);
    event.name.assign(name);
    // Element by element, so each kept parameter text keeps its room; pairs beyond this event's
    // count are parked in the slot's spares (moved, with their room) rather than destroyed.
    while (event.params.size() > params.size()) {
        event.spare.push_back(std::move(event.params.back()));
        event.params.pop_back();
    }
    while (event.params.size() < params.size()) {
        if (event.spare.empty()) {
            event.params.emplace_back();
            continue;
        }
        event.params.push_back(std::move(event.spare.back()));
        event.spare.pop_back();
    }
    for (size_t i = 0; i < params.size(); ++i) {
        event.params[i].first.assign(params[i].first);
        event.params[i].second.assign(params[i].second);
    }

    if (enabled() || !logFilePath.empty()) {
        nlohmann::ordered_json j;
        j["time"] = event.time;
        j["event"] = event.name;
        nlohmann::ordered_json p = nlohmann::ordered_json::object();
        for (const auto& [k, v] : params) p[k] = v;
        j["params"] = std::move(p);
        std::string line = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
        bool ok = true;
        std::string error;
        if (enabled()) ok = appendLine(filePath(), line, error);
        if (!logFilePath.empty() && !appendLine(logFilePath, line, error)) ok = false;
        event.written = ok;
        if (!ok && !failureLogged) {
            Log::error("analytics: event not written (" + error + "); further failures are not logged");
            failureLogged = true;
        } else if (ok) {
            failureLogged = false;
        }
    }

    return event.written;
}

const AnalyticsRecent& Analytics::recentEvents() { return recent; }

void Analytics::setKeepCount(size_t count) {
    keepCount = count;
    recent.trim(keepCount);
}

void Analytics::clearRecent() { recent.clear(); }

void Analytics::reset() {
    key.clear();
    folderOverride.clear();
    fileName = "analytics.jsonl";
    recent.release();
    keepCount = 100;
    failureLogged = false;
    logFilePath.clear();
    clock = nullptr;
}

}  // namespace eng
