#pragma once
// Device services: what the game asks of the machine it runs on.
//
//  - system language (an English language name derived from the locale),
//  - local date and time,
//  - the persistent data folder, safe (atomic) file writing and whole-file reading,
//  - PNG encoding of RGBA8 pixels and PNG decoding,
//  - opening a web link in the browser (http/https only, never through a shell),
//  - the application version,
//  - display settings (quality level, resolution, frame rate, shadows) as plain state the renderer reads.
//
// All functions are static and meant for the main loop (no locking).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Function.h"

namespace eng {

// The application version: the one place it is written down.
inline constexpr std::string_view kAppVersion = "0.1.0";

// A local calendar date and time.
struct DateTime {
    int year = 1970;
    int month = 1;      // 1..12
    int day = 1;        // 1..31
    int hour = 0;       // 0..23
    int minute = 0;     // 0..59
    int second = 0;     // 0..60 (a leap second may show as 60)
    int dayOfWeek = 4;  // 0 = Sunday .. 6 = Saturday (1970-01-01 was a Thursday)
};

// One step of an atomic write, named for failure reports and for the test hook.
enum class WriteStep { CreateFolder, Open, Write, Sync, Close, Rename, SyncFolder };
const char* writeStepName(WriteStep step);

struct AtomicWriteOptions {
    // fsync the temporary file before the rename and the folder after it. Off only for benchmarks.
    bool sync = true;
    // Test hook: called before each step; returning true makes that step fail as if the system had
    // refused it (the error text says "simulated"). Empty: no faults.
    std::function<bool(WriteStep)> fail;
    // Test hook: on a failure, leave the temporary file behind (as a crash between the write and the
    // rename would) instead of removing it.
    bool keepTempOnFailure = false;
};

// Display settings as plain state: the settings screen writes them, the renderer reads them.
struct DisplaySettings {
    int qualityLevel = 2;          // 0 (lowest) .. 5 (highest)
    int width = 1280;              // requested resolution in pixels
    int height = 720;
    bool fullscreen = false;
    int targetFrameRate = 60;      // frames per second; 0 or less: as fast as the display allows
    bool vSync = true;
    bool shadows = true;           // shadows drawn at all
    float shadowDistance = 30.0f;  // metres from the camera up to which shadows are drawn
    int shadowResolution = 2048;   // shadow map size in texels
    bool operator==(const DisplaySettings&) const = default;
};

class Device {
public:
    // ---- Language ------------------------------------------------------------------------------
    // The system language as an English name ("English", "Russian", "German", ...), from the first
    // non-empty of LC_ALL, LC_MESSAGES, LANG. C, POSIX, empty or unknown give "English".
    static std::string systemLanguage();
    // The same mapping for one locale text: "ru_RU.UTF-8" -> "Russian", "de" -> "German",
    // "pt-BR" -> "Portuguese", "sr_RS@latin" -> "Serbian", "C" -> "English".
    static std::string languageFromLocale(std::string_view locale);

    // ---- Date and time -------------------------------------------------------------------------
    // Local date and time now (or the test override when one is set).
    static DateTime now();
    // Test hook: a fixed "now"; std::nullopt returns to the real clock.
    static void setNowOverride(std::optional<DateTime> fixed);
    // "dd/MM/yyyy", e.g. "07/03/2025".
    static std::string formatDate(const DateTime& t);
    // "yyyyMMdd-HHmmss", e.g. "20250307-142501" (file-name stamps).
    static std::string formatStamp(const DateTime& t);

    // ---- Persistent data folder ----------------------------------------------------------------
    // The folder for saves, analytics and photos, created on first use (mode 0700):
    // the override when set, else $DUSKROVER_DATA_DIR, else $XDG_DATA_HOME/duskrover (when
    // absolute), else ~/.local/share/duskrover. Never ends with a slash.
    static std::string dataPath();
    // The same, written into `out` (whose room is kept: a caller that asks on every write keeps
    // one text for it).
    static void dataPath(std::string& out);
    // Test hook: an explicit folder; empty returns to the environment.
    static void setDataPathOverride(const std::string& folder);

