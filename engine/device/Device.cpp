/*
 * Turns the environment, the clock and some file-level variables into answers about language,
 * date, data folder, web links and display settings. The overrides, the remembered folder, the
 * recorded commands and the display settings are shared by all callers without a lock. A link
 * passes the check in isOpenableUrl, the recording switch and the display test, in that order,
 * before a process is forked. The single-field display setters edit a copy and hand it to
 * setDisplaySettings, which corrects the values and raises the revision only for a real change.
 */
#include "engine/device/Device.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <pwd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"

namespace eng {

namespace {

// ---- Language -------------------------------------------------------------------------------------

struct LanguageName {
    const char* code;  // ISO 639-1 (or 639-2 where no two-letter code is common)
    const char* name;
};

// The common languages by code. Names are the English names the localisation tables use in
// their "systemLanguage" row (compared trimmed and lower-cased).
constexpr LanguageName kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"bs", "Bosnian"},    {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
    {"de", "German"},     {"el", "Greek"},      {"en", "English"},    {"es", "Spanish"},
    {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},
    {"fo", "Faroese"},    {"fr", "French"},     {"ga", "Irish"},      {"gl", "Galician"},
    {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},
    {"hu", "Hungarian"},  {"hy", "Armenian"},   {"id", "Indonesian"}, {"in", "Indonesian"},
    {"is", "Icelandic"},  {"it", "Italian"},    {"ja", "Japanese"},   {"ka", "Georgian"},
    {"kk", "Kazakh"},     {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"mk", "Macedonian"}, {"ms", "Malay"},      {"nb", "Norwegian"},  {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"nl", "Dutch"},      {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"sq", "Albanian"},   {"sr", "Serbian"},    {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"uz", "Uzbek"},      {"vi", "Vietnamese"},
    {"zh", "Chinese"},    {"fil", "Filipino"},  {"tl", "Filipino"},
};

// ---- Time -----------------------------------------------------------------------------------------

std::optional<DateTime> nowOverride;

// ---- Data path ------------------------------------------------------------------------------------

std::string dataPathOverride;
std::string lastCreatedDataPath;  // the folder already created (or found), so it is made once
std::string lastFailedDataPath;   // the folder that could not be made, so that it is said once

std::string envText(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The size test keeps the root folder: "//" becomes "/", not an empty text, and an empty text is
// left alone.
void trimSlashesInPlace(std::string& s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
}

std::string trimTrailingSlashes(std::string s) {
    trimSlashesInPlace(s);
    return s;
}

// ---- URLs -----------------------------------------------------------------------------------------

bool urlRecordingOn = false;
std::vector<std::vector<std::string>> recordedCommands;

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// A printable form of a refused link for the log: control characters escaped, length capped.
std::string printable(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 200)) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    if (s.size() > 200) out += "...";
    return out;
}

bool haveDisplay() { return !envText("DISPLAY").empty() || !envText("WAYLAND_DISPLAY").empty(); }

// Launches argv detached (double fork, so no zombie is left) without a shell.
bool launchDetached(const std::vector<std::string>& args) {
    // The pointers lead into the strings of `args`, which must stay unchanged until execvp.
    // Building the array before the fork leaves the children nothing to allocate.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t child = fork();
    if (child < 0) {
        Log::error(std::string("openUrl: fork failed: ") + std::strerror(errno));
        return false;
    }
    if (child == 0) {
        // First child: start the grandchild and leave at once, so init adopts it.
        pid_t grandchild = fork();
        if (grandchild == 0) {
            // execvp returns only on failure. _exit then ends the copy without running the game's
            // exit handlers or flushing its copied stdio buffers.
            execvp(argv[0], argv.data());
            _exit(127);
        }
        // The exit code tells the parent whether the second fork worked; whether execvp found the
        // program is not reported back.
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::error("openUrl: could not start the browser");
        return false;
    }
    return true;
}

// ---- Display settings -----------------------------------------------------------------------------

