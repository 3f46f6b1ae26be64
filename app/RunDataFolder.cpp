/*
 * Points the engine's data path at the run's folder on construction and undoes that on
 * destruction, with one flag per override so that only those set here are cleared.
 */
#include "app/RunDataFolder.h"

#include <cstdlib>

#include "engine/device/Device.h"
#include "engine/services/ShareSheet.h"

namespace app {

RunDataFolder::RunDataFolder(const std::string& named, bool windowed) {
    const char* env = std::getenv("DUSKROVER_DATA_DIR");
    const bool fromEnvironment = env && *env;
    if (!named.empty()) {
        eng::Device::setDataPathOverride(named);
        dataOverridden_ = true;
    } else if (!fromEnvironment && !windowed) {
        // Reached only by a headless run with no named folder; a variable set to nothing counts as
        // unset.
        temporary_.emplace();
        if (temporary_->path().empty()) {
            error_ = temporary_->error();
            temporary_.reset();
            return;
        }
        eng::Device::setDataPathOverride(temporary_->path());
        dataOverridden_ = true;
    }
    if (dataOverridden_ || fromEnvironment) {
        // Read after any override above, so the pictures follow the folder just chosen.
        eng::ShareSheet::setPicturesFolderOverride(eng::Device::dataPath() + "/pictures");
        picturesOverridden_ = true;
    }
}

RunDataFolder::~RunDataFolder() {
    if (picturesOverridden_) eng::ShareSheet::setPicturesFolderOverride("");
    if (dataOverridden_) eng::Device::setDataPathOverride("");
}

}  // namespace app
