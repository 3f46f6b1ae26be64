#include "engine/content/Content.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "engine/content/FieldLoader.h"
#include "engine/core/CurrentInstance.h"
#include "engine/content/JsonText.h"
#include "engine/core/FileAsset.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/SkinnedMeshRenderer.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
const std::vector<std::string> kObjectKeys = {"name", "active", "layer", "position", "rotation", "scale", "transform", "components", "children"};
const std::vector<std::string> kTemplateInstanceKeys = {"template", "name", "active", "layer", "position", "rotation", "scale", "transform"};

// Building recurses once per object level and once per template built on the way (a template
// instance or a field naming a template builds it first); deeper content is refused before it
// runs the stack out.
constexpr int kMaxBuildDepth = 256;
const std::string kTooDeep = "objects and templates nested deeper than " + std::to_string(kMaxBuildDepth) + " levels";
struct DepthStep {
    explicit DepthStep(int& d) : depth(d) { ++depth; }
    ~DepthStep() { --depth; }
    int& depth;
};

// A folder or file the listing could not read, with the system's reason.
struct ListingFailure {
    fs::path path;
    std::error_code reason;
};

// The files with one of the extensions in a folder (and its subfolders when asked), sorted. A
// missing folder is empty; a folder or entry that cannot be read is named in `failures`, so a
// folder the game may not open is reported as such, not as the assets it would have held.
std::vector<fs::path> listFiles(const fs::path& dir, const std::vector<std::string>& extensions, bool recursive,
                                std::vector<ListingFailure>& failures) {
    std::vector<fs::path> out;
    std::vector<fs::path> folders{dir};
    auto wanted = [&](const fs::path& p) {
        return std::find(extensions.begin(), extensions.end(), p.extension().string()) != extensions.end();
    };
    while (!folders.empty()) {
        fs::path folder = std::move(folders.back());
        folders.pop_back();
        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        if (ec) {
            if (!(folder == dir && ec == std::errc::no_such_file_or_directory)) failures.push_back({folder, ec});
            continue;
        }
        for (; it != fs::directory_iterator(); it.increment(ec)) {
            const fs::directory_entry& entry = *it;
            std::error_code sc;
            // Subfolders reached through a link are not followed (a link may loop back).
            if (recursive && entry.is_directory(sc) && !entry.is_symlink(sc)) {
                folders.push_back(entry.path());
            } else if (wanted(entry.path())) {
                bool regular = entry.is_regular_file(sc);
                if (sc) failures.push_back({entry.path(), sc});
                else if (regular) out.push_back(entry.path());
            }
        }
        if (ec) failures.push_back({folder, ec});
    }
    std::sort(out.begin(), out.end());
    std::sort(failures.begin(), failures.end(), [](const ListingFailure& a, const ListingFailure& b) { return a.path < b.path; });
    return out;
}

std::string systemReason(int error) { return std::error_code(error, std::generic_category()).message(); }

bool readText(const fs::path& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read: " + systemReason(errno);
        return false;
    }
    // In one read of the file's size, not a character at a time (that cost a quarter of the parse).
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        in.read(text.data(), size);
        text.resize(static_cast<size_t>(in.gcount()));
    }
    // A file that tells no size is read to its end as it comes.
    if (size <= 0) text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot be read: " + systemReason(errno);
        return false;
    }
    return true;
}

// Reads and parses files on a few threads: parsing is most of the load time. Errors come back
// per file, in file order, so reports stay deterministic.
struct ParsedFile {
    fs::path path;
    nlohmann::json json;
    std::string error;
    bool slow = false;  // valid, but read by the library's slower parser
};

