#pragma once
// Everything the game loads from content/: data assets (by unique name), template object trees
// (by name) and scenes (built into a world on request).
//
// Layout: content/assets/**.json   one asset {"kind", "name", fields...} or an array of them
//         content/templates/**.json one object tree or an array of trees; the root's name is the
//                                   template's name
//         content/scenes/NAME.json  {"objects": [trees...]}
//         content/sounds/NAME.wav|ogg|flac|json a sound (a sound file, or a synthesiser
//                                   description), asset NAME
// Object trees: {"name", "active", "layer", "position", "rotation", "scale", "components":
// [{"type": Kind, "enabled": bool, fields...}], "children": [...]}, or {"template": name, plus
// name/active/layer/position/rotation/scale overrides} for a copy of a template.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/Diagnostics.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"

namespace eng {

class World;

class Content {
public:
    explicit Content(std::filesystem::path root);
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    // The content the running game loaded (the most recent one still alive).
    static Content* current();
    // The content folder of the source tree, or $DUSKROVER_CONTENT when set.
    static std::filesystem::path defaultRoot();

    const std::filesystem::path& root() const { return root_; }

    // Reads every asset and template file. Returns false when any error was reported.
    bool load(Diagnostics& diag);
    // load() plus building every scene (without running it): what --check-content runs. A file that
    // loads but only through the slower JSON parser is named in a warning.
    bool checkAll(Diagnostics& diag);
    // The files read so far (relative names) whose valid text the fast JSON parse did not take.
    const std::vector<std::string>& slowlyParsedFiles() const { return slowlyParsed_; }

    Asset* findAsset(std::string_view name) const;
    template <class T> T* asset(std::string_view name) const { return dynamic_cast<T*>(findAsset(name)); }
    template <class T> std::vector<T*> assetsOf() const {
        std::vector<T*> out;
        for (auto& a : assets_)
            if (auto* t = dynamic_cast<T*>(a.get())) out.push_back(t);
        return out;
    }
    // Adds an asset made in code; its name must be new.
    bool addAsset(std::unique_ptr<Asset> asset);
    // A run-time copy of an asset, with its fields copied.
    template <class T> std::unique_ptr<T> copyOf(const T* asset) const {
        return std::unique_ptr<T>(static_cast<T*>(copyReflectable(asset)));
    }

    GameObject* findTemplate(std::string_view name) const;
    ObjectStore& templates() { return templates_; }
    // Parses and adds a template tree from JSON (tests and tools).
    GameObject* addTemplate(const nlohmann::json& tree, const std::string& file, Diagnostics& diag);

    std::vector<std::string> sceneNames() const;
    bool hasScene(const std::string& name) const;
    // Builds the scene's objects into the world. Call inside World::beginLoad/endLoad so the
    // whole scene exists before any callback runs.
    bool buildScene(const std::string& name, World& world, Diagnostics& diag);
    // Builds object trees from JSON into a world (a scene given in place).
    bool buildObjects(const nlohmann::json& objects, const std::string& file, World& world, Diagnostics& diag);

private:
    struct TemplateEntry;
    class Env;
    struct Pending;
    friend class Env;

    bool readJson(const std::filesystem::path& path, nlohmann::json& out, Diagnostics& diag) const;
    std::string relative(const std::filesystem::path& p) const;
    GameObject* buildTemplate(TemplateEntry& e, Diagnostics& diag);
    static void buildMeshes(const std::vector<GameObject*>& roots);
    GameObject* buildTree(ObjectStore& store, const nlohmann::json& j, Transform* parent, const std::string& parentPath,
                          std::vector<Pending>& pending, Env& env);
    void loadPending(std::vector<Pending>& pending, Env& env);
    Asset* makeInlineAsset(const nlohmann::json& j, const std::string& field, Env& env);
    Reflectable* copyReflectable(const Reflectable* r) const;
    // One asset of the given kind per file, named by the file's stem.
    void addFileAssets(const std::vector<std::filesystem::path>& files, const std::string& kindName, Diagnostics& diag);

    std::filesystem::path root_;
    std::vector<std::unique_ptr<Asset>> assets_;
    std::map<std::string, Asset*, std::less<>> assetsByName_;
    std::vector<std::unique_ptr<Asset>> inlineAssets_;
    std::map<std::string, std::unique_ptr<TemplateEntry>, std::less<>> templateEntries_;
    ObjectStore templates_;
    std::map<std::string, std::filesystem::path> scenes_;
    mutable std::vector<std::string> slowlyParsed_;
    // How deep building is right now: object levels plus the templates built on the way.
    int buildDepth_ = 0;
};

}  // namespace eng
