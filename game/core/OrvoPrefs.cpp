#include "game/core/OrvoPrefs.h"

#include "engine/content/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/BinaryIO.h"
#include "game/core/G.h"

namespace {

const char* const kEntry = "_data_";

// The encoding password is a build setting (cmake -DDUSKROVER_SAVE_PASSWORD=...); without it the
// save file's development password is used. It is handed to the save file only, never logged.
const char* save_password() {
#ifdef DUSKROVER_SAVE_PASSWORD
    return DUSKROVER_SAVE_PASSWORD;
#else
    return eng::SaveFile::kDefaultPassword;
#endif
}

}  // namespace

OrvoPrefs::OrvoPrefs() = default;

OrvoPrefs::~OrvoPrefs() {
    // A world that ends runs no callbacks: the last changes are written here.
    if (started_) flush();
}

// ---- Static access --------------------------------------------------------------------------------

OrvoPrefs* OrvoPrefs::_DATA() {
    if (OrvoPrefs* hub_store = G::get(&G::ORVOPREFS)) return hub_store;
    eng::World* w = eng::World::current();
    if (!w) return nullptr;
    if (OrvoPrefs* store = w->findComponent<OrvoPrefs>(true)) return store;
    if (G* hub = w->findComponent<G>(true)) return hub->ORVOPREFS.get();
    return nullptr;
}

void OrvoPrefs::SetInt(const std::string& key, int value) {
    if (OrvoPrefs* s = _DATA()) s->DATA_SetInt(key, value);
}
int OrvoPrefs::GetInt(const std::string& key) {
    OrvoPrefs* s = _DATA();
    return s ? s->DATA_GetInt(key) : 0;
}
void OrvoPrefs::SetFloat(const std::string& key, float value) {
    if (OrvoPrefs* s = _DATA()) s->DATA_SetFloat(key, value);
}
float OrvoPrefs::GetFloat(const std::string& key) {
    OrvoPrefs* s = _DATA();
    return s ? s->DATA_GetFloat(key) : 0.0f;
}
void OrvoPrefs::SetString(const std::string& key, const std::string& value) {
    if (OrvoPrefs* s = _DATA()) s->DATA_SetString(key, value);
}
std::optional<std::string> OrvoPrefs::GetString(const std::string& key) {
    OrvoPrefs* s = _DATA();
    return s ? s->DATA_GetString(key) : std::optional<std::string>("null");
}
bool OrvoPrefs::HasKey(const std::string& key) {
    OrvoPrefs* s = _DATA();
    return s && s->DATA_HasKey(key);
}
void OrvoPrefs::DeleteAll() {
    if (OrvoPrefs* s = _DATA()) s->DATA_DeleteAll();
}

// ---- Start and load -------------------------------------------------------------------------------

void OrvoPrefs::awake() {
    if (autostart) ManualStart();
}

void OrvoPrefs::ManualStart() {
    file_.setPassword(save_password());
    file_.setEncoding(true);
    started_ = true;
    LoadData();
}

void OrvoPrefs::LoadData() {
    const std::vector<std::uint8_t>* bytes = file_.find(kEntry);
    std::vector<_data> loaded;
    if (bytes && !decode_records(*bytes, loaded)) {
        // The file was sound but its record list is not: keep those bytes in the file under
        // another entry, so that the next write does not destroy them, and start empty.
        eng::Log::error("OrvoPrefs: the saved records cannot be read; kept aside as \"_data_.unreadable\", "
                        "starting with an empty store");
        std::vector<std::uint8_t> kept = *bytes;
        file_.set("_data_.unreadable", std::move(kept));
        file_.remove(kEntry);
        loaded.clear();
    }
    DATA = std::move(loaded);
}

// ---- Records --------------------------------------------------------------------------------------

void OrvoPrefs::index_records() const {
    index_.clear();
    index_.reserve(DATA.size());
    for (size_t i = 0; i < DATA.size(); ++i) index_.emplace(DATA[i].name, i);  // the first of a name wins
    indexed_size_ = DATA.size();
    indexed_data_ = DATA.data();
}

const OrvoPrefs::_data* OrvoPrefs::find(const std::string& key) const {
    // DATA is a plain list that loading and deleting replace: index it again when it changed.
    if (DATA.size() != indexed_size_ || DATA.data() != indexed_data_) index_records();
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    if (it->second < DATA.size() && DATA[it->second].name == key) return &DATA[it->second];
    index_records();  // the list was edited in place
    it = index_.find(key);
    return it == index_.end() ? nullptr : &DATA[it->second];
}

OrvoPrefs::_data* OrvoPrefs::find(const std::string& key) {
    return const_cast<_data*>(static_cast<const OrvoPrefs*>(this)->find(key));
}

OrvoPrefs::_data& OrvoPrefs::record(const std::string& key) {
    if (_data* d = find(key)) return *d;
    DATA.push_back({key, 0, 0.0f, std::nullopt});
    index_.emplace(key, DATA.size() - 1);
    indexed_size_ = DATA.size();
    indexed_data_ = DATA.data();
    return DATA.back();
}

