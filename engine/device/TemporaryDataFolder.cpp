/*
 * Creates a uniquely named directory on construction and deletes its whole tree on destruction;
 * path_ stays empty if creation failed, which makes the destructor do nothing.
 */
#include "engine/device/TemporaryDataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace eng {

TemporaryDataFolder::TemporaryDataFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "duskrover-data-XXXXXX").string();
    // mkdtemp replaces the Xs in place, so pattern then holds the real name.
    if (::mkdtemp(pattern.data())) path_ = pattern;
    else error_ = "cannot make a temporary data folder in " + base.string() + ": " + std::strerror(errno);
}

TemporaryDataFolder::~TemporaryDataFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace eng