// Runs work(i) for every i below count on a few threads, the calling one among them.
void onLoaderThreads(size_t count, const std::function<void(size_t)>& work) {
    size_t threads = std::min<size_t>(count / 4 + 1, std::max(1u, std::thread::hardware_concurrency()));
    // Four at most: the game's threads share one heap (shareOneHeap), and past four the parses
    // wait on its lock more than they gain.
    threads = std::min<size_t>(threads, 4);
    auto run = [&](size_t begin) {
        for (size_t i = begin; i < count; i += threads) work(i);
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(run, t);
    run(0);
    for (auto& t : pool) t.join();
}

std::vector<ParsedFile> parseAll(const std::vector<fs::path>& paths) {
    std::vector<ParsedFile> out(paths.size());
    onLoaderThreads(paths.size(), [&](size_t i) {
        out[i].path = paths[i];
        std::string text;
        if (!readText(paths[i], text, out[i].error)) return;
        std::string why;
        bool slow = false;
        if (!parseJsonText(text, out[i].json, why, slow)) out[i].error = "malformed JSON: " + why;
        else out[i].slow = slow;
    });
    return out;
}

// A file holds one entry or an array of them.
std::vector<nlohmann::json> entriesOf(nlohmann::json& j) {
    std::vector<nlohmann::json> list;
    if (j.is_array()) {
        list.reserve(j.size());
        for (auto& e : j) list.push_back(std::move(e));
    } else {
        list.push_back(std::move(j));
    }
    return list;
}
}  // namespace


struct Content::TemplateEntry {
    std::string file;
    nlohmann::json tree;
    GameObject* built = nullptr;
    bool building = false;
};

struct Content::Pending {
    Reflectable* target;
    const nlohmann::json* json;
    std::string objectPath;
};

// Resolves what one file refers to: objects among that file's roots, templates and assets.
class Content::Env : public LoadEnv {
public:
    Env(Content& c, Diagnostics& d, std::string f) : LoadEnv(d), content(c) { file = std::move(f); }
    Content& content;
    std::vector<GameObject*> roots;
    bool allowObjects = true;

    GameObject* findObject(const std::string& path) override {
        if (!allowObjects) return nullptr;
        size_t slash = path.find('/');
        std::string head = path.substr(0, slash);
        for (GameObject* r : roots) {
            if (r->name != head) continue;
            if (slash == std::string::npos) return r;
            Transform* t = r->transform()->find(path.substr(slash + 1));
            if (t) return t->gameObject();
        }
        return nullptr;
    }
    GameObject* findTemplate(const std::string& name) override {
        auto it = content.templateEntries_.find(name);
        if (it == content.templateEntries_.end()) return nullptr;
        return content.buildTemplate(*it->second, diag);
    }
    Asset* findAsset(const std::string& name) override { return content.findAsset(name); }
    Asset* inlineAsset(const nlohmann::json& j, const std::string& field) override {
        return content.makeInlineAsset(j, field, *this);
    }
};

Content::Content(fs::path root) : root_(std::move(root)) { CurrentInstance<Content>::enter(this); }

Content::~Content() {
    templates_.clear();
    CurrentInstance<Content>::leave(this);
}

Content* Content::current() { return CurrentInstance<Content>::get(); }

fs::path Content::defaultRoot() {
    if (const char* env = std::getenv("DUSKROVER_CONTENT"); env && *env) return env;
    std::error_code ec;
    if (fs::is_directory("content", ec)) return fs::absolute("content");
    return fs::path(DUSKROVER_SOURCE_DIR) / "content";
}

std::string Content::relative(const fs::path& p) const {
    std::error_code ec;
    fs::path r = fs::relative(p, root_.parent_path(), ec);
    // A path whose links cannot be followed (a link loop) is named by its spelling.
    if (ec || r.empty()) r = fs::absolute(p, ec).lexically_relative(fs::absolute(root_, ec).parent_path());
    return r.empty() ? p.string() : r.string();
}

bool Content::readJson(const fs::path& path, nlohmann::json& out, Diagnostics& diag) const {
    std::string text, error;
    if (!readText(path, text, error)) {
        diag.error(relative(path), "", "", error);
        return false;
    }
    bool slow = false;
    if (!parseJsonText(text, out, error, slow)) {
        diag.error(relative(path), "", "", "malformed JSON: " + error);
        return false;
    }
    if (slow && std::find(slowlyParsed_.begin(), slowlyParsed_.end(), relative(path)) == slowlyParsed_.end())
        slowlyParsed_.push_back(relative(path));
    return true;
}

