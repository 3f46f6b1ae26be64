#!/usr/bin/env bash
# Plays the first story ride with no steering at seeds 1 to 20 (or $SEEDS), pressing "back to the
# bike" after every knock-off: no head-on hit in the first 3 s of riding, and no knock-off within
# 2 s of a re-seat. Runs the test binary's FairRide test with more seeds; prints its summary.
set -uo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
tests=$repo/build/release/duskrover_tests
if [ ! -x "$tests" ]; then
  echo "check-fair-start: $tests is missing (build it with scripts/build.sh release)"
  exit 2
fi
DUSKROVER_FAIR_SEEDS=${SEEDS:-20} "$tests" --gtest_filter='FairRide.*' --gtest_brief=1
