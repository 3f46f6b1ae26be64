#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh release|asan
# JOBS=N limits the build jobs; PCH=ON|OFF switches the precompiled header (off by default when
# ccache is used, which cannot share objects built against one between trees).
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
jobs=${JOBS:-$(nproc)}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
[ -n "${PCH:-}" ] && launcher+=(-DDUSKROVER_PCH="$PCH")
case "$kind" in
  release) cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null ;;
  asan)    cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUSKROVER_SANITIZE=ON -DDUSKROVER_BENCH=OFF "${launcher[@]}" >/dev/null ;;
  *) echo "usage: scripts/build.sh release|asan" >&2; exit 2 ;;
esac
cmake --build "build/$kind" -j "$jobs"
