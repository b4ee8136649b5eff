#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest.
#   VATCRAFT_BUILD_DIR   build folder (default: build)
#   VATCRAFT_CMAKE_ARGS  extra CMake options, e.g. -DVATCRAFT_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")"
source tools/ensure-packages.sh
vatcraft_ensure_packages "${VATCRAFT_BUILD_PACKAGES[@]}" "${VATCRAFT_TEST_PACKAGES[@]}"

build_dir=${VATCRAFT_BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VATCRAFT_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" --parallel "$jobs"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs"
