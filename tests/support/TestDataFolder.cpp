// Every test process keeps its saves, analytics and photos in a fresh folder of its own, so that
// tests never touch a player's data folder nor each other's files when they run in parallel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class TestDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "duskrover-data-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        // Through the environment, so that tests of the data path's own sources still see them.
        if (!folder_.empty()) setenv("DUSKROVER_DATA_DIR", folder_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("DUSKROVER_DATA_DIR");
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }

private:
    std::string folder_;
};

[[maybe_unused]] ::testing::Environment* const data_folder = ::testing::AddGlobalTestEnvironment(new TestDataFolder);

}  // namespace