void OrvoPrefs::DATA_SetInt(const std::string& key, int value) {
    record(key).I = value;
    SaveData(false);
}
int OrvoPrefs::DATA_GetInt(const std::string& key) const {
    const _data* d = find(key);
    return d ? d->I : 0;
}
void OrvoPrefs::DATA_SetFloat(const std::string& key, float value) {
    record(key).F = value;
    SaveData(false);
}
float OrvoPrefs::DATA_GetFloat(const std::string& key) const {
    const _data* d = find(key);
    return d ? d->F : 0.0f;
}
void OrvoPrefs::DATA_SetString(const std::string& key, const std::string& value) {
    record(key).S = value;
    SaveData(false);
}
std::optional<std::string> OrvoPrefs::DATA_GetString(const std::string& key) const {
    const _data* d = find(key);
    return d ? d->S : std::optional<std::string>("null");
}
bool OrvoPrefs::DATA_HasKey(const std::string& key) const { return find(key) != nullptr; }

void OrvoPrefs::DATA_DeleteAll() {
    // Nothing is left to write: a write still waiting would only lay a new, empty file where the
    // old one was just removed.
    SaveDataRequest = false;
    if (write_routine_) stopRoutine(write_routine_);
    write_routine_ = 0;
    DATA = {};
    file_.deleteAll();
}

// ---- Writing --------------------------------------------------------------------------------------

void OrvoPrefs::SaveData(bool force) {
    if (force) {
        SaveDataRequest = false;
        write();
    } else if (immediatelySave) {
        write();
    } else if (!SaveDataRequest) {
        SaveDataRequest = true;
        start_deferred_write();
    }
}

void OrvoPrefs::start_deferred_write() {
    // Before the store is live (changes made in the hub's creation phase) the routine cannot run
    // yet; it starts when the store is enabled.
    write_routine_ = startRoutine(deferred_write());
}

eng::Routine OrvoPrefs::deferred_write() {
    co_await eng::wait::realtime(0.1f);
    write_routine_ = 0;
    SaveDataRequest = false;
    write();
}

void OrvoPrefs::write() {
    if (!started_) {
        // A store that never loaded the saved records would replace them with its own few.
        eng::Log::error("OrvoPrefs: the store was not started; the change stays in memory and is not written");
        return;
    }
    eng::Log::info("SAVE DATA");
    encode_records(DATA, encoded_);
    file_.set(kEntry, std::span<const std::uint8_t>(encoded_.bytes()));
    // A failed write is logged by the save file, which keeps the previous file and retries with
    // the next write; the records stay in memory.
    file_.saveNow();
}

bool OrvoPrefs::flush() {
    if (SaveDataRequest) {
        SaveDataRequest = false;
        if (write_routine_) stopRoutine(write_routine_);
        write_routine_ = 0;
        write();
    }
    return file_.flush();
}

void OrvoPrefs::onEnable() {
    if (SaveDataRequest && !write_routine_) start_deferred_write();
}

void OrvoPrefs::onDisable() {
    // The waiting routine stops with the component: write what it would have written.
    write_routine_ = 0;
    if (started_) flush();
}

void OrvoPrefs::onApplicationFocus(bool focused) {
    if (!focused && started_) flush();
}

void OrvoPrefs::onApplicationPause(bool paused) {
    if (paused && started_) flush();
}

// ---- Entry form -----------------------------------------------------------------------------------
// u32 record count, then per record: name (text), I (i32), F (f32), S (optional text).

std::vector<std::uint8_t> OrvoPrefs::encode_records(const std::vector<_data>& records) {
    eng::BinaryWriter w;
    encode_records(records, w);
    return w.take();
}

void OrvoPrefs::encode_records(const std::vector<_data>& records, eng::BinaryWriter& w) {
    w.clear();
    size_t estimate = 4;
    for (const _data& d : records) estimate += 4 + d.name.size() + 8 + 5 + (d.S ? d.S->size() : 0);
    w.reserve(estimate);
    w.u32(static_cast<std::uint32_t>(records.size()));
    for (const _data& d : records) w.str(d.name).i32(d.I).f32(d.F).optionalStr(d.S);
}

bool OrvoPrefs::decode_records(std::span<const std::uint8_t> bytes, std::vector<_data>& out) {
    eng::BinaryReader r(bytes);
    std::uint32_t count = 0;
    if (!r.u32(count)) return false;
    // Each record takes at least 13 bytes: a count beyond what is left is damage, not a size.
    if (count > r.remaining() / 13) return false;
    std::vector<_data> records(count);
    for (_data& d : records) {
        std::int32_t i = 0;
        if (!r.str(d.name) || !r.i32(i) || !r.f32(d.F) || !r.optionalStr(d.S)) return false;
        d.I = i;
    }
    if (!r.atEnd()) return false;
    out = std::move(records);
    return true;
}

ENG_KIND(OrvoPrefs)