bool Content::load(Diagnostics& diag) {
    size_t before = diag.count();
    std::error_code rootError;
    if (!fs::is_directory(root_, rootError)) {
        bool missing = !rootError || rootError == std::errc::no_such_file_or_directory;
        diag.error(root_.string(), "", "", missing ? "content folder not found" : "content folder cannot be read: " + rootError.message());
        return false;
    }
    // A folder the game may look at but not list (no read permission) holds nothing it can use.
    fs::directory_iterator probe(root_, rootError);
    if (rootError) {
        diag.error(root_.string(), "", "", "content folder cannot be read: " + rootError.message());
        return false;
    }
    std::vector<ListingFailure> unreadable;

    // Pass 1: read every file; create every asset empty so assets may refer to each other.
    struct AssetJson {
        Asset* asset;
        nlohmann::json json;
        std::string file;
    };
    std::vector<AssetJson> assetJson;
    std::vector<fs::path> assetPaths = listFiles(root_ / "assets", {".json"}, true, unreadable);
    std::vector<fs::path> templatePaths = listFiles(root_ / "templates", {".json"}, true, unreadable);
    std::vector<fs::path> allPaths = assetPaths;
    allPaths.insert(allPaths.end(), templatePaths.begin(), templatePaths.end());
    std::vector<ParsedFile> parsed = parseAll(allPaths);
    for (const ParsedFile& pf : parsed)
        if (pf.slow) slowlyParsed_.push_back(relative(pf.path));
    for (size_t f = 0; f < assetPaths.size(); ++f) {
        ParsedFile& pf = parsed[f];
        std::string file = relative(pf.path);
        if (!pf.error.empty()) {
            diag.error(file, "", "", pf.error);
            continue;
        }
        std::vector<nlohmann::json> list = entriesOf(pf.json);
        for (size_t i = 0; i < list.size(); ++i) {
            nlohmann::json& a = list[i];
            std::string where = list.size() > 1 ? "[" + std::to_string(i) + "]" : "";
            if (!a.is_object() || !a.contains("kind") || !a["kind"].is_string()) {
                diag.error(file, where, "kind", "an asset needs a \"kind\"");
                continue;
            }
            if (!a.contains("name") || !a["name"].is_string() || a["name"].get<std::string>().empty()) {
                diag.error(file, where, "name", "an asset needs a \"name\"");
                continue;
            }
            std::string name = a["name"].get<std::string>();
            const KindInfo* k = Kinds::find(a["kind"].get<std::string>());
            if (!k || k->family != KindFamily::Asset) {
                diag.error(file, name, "kind", (k ? "not an asset kind \"" : "unknown kind \"") + a["kind"].get<std::string>() + "\"");
                continue;
            }
            if (!k->create) {
                diag.error(file, name, "kind", "kind \"" + k->name + "\" is abstract");
                continue;
            }
            if (assetsByName_.count(name)) {
                diag.error(file, name, "name", "duplicate asset name \"" + name + "\"");
                continue;
            }
            auto* asset = static_cast<Asset*>(k->make());
            asset->name = name;
            assets_.emplace_back(asset);
            assetsByName_.emplace(name, asset);
            assetJson.push_back({asset, std::move(a), file});
        }
    }
    // Per file, as parsed: a file's documents are released together, like they were made.
    std::vector<std::vector<TemplateEntry*>> templatesByFile(parsed.size());
    for (size_t f = assetPaths.size(); f < parsed.size(); ++f) {
        ParsedFile& pf = parsed[f];
        std::string file = relative(pf.path);
        if (!pf.error.empty()) {
            diag.error(file, "", "", pf.error);
            continue;
        }
        for (auto& t : entriesOf(pf.json)) {
            if (!t.is_object() || !t.contains("name") || !t["name"].is_string()) {
                diag.error(file, "", "name", "a template needs a \"name\"");
                continue;
            }
            std::string name = t["name"].get<std::string>();
            if (templateEntries_.count(name)) {
                diag.error(file, name, "name", "duplicate template name \"" + name + "\"");
                continue;
            }
            auto e = std::make_unique<TemplateEntry>();
            e->file = file;
            e->tree = std::move(t);
            templatesByFile[f].push_back(e.get());
            templateEntries_.emplace(name, std::move(e));
        }
    }
    for (const fs::path& p : listFiles(root_ / "scenes", {".json"}, true, unreadable)) scenes_[p.stem().string()] = p;
    addFileAssets(listFiles(root_ / "sounds", {".wav", ".ogg", ".flac", ".json"}, false, unreadable), "AudioClipAsset", diag);
    // Named before the errors they cause (assets and templates that are then unknown).
    for (const ListingFailure& f : unreadable) diag.error(relative(f.path), "", "", "cannot be read: " + f.reason.message());

    // Pass 2: asset fields (templates they name are built on demand), then every template.
    for (auto& a : assetJson) {
        Env env(*this, diag, a.file);
        env.allowObjects = false;
        env.objectPath = a.asset->name;
        loadFields(a.asset, a.json, env, {"kind", "name"});
    }
    for (auto& [name, e] : templateEntries_) buildTemplate(*e, diag);
    // A built template is not read from its text again: the documents go now, on the loader's
    // threads, instead of staying for the whole run (a template that failed keeps its own).
    onLoaderThreads(templatesByFile.size(), [&](size_t f) {
        for (TemplateEntry* e : templatesByFile[f])
            if (e->built) e->tree = nlohmann::json();
    });
    // The parsed text of every file has gone with them: its pages go back to the system before
    // a scene starts, not only at the first ride.
    assetJson.clear();
    parsed.clear();
    releaseFreedMemory();
    return diag.count() == before;
}

