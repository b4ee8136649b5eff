#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor.
set -euo pipefail
cd "$(dirname "$0")"
source tools/ensure-packages.sh
vatcraft_ensure_packages "${VATCRAFT_BUILD_PACKAGES[@]}"

build_dir=${VATCRAFT_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --parallel "$(nproc 2>/dev/null || echo 2)" --target cbrtool
# The editor's window is not built yet; until it is, this shows the companion tool.
"$build_dir/cbrtool" --help
