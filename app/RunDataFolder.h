#pragma once
// The data folder one run writes to (save, analytics lines, shared pictures, the folder lock),
// chosen before anything is written: --data-dir, else $DUSKROVER_DATA_DIR, else for a window the
// player's own folder ($XDG_DATA_HOME/duskrover or ~/.local/share/duskrover) and for a headless
// run a fresh temporary folder, removed at the end of the run, so that no scripted run changes a
// player's save. On any folder but the player's own, shared pictures go to its "pictures"
// folder as well, so that such a run writes nothing outside it.
#include <optional>
#include <string>

#include "engine/device/TemporaryDataFolder.h"

namespace app {

class RunDataFolder {
public:
    // `named`: the --data-dir folder (empty: none named).
    RunDataFolder(const std::string& named, bool windowed);
    // The data path and the pictures folder return to the environment; a temporary folder goes.
    ~RunDataFolder();
    RunDataFolder(const RunDataFolder&) = delete;
    RunDataFolder& operator=(const RunDataFolder&) = delete;

    // False when no temporary folder could be made (error() says why): the run must not start.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // True for a folder removed at the end of the run.
    bool temporary() const { return temporary_.has_value(); }

private:
    std::optional<eng::TemporaryDataFolder> temporary_;
    bool dataOverridden_ = false;
    bool picturesOverridden_ = false;
    std::string error_;
};

}  // namespace app
