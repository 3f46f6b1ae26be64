#pragma once
// A fresh, empty data folder for a run whose files nobody keeps: a headless run, a test process,
// a benchmark. Made under the system's temporary folder ($TMPDIR, else /tmp) as
// "duskrover-data-XXXXXX" (mode 0700), and removed with everything in it when the object goes.
// Pointing the data path at it is the owner's choice (Device::setDataPathOverride or
// $DUSKROVER_DATA_DIR), so that nothing written in the run reaches the player's own folder.
#include <string>

namespace eng {

class TemporaryDataFolder {
public:
    TemporaryDataFolder();
    ~TemporaryDataFolder();
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;

    // The folder; empty when none could be made (error() says why).
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

private:
    std::string path_;
    std::string error_;
};

}  // namespace eng