DisplaySettings display;
std::uint64_t displayRevision = 0;

}  // namespace

// ---- Language -------------------------------------------------------------------------------------

std::string Device::languageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; also language-territory (BCP 47 style).
    size_t end = locale.find_first_of("_-.@");
    // Without a separator `end` is npos and the whole text is the code. "zh_CN.UTF-8" is cut at
    // index 2 to "zh" and gives Chinese; "fra" gives English, as codes are compared whole and no
    // entry matches.
    std::string code(locale.substr(0, end));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const LanguageName& l : kLanguages)
        if (code == l.code) return l.name;
    return "English";  // C, POSIX, empty and unknown languages
}

std::string Device::systemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first variable with text settles the answer, even when its language is unknown:
        // LC_ALL=C with LANG=de_DE.UTF-8 gives English, not German.
        std::string v = envText(name);
        if (!v.empty()) return languageFromLocale(v);
    }
    return "English";
}

// ---- Date and time --------------------------------------------------------------------------------

DateTime Device::now() {
    if (nowOverride) return *nowOverride;
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    DateTime d;
    if (!localtime_r(&t, &tm)) return d;
    // tm counts years from 1900 and months from 0: 125 and 2 become 2025 and 3.
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.dayOfWeek = tm.tm_wday;
    return d;
}

void Device::setNowOverride(std::optional<DateTime> fixed) { nowOverride = fixed; }

std::string Device::formatDate(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", t.day, t.month, t.year);
    return buf;
}

std::string Device::formatStamp(const DateTime& t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

// ---- Data path ------------------------------------------------------------------------------------

std::string Device::dataPath() {
    std::string path;
    dataPath(path);
    return path;
}

void Device::dataPath(std::string& path) {
    // Built in place from the sources, so that a kept text takes no new room on a later call.
    const char* d = std::getenv("DUSKROVER_DATA_DIR");
    const char* x = std::getenv("XDG_DATA_HOME");
    // The order of the branches is the order of precedence. The override and DUSKROVER_DATA_DIR
    // name the folder itself and may be relative; XDG_DATA_HOME and the home folder are bases that
    // get a subfolder appended.
    if (!dataPathOverride.empty()) {
        path.assign(dataPathOverride);
    } else if (d && *d) {
        path.assign(d);
    } else if (x && x[0] == '/') {
        path.assign(x);  // a relative XDG base directory is not valid
        trimSlashesInPlace(path);
        path.append("/duskrover");
    } else {
        // An unset or empty HOME falls back to the user's password entry; that may be absent too,
        // which leaves `home` null or empty for the last branch.
        const char* home = std::getenv("HOME");
        if (!home || !*home)
            if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
        if (home && *home) {
            path.assign(home);
            trimSlashesInPlace(path);
            path.append("/.local/share/duskrover");
        } else {
            path.assign("duskrover-data");  // no home at all: the working folder
        }
    }
    trimSlashesInPlace(path);
    // After a success, calls with the same path skip createFolders, even if the folder has been
    // removed since; writeFileAtomic creates the parent folder itself. A changed path, as after a
    // new override, is tried at once.
    if (path != lastCreatedDataPath) {
        std::string error;
        if (createFolders(path, &error)) {
            lastCreatedDataPath = path;
            lastFailedDataPath.clear();
        } else if (path != lastFailedDataPath) {
            // Said once; every later call (each write asks for the path) tries again quietly.
            lastFailedDataPath = path;
            Log::error("data folder " + path + " could not be created: " + error);
        }
    }
}

void Device::setDataPathOverride(const std::string& folder) { dataPathOverride = trimTrailingSlashes(folder); }

// ---- Web links ------------------------------------------------------------------------------------

bool Device::isOpenableUrl(std::string_view url) {
    size_t schemeLength = 0;
    if (startsWithNoCase(url, "https://")) schemeLength = 8;
    else if (startsWithNoCase(url, "http://")) schemeLength = 7;
    else return false;
    if (url.size() == schemeLength) return false;  // nothing after the scheme
    char first = url[schemeLength];
    if (first == '/' || first == '?' || first == '#') return false;  // no host part
    for (char c : url) {
        // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative, and they
        // would be refused as control characters.
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return false;  // control characters (incl. NUL, newlines)
    }
    return url.size() <= 8192;
}

bool Device::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        // The refused text may hold line breaks, so it is logged through printable; accepted links
        // have passed the control character check and are logged as they are.
        Log::warning("openUrl refused (only http:// and https:// links open): " + printable(url));
        return false;
    }
    std::vector<std::string> argv = {"xdg-open", url};
    // Recording is tested before the display, so that tests on a machine without one still get
    // their commands.
    if (urlRecordingOn) {
        recordedCommands.push_back(std::move(argv));
        Log::info("openUrl (recorded, not launched): " + url);
        return true;
    }
    if (!haveDisplay()) {
        Log::info("openUrl: no display, not launched: " + url);
        return true;
    }
    Log::info("openUrl: " + url);
    return launchDetached(argv);
}

