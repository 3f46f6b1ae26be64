#pragma once
// The game's key-value save store: named records, each holding an integer, a float and a text
// independently, kept in memory and written whole to the device as the save file's entry
// "_data_". Every part of the game goes through the static operations, which act on the store
// of the running scene (_DATA).
//
// Writes are batched: the first change after a write schedules one write of the whole list 0.1 s
// of real time later (time scale 0 included); later changes ride along. A pending write is also
// made at once when the store goes away (scene switch, quit) and on focus loss or pause, so that
// no change is lost. Read errors of the file (damaged, tampered, another password) are handled by
// the save file: the file is moved aside and the store starts empty, never writing over a save
// it could not read.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/services/BinaryIO.h"
#include "engine/services/SaveFile.h"

class OrvoPrefs : public eng::Behaviour {
public:
    struct _data {
        std::string name;
        int I = 0;
        float F = 0;
        std::optional<std::string> S;  // never set: no text (distinct from the text "null")
        template <class V> void fields(V& v) { v("name", name)("I", I)("F", F)("S", S); }
    };

    bool autostart = false;
    bool immediatelySave = false;
    std::vector<_data> DATA;
    bool SaveDataRequest = false;

    template <class V> void fields(V& v) {
        v("autostart", autostart)("immediatelySave", immediatelySave)("DATA", DATA)("SaveDataRequest", SaveDataRequest);
    }

    OrvoPrefs();
    ~OrvoPrefs() override;

    // ---- Static access (the store of the running scene; without one, reads give the missing-key
    // values and changes do nothing) ----------------------------------------------------------------
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    // "null" when the key is missing; no text when the record exists but its text was never set.
    static std::optional<std::string> GetString(const std::string& key);
    static bool HasKey(const std::string& key);
    static void DeleteAll();
    // The hub's store, else the first store in the scene, else the store of a hub in the scene.
    static OrvoPrefs* _DATA();

    // ---- Instance operations ----------------------------------------------------------------------
    // Gives the save file its password and encoding, then loads the records.
    void ManualStart();
    void LoadData();
    void SaveData(bool force = false);

    void DATA_SetInt(const std::string& key, int value);
    int DATA_GetInt(const std::string& key) const;
    void DATA_SetFloat(const std::string& key, float value);
    float DATA_GetFloat(const std::string& key) const;
    void DATA_SetString(const std::string& key, const std::string& value);
    std::optional<std::string> DATA_GetString(const std::string& key) const;
    bool DATA_HasKey(const std::string& key) const;
    void DATA_DeleteAll();

    // Writes a pending (or earlier failed) write now. True when nothing is left unwritten.
    bool flush();

    // The save file the records go to (folder, write-fault hooks and sync for tests and benchmarks).
    eng::SaveFile& file() { return file_; }

    // The record list in the entry's binary form, and back (false on malformed bytes, `out` unchanged).
    static std::vector<std::uint8_t> encode_records(const std::vector<_data>& records);
    // The same into `w`, cleared first (a writer kept across writes keeps its room).
    static void encode_records(const std::vector<_data>& records, eng::BinaryWriter& w);
    static bool decode_records(std::span<const std::uint8_t> bytes, std::vector<_data>& out);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onApplicationFocus(bool focused) override;
    void onApplicationPause(bool paused) override;

private:
    // The first record of that name, through an index of DATA by name. The index follows the
    // store's own changes and a replaced list; a record renamed in place is not followed.
    _data* find(const std::string& key);
    const _data* find(const std::string& key) const;
    void index_records() const;
    _data& record(const std::string& key);
    void start_deferred_write();
    eng::Routine deferred_write();
    void write();

    mutable std::unordered_map<std::string, size_t> index_;
    mutable size_t indexed_size_ = 0;
    mutable const _data* indexed_data_ = nullptr;
    eng::SaveFile file_;
    eng::BinaryWriter encoded_;  // the records' entry, kept across writes
    RoutineId write_routine_ = 0;
    bool started_ = false;
};
