// The content loader's hot path, the parse of a file's text into the document the field loaders
// read, on about 5 MB of template files (one thread): through simdjson, as the loader parses,
// against the JSON library's own parser, and simdjson's parse alone for the floor.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <nlohmann/json.hpp>

#include "bench/support/content_5mb.h"
#include "engine/content/JsonText.h"

namespace {

int64_t totalBytes(const std::vector<std::string>& files) {
    int64_t n = 0;
    for (const std::string& f : files) n += static_cast<int64_t>(f.size());
    return n;
}

template <bool (*Parse)(std::string_view, nlohmann::json&, std::string&)>
void parseInto(benchmark::State& state) {
    const std::vector<std::string> files = bench::content5MBFiles();
    std::vector<nlohmann::json> documents(files.size());
    std::string error;
    for (auto _ : state) {
        for (size_t i = 0; i < files.size(); ++i)
            if (!Parse(files[i], documents[i], error)) state.SkipWithError(error.c_str());
        state.PauseTiming();  // both build the same document: its release is not the parse's
        for (nlohmann::json& d : documents) d = nullptr;
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * totalBytes(files));
}

void BM_ParseContent5MB_Simdjson(benchmark::State& state) { parseInto<eng::parseJsonText>(state); }
BENCHMARK(BM_ParseContent5MB_Simdjson)->Unit(benchmark::kMillisecond);

void BM_ParseContent5MB_JsonLibrary(benchmark::State& state) { parseInto<eng::parseJsonTextWithLibrary>(state); }
BENCHMARK(BM_ParseContent5MB_JsonLibrary)->Unit(benchmark::kMillisecond);

// simdjson's own document, without the library's built from it.
void BM_ParseContent5MB_SimdjsonDocumentOnly(benchmark::State& state) {
    const std::vector<std::string> files = bench::content5MBFiles();
    simdjson::dom::parser parser;
    for (auto _ : state)
        for (const std::string& f : files) {
            simdjson::dom::element root;
            if (parser.parse(f.data(), f.size()).get(root) != simdjson::SUCCESS) state.SkipWithError("simdjson refused the text");
            benchmark::DoNotOptimize(root);
        }
    state.SetBytesProcessed(state.iterations() * totalBytes(files));
}
BENCHMARK(BM_ParseContent5MB_SimdjsonDocumentOnly)->Unit(benchmark::kMillisecond);

}  // namespace