void Device::setUrlRecording(bool record) { urlRecordingOn = record; }
bool Device::urlRecording() { return urlRecordingOn; }
// This is the live list: it grows with each recorded link and keeps its entries when recording is
// switched off, until cleared.
const std::vector<std::vector<std::string>>& Device::recordedUrlCommands() { return recordedCommands; }
void Device::clearRecordedUrlCommands() { recordedCommands.clear(); }

// ---- Display settings -----------------------------------------------------------------------------

const DisplaySettings& Device::displaySettings() { return display; }

void Device::setDisplaySettings(const DisplaySettings& settings) {
    DisplaySettings s = settings;
    // Levels out of range move to the nearest end: 7 becomes 5 and -1 becomes 0.
    s.qualityLevel = std::clamp(s.qualityLevel, 0, 5);
    // Width and height fall back as a pair: 1920 by 0 keeps the present size rather than mixing a
    // new width with an old height.
    if (s.width <= 0 || s.height <= 0) {
        s.width = display.width;
        s.height = display.height;
    }
    // A NaN let through would also make the comparison below fail on each call, since NaN differs
    // from itself, and the revision would rise without a change.
    if (!(s.shadowDistance >= 0.0f)) s.shadowDistance = 0.0f;  // also NaN
    if (s.shadowResolution < 1) s.shadowResolution = display.shadowResolution;
    // Compared after correction: asking for level 9 while level 5 is set changes nothing and
    // leaves the revision alone.
    if (s == display) return;
    display = s;
    ++displayRevision;
}

void Device::setQualityLevel(int level) {
    DisplaySettings s = display;
    s.qualityLevel = level;
    setDisplaySettings(s);
}

void Device::setResolution(int width, int height, bool fullscreen) {
    // Needed although setDisplaySettings checks the size too: that one would keep the old size but
    // still take the new fullscreen flag.
    if (width <= 0 || height <= 0) return;
    DisplaySettings s = display;
    s.width = width;
    s.height = height;
    s.fullscreen = fullscreen;
    setDisplaySettings(s);
}

void Device::setTargetFrameRate(int framesPerSecond) {
    DisplaySettings s = display;
    s.targetFrameRate = framesPerSecond;
    setDisplaySettings(s);
}

void Device::setShadows(bool enabled) {
    DisplaySettings s = display;
    // Distance and resolution are kept, so switching shadows back on restores them.
    s.shadows = enabled;
    setDisplaySettings(s);
}

void Device::setShadowDistance(float metres) {
    DisplaySettings s = display;
    s.shadowDistance = metres;
    setDisplaySettings(s);
}

// A reader keeps the last value it saw and compares for inequality; several changes between two
// reads show as one difference.
std::uint64_t Device::displaySettingsRevision() { return displayRevision; }

}  // namespace eng
