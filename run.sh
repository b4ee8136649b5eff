#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor.
set -euo pipefail
cd "$(dirname "$0")"
source tools/ensure-packages.sh
vatcraft_ensure_packages "${VATCRAFT_BUILD_PACKAGES[@]}"

build_dir=${VATCRAFT_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --parallel "$(nproc 2>/dev/null || echo 2)" --target vatcraft cbrtool

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # No screen on this machine: the editor runs on a virtual one.
    vatcraft_ensure_packages xvfb xauth
    echo "No display found; starting Vatcraft under xvfb-run."
    exec xvfb-run -a "$build_dir/vatcraft"
fi
exec "$build_dir/vatcraft"
