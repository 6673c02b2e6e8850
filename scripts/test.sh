#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the unit, pixel,
# benchmark smoke and corpus tests under AddressSanitizer and UBSan, and the
# fuzzers for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup-debian.sh

cmake --preset asan
cmake --build --preset asan
ctest --preset asan

cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz
