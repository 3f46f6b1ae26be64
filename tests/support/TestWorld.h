#pragma once
// A headless world built from a small scene given as JSON, stepped with a fixed delta.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/World.h"

namespace testing_support {

// A content folder in a fresh temporary directory; files are written relative to it.
class TempContent {
public:
    TempContent();
    ~TempContent();
    const std::filesystem::path& root() const { return root_; }
    void write(const std::string& relativePath, const std::string& text) const;

private:
    std::filesystem::path root_;
};

class TestWorld {
public:
    // Scene objects as a JSON array (a raw string in the test). Templates and assets may be
    // added to `content` before build().
    TestWorld();
    eng::Content& content() { return *content_; }
    eng::World& world() { return *world_; }
    eng::Diagnostics& diagnostics() { return diag_; }

    // Builds the objects (whole, then creation runs). Returns false on content errors.
    bool build(const std::string& objectsJson);
    void addTemplate(const std::string& treeJson);
    void step(int frames = 1, float dt = 1.0f / 60.0f);
    eng::GameObject* find(const std::string& path) const { return world_->find(path); }

private:
    std::unique_ptr<eng::Content> content_;
    std::unique_ptr<eng::World> world_;
    eng::Diagnostics diag_;
};

}  // namespace testing_support
