/*
 * Reads the source file into memory, picks a free stamped name in the pictures folder and writes
 * the bytes there. The folder override and the path of the last copy are static state shared by
 * all callers. Each failure is logged and returned as false, and the last path changes only after
 * a successful write.
 */
#include "engine/services/ShareSheet.h"

#include <sys/stat.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace eng {

namespace {

std::string picturesOverride;
std::string lastCopy;

std::string envText(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Stops at one character, so "/" stays the root folder and does not turn into an empty path.
std::string withoutTrailingSlashes(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// lstat does not follow links, so a dangling symbolic link also counts as a taken name.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

std::string ShareSheet::picturesFolder() {
    if (!picturesOverride.empty()) return picturesOverride;
    if (std::string x = envText("XDG_PICTURES_DIR"); !x.empty() && x.front() == '/') return withoutTrailingSlashes(x);
    std::string home = envText("HOME");
    if (home.empty()) return Device::dataPath() + "/pictures";
    return withoutTrailingSlashes(home) + "/Pictures/duskrover";
}

void ShareSheet::setPicturesFolderOverride(const std::string& folder) {
    picturesOverride = withoutTrailingSlashes(folder);
}

const std::string& ShareSheet::lastSharedCopy() { return lastCopy; }

bool ShareSheet::shareFile(const std::string& path, const std::string& subject, const std::string& text) {
    std::string error;
    bool missing = false;
    auto bytes = Device::readFile(path, &error, &missing);
    if (!bytes) {
        Log::warning(missing ? "share: nothing shared, the file " + path + " does not exist"
                             : "share: nothing shared, " + error);
        return false;
    }

    // "<folder>/<stem>-<stamp><ext>"
    size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // The last dot splits the name: "a.tar.gz" gives "a.tar" and ".gz". A leading dot belongs to
    // the stem, so ".png" has no extension.
    size_t dot = base.find_last_of('.');
    std::string stem = dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
    std::string ext = dot == std::string::npos || dot == 0 ? std::string() : base.substr(dot);
    const std::string folder = picturesFolder();
    const std::string prefix = folder + "/" + stem + "-" + Device::formatStamp(Device::now());
    std::string target = prefix + ext;
    // Tries the plain name, then "-2" up to "-999". The check after the loop tells a free last
    // candidate from having run out.
    for (int n = 2; exists(target) && n < 1000; ++n) target = prefix + "-" + std::to_string(n) + ext;
    if (exists(target)) {
        Log::error("share: nothing shared, no free file name in " + folder);
        return false;
    }

    if (!Device::writeFileAtomic(target, *bytes, {}, &error)) {
        Log::error("share: the file could not be copied to " + folder + " (" + error + ")");
        return false;
    }
    lastCopy = target;
    Log::info("share: \"" + subject + "\" / \"" + text + "\" -> " + target);
    return true;
}

}  // namespace eng
