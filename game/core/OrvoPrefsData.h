#pragma once
// The save store's records as a data asset, for authoring time: a list of named records with an
// integer, a float and a text each, read and written through the running store's save file under
// the same entry "_data_". The game's own code goes through OrvoPrefs.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

class OrvoPrefsData : public eng::Asset {
public:
    struct _data {
        std::string name;
        int INT = 0;
        float FLOAT = 0;
        std::optional<std::string> STRING;  // never set: no text
        template <class V> void fields(V& v) { v("name", name)("INT", INT)("FLOAT", FLOAT)("STRING", STRING); }
    };
    std::vector<_data> DATA;

    template <class V> void fields(V& v) { v("DATA", DATA); }

    // On an existing key only the record changes; a new key is appended and the list saved.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    // Missing keys give 0, 0 and "null"; a record whose text was never set gives no text.
    int GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    std::optional<std::string> GetString(const std::string& key) const;
    bool HasKey(const std::string& key) const;
    void DeleteAll();
    // Writes the list as the save file's "_data_" (nothing without a running store).
    void SaveData();
    // Replaces the list by the save file's "_data_" (an empty list when there is none).
    void LoadData();

private:
    const _data* find(const std::string& key) const;
    // The first record of that name, or a new one appended (`added` tells which).
    _data& record(const std::string& key, bool& added);
};
