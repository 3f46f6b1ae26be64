/*
 * Sets up throwaway content folders and a world tied to its own content, which tests fill from
 * JSON text and advance by fixed steps.
 */
#include "tests/support/TestWorld.h"

#include <random>

namespace testing_support {

namespace fs = std::filesystem;

TempContent::TempContent() {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("duskrover-test-" + std::to_string(rd()) + "-" + std::to_string(rd())) / "content";
    fs::create_directories(root_);
}

TempContent::~TempContent() {
    std::error_code ec;
    // `root_` is the "content" folder inside the randomly named one, so its parent is removed. The
    // error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root_.parent_path(), ec);
}

void TempContent::write(const std::string& relativePath, const std::string& text) const {
    fs::path p = root_ / relativePath;
    fs::create_directories(p.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is flushed before a test
    // loads the file.
    std::ofstream(p) << text;
}

TestWorld::TestWorld()
    : content_(std::make_unique<eng::Content>(fs::temp_directory_path())), world_(std::make_unique<eng::World>()) {
    world_->setContent(content_.get());
}

bool TestWorld::build(const std::string& objectsJson) {
    return content_->buildObjects(nlohmann::json::parse(objectsJson), "test.json", *world_, diag_);
}

void TestWorld::addTemplate(const std::string& treeJson) {
    content_->addTemplate(nlohmann::json::parse(treeJson), "test_templates.json", diag_);
}

void TestWorld::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_->step(dt);
}

}  // namespace testing_support
