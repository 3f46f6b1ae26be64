// The benchmarks keep every save, analytics line and photo in a fresh folder of their own, made
// before main and removed at exit: a benchmarked ride writes its progress like any ride, and it
// must never reach the player's data folder.
#include <cstdio>
#include <cstdlib>

#include "engine/device/TemporaryDataFolder.h"

namespace {

struct bench_data_folder {
    eng::TemporaryDataFolder folder;
    bench_data_folder() {
        if (folder.path().empty()) {
            std::fprintf(stderr, "benchmarks: %s\n", folder.error().c_str());
            std::exit(1);
        }
        setenv("DUSKROVER_DATA_DIR", folder.path().c_str(), 1);
    }
};

const bench_data_folder data_folder;

}  // namespace
