#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh release|asan [TARGET...]
# Without targets it builds everything of the tree (the game, the tests, the benchmarks); ./play
# asks for the game alone (duskrover).
# JOBS=N sets the build jobs; by default one a core, but no more than the free memory holds at
# about 1.5 GB a job (a compiler that runs out of memory is killed, and the build says so).
# PCH=ON|OFF switches the precompiled header of the standard headers (off by default; it works
# with ccache, whose objects built against it one clone shares with another).
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
[ $# -gt 0 ] && shift
targets=()
for t in "$@"; do targets+=(--target "$t"); done

# Free memory in kB: what the system says is available, or less when a memory limit of this
# process's control group (a container) leaves less.
free_memory_kb() {
  local kb limit used cg
  kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
  cg=/sys/fs/cgroup$(awk -F: '$1 == "0" {print $3}' /proc/self/cgroup 2>/dev/null || true)
  if [ -r "$cg/memory.max" ] && [ -r "$cg/memory.current" ]; then
    limit=$(cat "$cg/memory.max")
    used=$(cat "$cg/memory.current")
    if [ "$limit" != max ] && [ -n "$used" ]; then
      limit=$(( (limit - used) / 1024 ))
      if [ -z "$kb" ] || [ "$limit" -lt "$kb" ]; then kb=$limit; fi
    fi
  fi
  echo "${kb:-}"
}

default_jobs() {
  local jobs kb by_memory
  jobs=$(nproc)
  kb=$(free_memory_kb)
  if [ -n "$kb" ]; then
    by_memory=$(( kb / (1536 * 1024) ))
    [ "$by_memory" -lt 1 ] && by_memory=1
    [ "$by_memory" -lt "$jobs" ] && jobs=$by_memory
  fi
  echo "$jobs"
}

jobs=${JOBS:-$(default_jobs)}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
[ -n "${PCH:-}" ] && launcher+=(-DDUSKROVER_PCH="$PCH")
case "$kind" in
  release) cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null ;;
  asan)    cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUSKROVER_SANITIZE=ON -DDUSKROVER_BENCH=OFF "${launcher[@]}" >/dev/null ;;
  *) echo "usage: scripts/build.sh release|asan [TARGET...]" >&2; exit 2 ;;
esac

# The build's output is kept to tell, when it fails, whether a compiler was killed: the system
# ends one when memory runs out, and ninja's own failure line does not say why.
output=$(mktemp "${TMPDIR:-/tmp}/duskrover-build-XXXXXX")
trap 'rm -f "$output"' EXIT
status=0
cmake --build "build/$kind" -j "$jobs" "${targets[@]}" 2>&1 | tee "$output" || status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] &&
   grep -Eq 'Killed signal terminated program|fatal error: Killed|^Killed$|terminated by signal|status 137|signal 9' "$output"; then
  fewer=$(( jobs / 2 )); [ "$fewer" -lt 1 ] && fewer=1
  {
    echo
    echo "build: a compiler was killed, most likely because memory ran out with $jobs build jobs at once."
    echo "build: run it again with fewer jobs, e.g. JOBS=$fewer ./play (or JOBS=$fewer ./test); each job needs about 1.5 GB."
  } >&2
fi
exit "$status"