GameObject* Content::buildTemplate(TemplateEntry& e, Diagnostics& diag) {
    if (e.built) return e.built;
    if (e.building) {
        diag.error(e.file, e.tree.value("name", std::string()), "template", "template includes itself");
        return nullptr;
    }
    if (buildDepth_ >= kMaxBuildDepth) {
        diag.error(e.file, e.tree.value("name", std::string()), "template", kTooDeep);
        return nullptr;
    }
    DepthStep step{buildDepth_};
    e.building = true;
    Env env(*this, diag, e.file);
    std::vector<Pending> pending;
    GameObject* root = buildTree(templates_, e.tree, nullptr, "", pending, env);
    if (root) {
        env.roots = {root};
        loadPending(pending, env);
        buildMeshes(env.roots);
    }
    e.building = false;
    e.built = root;
    return root;
}

GameObject* Content::addTemplate(const nlohmann::json& tree, const std::string& file, Diagnostics& diag) {
    std::string name = tree.is_object() ? tree.value("name", std::string()) : std::string();
    if (name.empty() || templateEntries_.count(name)) {
        diag.error(file, name, "name", name.empty() ? "a template needs a \"name\"" : "duplicate template name \"" + name + "\"");
        return nullptr;
    }
    auto e = std::make_unique<TemplateEntry>();
    e->file = file;
    e->tree = tree;
    TemplateEntry& ref = *e;
    templateEntries_.emplace(name, std::move(e));
    return buildTemplate(ref, diag);
}

// Layers are 0..31; content giving another is told so, not clamped.
static void applyLayer(int layer, GameObject* go, LoadEnv& env) {
    if (layer < 0 || layer > 31) env.error("layer", std::to_string(layer) + " is outside 0..31");
    else go->setLayer(layer);
}

static void readPlacement(const nlohmann::json& j, GameObject* go, LoadEnv& env) {
    const nlohmann::json* src = &j;
    if (j.contains("transform")) {
        if (!j["transform"].is_object()) {
            env.error("transform", "expected an object");
            return;
        }
        src = &j["transform"];
    }
    FieldLoader loader(*src, env);
    Vec3 pos = go->transform()->localPosition();
    Quat rot = go->transform()->localRotation();
    Vec3 scale = go->transform()->localScale();
    loader("position", pos)("rotation", rot)("scale", scale);
    if (src != &j) loader.reportUnknown({});
    go->transform()->setLocalPosition(pos);
    go->transform()->setLocalRotation(rot);
    go->transform()->setLocalScale(scale);
}

