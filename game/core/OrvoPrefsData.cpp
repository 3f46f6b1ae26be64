/*
 * Edits a list of named records in memory and exchanges it as a whole with the save file owned by
 * the store that OrvoPrefs::_DATA() finds. The setters go through record(), the getters through
 * find(); both scan from the front, so the first of duplicate names wins. Encoding and decoding
 * are left to OrvoPrefs, which keeps one binary form for both classes.
 */
#include "game/core/OrvoPrefsData.h"

#include "engine/content/Registration.h"
#include "engine/services/SaveFile.h"
#include "game/core/OrvoPrefs.h"

namespace {
const char* const kEntry = "_data_";
}

const OrvoPrefsData::_data* OrvoPrefsData::find(const std::string& key) const {
    for (const _data& d : DATA)
        if (d.name == key) return &d;
    return nullptr;
}

OrvoPrefsData::_data& OrvoPrefsData::record(const std::string& key, bool& added) {
    added = false;
    for (_data& d : DATA)
        if (d.name == key) return d;
    added = true;
    DATA.push_back({key, 0, 0.0f, std::nullopt});
    return DATA.back();
}

void OrvoPrefsData::SetInt(const std::string& key, int value) {
    bool added;
    // The value goes in before the save, so a new record is written complete. On an empty list
    // SetInt("a", 1) saves; SetInt("a", 2) then changes memory only, until a later SaveData.
    record(key, added).INT = value;
    if (added) SaveData();
}

void OrvoPrefsData::SetFloat(const std::string& key, float value) {
    bool added;
    record(key, added).FLOAT = value;
    if (added) SaveData();
}

void OrvoPrefsData::SetString(const std::string& key, const std::string& value) {
    bool added;
    record(key, added).STRING = value;
    if (added) SaveData();
}

int OrvoPrefsData::GetInt(const std::string& key) const {
    const _data* d = find(key);
    return d ? d->INT : 0;
}

float OrvoPrefsData::GetFloat(const std::string& key) const {
    const _data* d = find(key);
    return d ? d->FLOAT : 0.0f;
}

std::optional<std::string> OrvoPrefsData::GetString(const std::string& key) const {
    const _data* d = find(key);
    return d ? d->STRING : std::optional<std::string>("null");
}

bool OrvoPrefsData::HasKey(const std::string& key) const { return find(key) != nullptr; }

void OrvoPrefsData::DeleteAll() {
    DATA.clear();
    SaveData();
}

void OrvoPrefsData::SaveData() {
    OrvoPrefs* store = OrvoPrefs::_DATA();
    if (!store) return;
    std::vector<OrvoPrefs::_data> records;
    records.reserve(DATA.size());
    // The two record types are distinct, so fields are matched by position: name, integer, float,
    // text.
    for (const _data& d : DATA) records.push_back({d.name, d.INT, d.FLOAT, d.STRING});
    store->file().set(kEntry, OrvoPrefs::encode_records(records));
    store->file().saveNow();
}

void OrvoPrefsData::LoadData() {
    // Cleared first, so a missing store, a missing entry or malformed bytes all leave the list
    // empty.
    DATA.clear();
    OrvoPrefs* store = OrvoPrefs::_DATA();
    const std::vector<std::uint8_t>* bytes = store ? store->file().find(kEntry) : nullptr;
    std::vector<OrvoPrefs::_data> records;
    if (!bytes || !OrvoPrefs::decode_records(*bytes, records)) return;
    for (const OrvoPrefs::_data& r : records) DATA.push_back({r.name, r.I, r.F, r.S});
}

ENG_KIND(OrvoPrefsData)
