// Every test process keeps its saves, analytics and photos in a fresh folder of its own, so that
// tests never touch a player's data folder nor each other's files when they run in parallel.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/device/TemporaryDataFolder.h"

namespace {

class TestDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<eng::TemporaryDataFolder>();
        if (folder_->path().empty()) {
            // Running on would write into the player's own folder.
            std::fprintf(stderr, "tests: %s\n", folder_->error().c_str());
            std::exit(1);
        }
        // Through the environment, so that tests of the data path's own sources still see them.
        setenv("DUSKROVER_DATA_DIR", folder_->path().c_str(), 1);
    }
    // The variable stays set: a write after the tests (a destructor at exit) lands in the
    // removed folder's place under the temporary folder, never in the player's.
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<eng::TemporaryDataFolder> folder_;
};

[[maybe_unused]] ::testing::Environment* const data_folder = ::testing::AddGlobalTestEnvironment(new TestDataFolder);

}  // namespace