GameObject* Content::buildTree(ObjectStore& store, const nlohmann::json& j, Transform* parent, const std::string& parentPath,
                               std::vector<Pending>& pending, Env& env) {
    env.owner.clear();
    if (buildDepth_ >= kMaxBuildDepth) {
        std::string name = j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
        env.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
        env.error("", kTooDeep);
        return nullptr;
    }
    DepthStep step{buildDepth_};
    if (!j.is_object()) {
        env.objectPath = parentPath;
        env.error("children", "expected an object");
        return nullptr;
    }
    auto nameOf = [&](const std::string& fallback) {
        return j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : fallback;
    };

    if (j.contains("template")) {
        std::string tname = j["template"].is_string() ? j["template"].get<std::string>() : "";
        std::string path = parentPath.empty() ? nameOf(tname) : parentPath + "/" + nameOf(tname);
        env.objectPath = path;
        size_t errorsBefore = env.diag.count();
        GameObject* tpl = tname.empty() ? nullptr : env.findTemplate(tname);
        if (!tpl) {
            // A template that failed to build has said why already.
            if (env.diag.count() == errorsBefore) env.error("template", "unknown template " + j["template"].dump());
            return nullptr;
        }
        GameObject* go = store.clone(tpl, parent);
        FieldLoader overrides(j, env);
        std::string name = go->name;
        bool active = go->activeSelf();
        int layer = go->layer();
        overrides("name", name)("active", active)("layer", layer);
        overrides.reportUnknown(kTemplateInstanceKeys);
        go->name = name;
        go->setActive(active);
        applyLayer(layer, go, env);
        readPlacement(j, go, env);
        return go;
    }

    if (!j.contains("name") || !j["name"].is_string()) {
        env.objectPath = parentPath;
        env.error("name", "an object needs a \"name\"");
        return nullptr;
    }
    std::string name = j["name"].get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    env.objectPath = path;
    GameObject* go = store.create(name, parent);
    {
        FieldLoader loader(j, env);
        bool active = true;
        int layer = 0;
        loader("active", active)("layer", layer);
        loader.reportUnknown(kObjectKeys);
        applyLayer(layer, go, env);
        if (!active) go->setActive(false);
        readPlacement(j, go, env);
    }
    if (j.contains("components")) {
        const auto& list = j["components"];
        if (!list.is_array()) {
            env.error("components", "expected an array");
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                const auto& c = list[i];
                env.objectPath = path;
                env.owner.clear();
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    env.error("components[" + std::to_string(i) + "]", "a component needs a \"type\"");
                    continue;
                }
                std::string type = c["type"].get<std::string>();
                const KindInfo* k = Kinds::find(type);
                if (!k || k->family != KindFamily::Component || !k->create || type == "Transform") {
                    env.error("components[" + std::to_string(i) + "]", "unknown component type \"" + type + "\"");
                    continue;
                }
                Component* comp = go->addComponent(*k);
                if (c.contains("enabled")) {
                    if (c["enabled"].is_boolean()) comp->setEnabled(c["enabled"].get<bool>());
                    else { env.owner = type; env.error("enabled", "expected true or false"); }
                }
                pending.push_back({comp, &c, path});
            }
        }
    }
    if (j.contains("children")) {
        const auto& list = j["children"];
        if (!list.is_array()) {
            env.objectPath = path;
            env.error("children", "expected an array");
        } else {
            for (auto& c : list) buildTree(store, c, go->transform(), path, pending, env);
        }
    }
    return go;
}

void Content::loadPending(std::vector<Pending>& pending, Env& env) {
    for (auto& p : pending) {
        env.objectPath = p.objectPath;
        env.owner = p.target->kindName();
        loadFields(p.target, *p.json, env, {"type", "enabled"});
    }
    env.owner.clear();
}

Asset* Content::makeInlineAsset(const nlohmann::json& j, const std::string& field, Env& env) {
    if (!j.contains("kind") || !j["kind"].is_string()) {
        env.error(field, "expected an asset name or {\"kind\": ..., fields}");
        return nullptr;
    }
    const KindInfo* k = Kinds::find(j["kind"].get<std::string>());
    if (!k || k->family != KindFamily::Asset || !k->create) {
        env.error(field, "unknown asset kind \"" + j["kind"].get<std::string>() + "\"");
        return nullptr;
    }
    auto* a = static_cast<Asset*>(k->make());
    a->name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : env.objectPath + "." + field;
    inlineAssets_.emplace_back(a);
    std::string savedOwner = env.owner;
    env.owner = savedOwner.empty() ? field : savedOwner + "." + field;
    loadFields(a, j, env, {"kind", "name"});
    env.owner = savedOwner;
    return a;
}

void Content::addFileAssets(const std::vector<fs::path>& files, const std::string& kindName, Diagnostics& diag) {
    const KindInfo* k = Kinds::find(kindName);
    if (!k || !k->create) return;
    for (const fs::path& f : files) {
        std::string name = f.stem().string();
        if (assetsByName_.count(name)) {
            diag.error(relative(f), name, "name", "duplicate asset name \"" + name + "\"");
            continue;
        }
        auto* asset = dynamic_cast<FileAsset*>(k->make());
        if (!asset) return;
        asset->name = name;
        asset->path = f.string();
        assetsByName_.emplace(name, asset);
        assets_.emplace_back(asset);
        // A file that cannot be used is a content error now, not a silent gap later.
        std::string error;
        if (!asset->load(error)) diag.error(relative(f), name, "", error);
    }
}

