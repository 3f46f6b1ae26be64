// Save of the game's record list: serialise 2 000 records {name, i32, f32, optional text} with the
// BinaryWriter, encrypt and write the file atomically (fsync skipped: setSync(false)).
// Target: <= 2 ms per save (report only). The key is derived once, outside the timed loop.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/SaveFile.h"

namespace {

struct Record {
    std::string name;
    std::int32_t i;
    float f;
    std::optional<std::string> s;
};

std::vector<Record> makeRecords(int n) {
    std::vector<Record> out;
    out.reserve(n);
    for (int k = 0; k < n; ++k) {
        Record r{"player_stats_record_" + std::to_string(k), k * 7, k * 0.25f, std::nullopt};
        if (k % 3 == 0) r.s = "bike_" + std::to_string(k % 17);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<std::uint8_t> serialise(const std::vector<Record>& records) {
    eng::BinaryWriter w;
    w.reserve(records.size() * 48);
    w.u32(static_cast<std::uint32_t>(records.size()));
    for (const Record& r : records) w.str(r.name).i32(r.i).f32(r.f).optionalStr(r.s);
    return w.take();
}

std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "duskrover-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::filesystem::temp_directory_path().string();
    return pattern;
}

void BM_SaveRecords(benchmark::State& state, bool encoding) {
    const auto records = makeRecords(static_cast<int>(state.range(0)));
    const std::string folder = makeFolder();
    {
        eng::SaveFile save;
        save.setFolder(folder);
        save.setSync(false);
        save.setEncoding(encoding);
        save.load();
        save.set("_data_", serialise(records));
        save.saveNow();  // derives the key once, outside the timed loop
        size_t bytes = 0;
        for (auto _ : state) {
            save.set("_data_", serialise(records));
            if (!save.saveNow()) state.SkipWithError("save failed");
            bytes = save.find("_data_")->size();
        }
        state.counters["entry_bytes"] = static_cast<double>(bytes);
        state.SetItemsProcessed(state.iterations() * state.range(0));
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void BM_SaveRecordsEncrypted(benchmark::State& state) { BM_SaveRecords(state, true); }
void BM_SaveRecordsPlain(benchmark::State& state) { BM_SaveRecords(state, false); }

}  // namespace

BENCHMARK(BM_SaveRecordsEncrypted)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveRecordsPlain)->Arg(2000)->Unit(benchmark::kMicrosecond);