    // ---- Files ---------------------------------------------------------------------------------
    // Writes `bytes` to `path` so that the file is either the old one or the new one, never a mix:
    // a temporary file "<path>.tmp" in the same folder, checked writes, fsync, rename over the
    // target, fsync of the folder. Creates the folder when missing. On failure the target is
    // untouched, the temporary file removed (unless the hook says otherwise) and `error` (when
    // given) says which step failed and why. A failed fsync of the folder after the rename only
    // logs a warning: the new file is in place.
    static bool writeFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                                const AtomicWriteOptions& options = {}, std::string* error = nullptr);
    static bool writeFileAtomic(const std::string& path, std::string_view text,
                                const AtomicWriteOptions& options = {}, std::string* error = nullptr);
    // Reads a whole file. std::nullopt when it cannot be read or is larger than `maxBytes`;
    // `missing` (when given) tells whether the reason is that the file does not exist.
    static std::optional<std::vector<std::uint8_t>> readFile(const std::string& path, std::string* error = nullptr,
                                                             bool* missing = nullptr,
                                                             std::size_t maxBytes = std::size_t(1) << 30);
    // Creates a folder and its parents (mode 0700 for new ones). True when it exists afterwards.
    static bool createFolders(const std::string& folder, std::string* error = nullptr);
    // fsyncs a folder so that a rename in it is durable.
    static bool syncFolder(const std::string& folder, std::string* error = nullptr);
    // One copy of the game writes to a folder at a time. The first call for a folder takes an
    // exclusive lock on "<folder>/duskrover.lock" (flock; the system drops it when the process
    // ends, also when killed) and keeps it for the rest of the run; later calls answer from it.
    // A folder held by another copy is logged as a warning the first time it is met in a run.
    enum class FolderLock {
        Held,         // this process holds the lock: writing is safe
        HeldByOther,  // another process (another copy of the game) holds it: do not write
        Unavailable,  // no lock could be made (no folder, no permission): nothing to go by
    };
    static FolderLock lockFolder(const std::string& folder, std::string* error = nullptr);
    // Writes that pass the file-size limit fail with EFBIG (a failed write like any other)
    // instead of the system ending the process with SIGXFSZ. Idempotent; file writers call it.
    static void ignoreFileSizeSignal();

    // ---- PNG -----------------------------------------------------------------------------------
    // Encodes RGBA8 pixels (rows top to bottom, 4 bytes per pixel, tightly packed) as PNG.
    // `flipVertically` takes rows bottom to top (OpenGL read-back order). Empty on bad arguments.
    static std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint8_t> rgba,
                                               bool flipVertically = false);
    // Encodes and writes atomically (replacing the file). False on bad arguments or a failed write.
    static bool writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba,
                         bool flipVertically = false);
    // The largest width or height a PNG may have: the renderer's texture limit.
    static constexpr int MaxPngSide = 4096;
    // Decodes a PNG as RGBA8 pixels (rows top to bottom) whatever its colour type, bit depth,
    // palette, transparency or interlacing. Chunk lengths are checked against the bytes before
    // decoding, so a header never makes the decoder allocate more than the file could hold.
    // False with a reason on a damaged file or one wider or taller than `maxSide`.
    static bool decodePng(std::span<const std::uint8_t> png, int& width, int& height, std::vector<std::uint8_t>& rgba,
                          std::string* error = nullptr, int maxSide = MaxPngSide);
    // Reads and decodes a PNG file. False with a reason when the file is missing or not a
    // usable PNG.
    static bool readPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
                        std::string* error = nullptr, int maxSide = MaxPngSide);

    // ---- Web links -----------------------------------------------------------------------------
    // Opens an http:// or https:// link in the browser with `xdg-open`, the link passed as one
    // argument (fork + execvp, no shell). Anything else (other schemes, control characters, an
    // empty host part) is refused with a log line. In recording mode, and when there is no display,
    // nothing is launched. True when the link was accepted (launched or recorded).
    static bool openUrl(const std::string& url);
    // True for the links openUrl accepts.
    static bool isOpenableUrl(std::string_view url);
    // Tests and headless runs: record the command line instead of launching it.
    static void setUrlRecording(bool record);
    static bool urlRecording();
    // The recorded command lines, one argv each (e.g. {"xdg-open", "https://example.org"}).
    static const std::vector<std::vector<std::string>>& recordedUrlCommands();
    static void clearRecordedUrlCommands();

    // ---- Version -------------------------------------------------------------------------------
    static std::string_view appVersion() { return kAppVersion; }

    // ---- Display settings ----------------------------------------------------------------------
    static const DisplaySettings& displaySettings();
    static void setDisplaySettings(const DisplaySettings& settings);
    static void setQualityLevel(int level);  // clamped to 0..5
    static void setResolution(int width, int height, bool fullscreen);  // ignored unless both > 0
    static void setTargetFrameRate(int framesPerSecond);
    static void setShadows(bool enabled);
    static void setShadowDistance(float metres);  // negative -> 0
    // Counts every change, so that the renderer can notice one cheaply.
    static std::uint64_t displaySettingsRevision();
};

}  // namespace eng