Asset* Content::findAsset(std::string_view name) const {
    auto it = assetsByName_.find(name);
    return it == assetsByName_.end() ? nullptr : it->second;
}

bool Content::addAsset(std::unique_ptr<Asset> asset) {
    if (!asset || asset->name.empty() || assetsByName_.count(asset->name)) return false;
    assetsByName_.emplace(asset->name, asset.get());
    assets_.push_back(std::move(asset));
    return true;
}

Reflectable* Content::copyReflectable(const Reflectable* r) const { return cloneReflectable(r); }

GameObject* Content::findTemplate(std::string_view name) const {
    auto it = templateEntries_.find(name);
    return it == templateEntries_.end() ? nullptr : it->second->built;
}

std::vector<std::string> Content::sceneNames() const {
    std::vector<std::string> out;
    for (auto& [name, p] : scenes_) out.push_back(name);
    return out;
}

bool Content::hasScene(const std::string& name) const { return scenes_.count(name) > 0; }

bool Content::buildScene(const std::string& name, World& world, Diagnostics& diag) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) {
        diag.error("content/scenes/" + name + ".json", "", "", "no such scene");
        return false;
    }
    nlohmann::json j;
    if (!readJson(it->second, j, diag)) return false;
    std::string file = relative(it->second);
    if (!j.is_object() || !j.contains("objects")) {
        diag.error(file, "", "objects", "a scene is {\"objects\": [...]}");
        return false;
    }
    for (auto k = j.begin(); k != j.end(); ++k)
        if (k.key() != "objects" && k.key() != "name") diag.error(file, "", k.key(), "unknown field");
    return buildObjects(j["objects"], file, world, diag);
}

// Meshes described in content are built now, inactive objects' too: an object first shown during
// the ride then takes its mesh from the shared cache instead of building it in that frame.
void Content::buildMeshes(const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots) {
        for (MeshFilter* f : r->getComponentsInChildren<MeshFilter>(true)) f->sharedMesh();
        for (SkinnedMeshRenderer* s : r->getComponentsInChildren<SkinnedMeshRenderer>(true)) s->sharedMesh();
    }
}

bool Content::buildObjects(const nlohmann::json& objects, const std::string& file, World& world, Diagnostics& diag) {
    size_t before = diag.count();
    if (!objects.is_array()) {
        diag.error(file, "", "objects", "expected an array");
        return false;
    }
    Env env(*this, diag, file);
    std::vector<Pending> pending;
    world.beginLoad();
    for (auto& o : objects)
        if (GameObject* go = buildTree(world.objects(), o, nullptr, "", pending, env)) env.roots.push_back(go);
    loadPending(pending, env);
    buildMeshes(env.roots);
    world.endLoad();
    return diag.count() == before;
}

bool Content::checkAll(Diagnostics& diag) {
    bool ok = load(diag);
    // Files behind file assets (sounds) are checked through (load() reported what it found).
    for (auto& a : assets_)
        if (auto* f = dynamic_cast<FileAsset*>(a.get())) {
            std::string error;
            if (f->load(error) && !f->checkFully(error)) {
                diag.error(relative(f->path), f->name, "", error);
                ok = false;
            }
        }
    for (auto& [name, path] : scenes_) {
        // Built into a scratch world whose load never ends: no callbacks run, only the checks.
        World scratch;
        scratch.beginLoad();
        ok = buildScene(name, scratch, diag) && ok;
        scratch.objects().clear();
    }
    // Such a file loads as written, only slower: a start-up cost worth mending in the file.
    for (const std::string& file : slowlyParsed_)
        diag.warning(file + ": read by the slower JSON parser (its text holds what the fast parse does not take, "
                            "such as both -0 and -0.0); start-up is slower for it");
    return ok;
}

bool World::loadSceneNow(const std::string& name) {
    clearScene();
    if (!content_) {
        Log::error("no content to load scene \"" + name + "\" from");
        return false;
    }
    Diagnostics diag;
    beginLoad();
    bool ok = content_->buildScene(name, *this, diag);
    sceneName_ = name;
    endLoad();
    for (auto& e : diag.errors()) Log::error(e);
    return ok;
}

}  // namespace eng
