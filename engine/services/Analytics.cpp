#include "engine/services/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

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
std::deque<AnalyticsEvent> recent;
size_t keepCount = 100;
bool failureLogged = false;  // one log line per run of failed appends
std::string logFilePath;
std::function<double()> clock;

std::string clockTimestamp() {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", clock());
    return buf;
}

std::string utcTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const long long millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis < 0 ? 0 : millis);
    return buf;
}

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

bool Analytics::logEvent(std::string_view name, const AnalyticsParams& params) {
    AnalyticsEvent event;
    // Once the kept list is full, the oldest event's storage takes the new one: its strings and
    // its list keep their room, so a steady stream of events stops allocating for them.
    if (keepCount > 0 && recent.size() >= keepCount) {
        event = std::move(recent.front());
        recent.pop_front();
        event.written = false;
    }
    event.time = clock ? clockTimestamp() : utcTimestamp();
    event.name.assign(name);
    event.params = params;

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

    if (keepCount > 0) {
        recent.push_back(std::move(event));
        while (recent.size() > keepCount) recent.pop_front();
        return recent.back().written;
    }
    return event.written;
}

const std::deque<AnalyticsEvent>& Analytics::recentEvents() { return recent; }

void Analytics::setKeepCount(size_t count) {
    keepCount = count;
    while (recent.size() > keepCount) recent.pop_front();
}

void Analytics::clearRecent() { recent.clear(); }

void Analytics::reset() {
    key.clear();
    folderOverride.clear();
    fileName = "analytics.jsonl";
    recent.clear();
    keepCount = 100;
    failureLogged = false;
    logFilePath.clear();
    clock = nullptr;
}

}  // namespace eng
