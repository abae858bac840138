#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: an optimised build, and a build
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs="$(nproc)"
scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
ctest --test-dir build --output-on-failure -j "$jobs"
scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DPUFFWORKS_SANITIZE=ON -DPUFFWORKS_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
