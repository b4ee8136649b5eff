#!/usr/bin/env bash
# Builds for 64-bit Windows on Debian and tests what it built under Wine, from the project root:
#   1. installs the Debian packages it needs, and only those that are missing
#      (VATCRAFT_WINDOWS_PACKAGES in tools/ensure-packages.sh);
#   2. builds Qt (from Debian's source package, the version of the host's Qt tools, which run moc,
#      rcc and uic for it), libjpeg-turbo (from its source package) and GoogleTest (from
#      /usr/src/googletest) and stb's implementations (from libstb-dev's headers) for Windows, once,
#      into a cache outside the project: each in a folder named by its version, the compiler's
#      and a hash of its options, which a later run reuses; nlohmann-json and CLI11, headers
#      alone, are copied into a folder of their own there (tools/windows/deps.sh);
#   3. makes a Wine prefix in the build folder, once for each Wine version (tools/windows/wine.sh);
#   4. builds the smoke test (tools/windows/smoke) with the project's toolchain file
#      (cmake/mingw-w64-x86_64.cmake) and runs it with CTest under Wine, through
#      tools/windows/wine-run, as CTest's cross-compiling emulator;
#   5. packages it as the programs will be (cmake/WindowsDeployment.cmake: an NSIS installer and a
#      portable ZIP with the DLLs and plugins) and checks both under Wine without a DLL search
#      path: installed, run, uninstalled (tools/windows/package-check.sh).
# Every step's time is in BUILD_DIR/timing.txt.
#
# Environment:
#   VATCRAFT_WINDOWS_CACHE       the cache of the libraries built for Windows
#                                (default: ${XDG_CACHE_HOME:-$HOME/.cache}/vatcraft-windows)
#   VATCRAFT_WINDOWS_JOBS        parallel compile jobs (default: the number of processors)
#   VATCRAFT_WINDOWS_BUILD_DIR   the build folder (default: build-windows)
#   VATCRAFT_WINDOWS_SCREENSHOT  a PNG file: also show a window on Qt's windows platform under
#                                xvfb-run and take a screenshot of the virtual screen into it
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")"

vw_root=$PWD
vw_cache=${VATCRAFT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vatcraft-windows}
vw_jobs=${VATCRAFT_WINDOWS_JOBS:-$(nproc 2>/dev/null || echo 2)}
vw_build=$vw_root/${VATCRAFT_WINDOWS_BUILD_DIR:-build-windows}
mkdir -p "$vw_build" "$vw_cache/work"
vw_timing_log=$vw_build/timing.txt
: > "$vw_timing_log"
: > "$vw_build/smoke-configure.log"

source tools/ensure-packages.sh
source tools/windows/deps.sh
source tools/windows/wine.sh

vw_timed "packages" vatcraft_ensure_packages "${VATCRAFT_WINDOWS_PACKAGES[@]}"

# One run at a time fills the cache; another waits here rather than build the same Qt beside it.
exec {vw_lock}> "$vw_cache/.lock"
flock "$vw_lock"

vw_timed "Qt (all steps)" vw_build_qt
vw_timed "libjpeg-turbo" vw_build_jpeg
vw_timed "GoogleTest" vw_build_gtest
vw_timed "nlohmann-json and CLI11" vw_build_header_libraries
vw_timed "stb" vw_build_stb
flock -u "$vw_lock"

vw_prefix=$vw_build/wine-prefix
vw_timed "Wine prefix" vw_wine_prefix "$vw_prefix"

# Wine finds the DLLs through WINEPATH, as Windows does through PATH: Qt's (whose plugins Qt
# then finds beside Qt6Core.dll), libjpeg-turbo's and the compiler's runtime (libstdc++,
# libgcc_s, libwinpthread) with MinGW's zlib1.dll. Copying them beside every test program would
# make each build folder 80 MB larger; the packages, which must run without Wine, get copies.
vw_compiler_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
vw_run=("$vw_root/tools/windows/wine-run" --prefix "$vw_prefix")
for dir in "$vw_qt_prefix/bin" "$vw_jpeg_prefix/bin" "$vw_compiler_dlls" /usr/x86_64-w64-mingw32/lib; do
    vw_run+=(--path "$dir")
done
vw_emulator=$(IFS=';' && echo "${vw_run[*]}")
vw_cmake_windows=(-G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$vw_toolchain"
    -DCMAKE_PREFIX_PATH="$vw_qt_prefix;$vw_jpeg_prefix;$vw_gtest_prefix;$vw_headers_prefix;$vw_stb_prefix"
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DCMAKE_CROSSCOMPILING_EMULATOR="$vw_emulator")

vw_smoke=$vw_build/smoke
vw_timed "smoke test: configure" vw_quiet "$vw_build/smoke-configure.log" \
    cmake -S tools/windows/smoke -B "$vw_smoke" -DCMAKE_BUILD_TYPE=Release "${vw_cmake_windows[@]}"
vw_timed "smoke test: build" cmake --build "$vw_smoke" --parallel "$vw_jobs"
vw_wine_server_start "$vw_prefix"
trap 'vw_wine_server_stop "$vw_prefix"' EXIT
vw_timed "smoke test: run under Wine" ctest --test-dir "$vw_smoke" --output-on-failure --parallel "$vw_jobs"
# Its programs started without a display; a window needs Wine started on one. The package check
# waits for the installers' processes to end, which a server kept for good never does.
vw_wine_server_stop "$vw_prefix"

: > "$vw_build/smoke-package.log"
vw_timed "smoke test: installer and ZIP" vw_quiet "$vw_build/smoke-package.log" \
    cmake --build "$vw_smoke" --target package
: > "$vw_build/package-check.log"
vw_timed "smoke test: packages checked under Wine" vw_quiet "$vw_build/package-check.log" \
    tools/windows/package-check.sh "$vw_prefix" "$vw_smoke/vatcraft-smoke-0.1-win64-setup.exe" \
    "$vw_smoke/vatcraft-smoke-0.1-win64.zip" "$vw_build/package-check" "Vatcraft smoke test" -- smoke_tests.exe

if [ -n "${VATCRAFT_WINDOWS_SCREENSHOT:-}" ]; then
    vatcraft_ensure_packages imagemagick
    vw_timed "window on the windows platform, under Xvfb" xvfb-run -a -s "-screen 0 480x280x24" \
        tools/windows/screenshot.sh "$VATCRAFT_WINDOWS_SCREENSHOT" "$vw_build/window-probe.log" \
        "${vw_run[@]}" -- "$vw_smoke/window_probe.exe" 6
    vw_log "screenshot: $VATCRAFT_WINDOWS_SCREENSHOT"
fi

vw_log "times (also in $vw_timing_log):"
cat "$vw_timing_log" >&2
