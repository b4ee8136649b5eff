#!/usr/bin/env bash
# Builds Vatcraft for 64-bit Windows on Debian and tests what it built under Wine, from the project
# root:
#   1. installs the Debian packages it needs, and only those that are missing
#      (VATCRAFT_WINDOWS_PACKAGES in tools/ensure-packages.sh);
#   2. builds Qt (from Debian's source package, the version of the host's Qt tools, which run moc,
#      rcc and uic for it), libjpeg-turbo (from its source package) and GoogleTest (from
#      /usr/src/googletest) and stb's implementations (from libstb-dev's headers) for Windows, once,
#      into a cache outside the project: each in a folder named by its version, the compiler's
#      and a hash of its options, which a later run reuses; nlohmann-json and CLI11, headers
#      alone, are copied into a folder of their own there (tools/windows/deps.sh);
#   3. makes a Wine prefix in the build folder, once for each Wine version (tools/windows/wine.sh);
#   4. builds vatcraft.exe, cbrtool.exe and the tests with the project's own CMakeLists.txt and
#      toolchain file (cmake/mingw-w64-x86_64.cmake), and runs the tests with CTest under Wine,
#      through tools/windows/wine-run as CTest's cross-compiling emulator; cbrtool's dumps and
#      rewrites are held to the Linux build's where ./test.sh left one in build/;
#   5. makes the installer and the portable ZIP (CPack: NSIS and ZIP) and copies them into the
#      build folder: vatcraft-VERSION-win64-setup.exe, vatcraft-VERSION-win64.zip;
#   6. tests them under Wine on a virtual display (tests/windows/installer-test.sh): the ZIP run
#      from its folder alone; a silent install into a fresh prefix, a menu opened through the file
#      association, saved with Ctrl+S, a silent uninstall that leaves nothing;
#   7. measures the editor's start-up under Wine beside an empty Qt window's, after the tests
#      (tools/windows/startup-ratio.sh).
# Every step's time is in BUILD_DIR/timing.txt.
#
# Environment:
#   VATCRAFT_WINDOWS_CACHE        the cache of the libraries built for Windows
#                                 (default: ${XDG_CACHE_HOME:-$HOME/.cache}/vatcraft-windows)
#   VATCRAFT_WINDOWS_JOBS         parallel compile jobs and tests (default: the number of processors)
#   VATCRAFT_WINDOWS_BUILD_DIR    the build folder (default: build-windows)
#   VATCRAFT_WINDOWS_SCREENSHOTS  a folder: also render the three pages on Qt's windows platform
#                                 under Xvfb into FOLDER/windows-{product,groups,lanes}-page.png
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

# The programs and their tests, with the project's own build; warnings are errors, as in CI.
# Release at -O2: GCC 12's -O3 warns of out-of-bounds copies in its own string code that are not.
vw_project=$vw_build/project
vw_project_options=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DVATCRAFT_WERROR=ON
    -DVATCRAFT_QT_SOURCE_VERSION="$(vw_source_version qt6-base-dev-tools)")
if [ -x build/cbrtool ]; then
    vw_project_options+=(-DVATCRAFT_LINUX_CBRTOOL="$vw_root/build/cbrtool")
else
    vw_project_options+=(-DVATCRAFT_LINUX_CBRTOOL=)
    vw_log "no Linux build in build/ (./test.sh makes one): cbrtool.exe is checked without its dumps"
fi
: > "$vw_build/project-configure.log"
vw_timed "programs: configure" vw_quiet "$vw_build/project-configure.log" \
    cmake -S . -B "$vw_project" "${vw_cmake_windows[@]}" "${vw_project_options[@]}"
vw_timed "programs: build (-j$vw_jobs)" cmake --build "$vw_project" --parallel "$vw_jobs"
vw_wine_server_start "$vw_prefix"
trap 'vw_wine_server_stop "$vw_prefix"' EXIT
vw_timed "programs: tests under Wine" ctest --test-dir "$vw_project" --output-on-failure --parallel "$vw_jobs"
vw_timed "start-up beside an empty Qt window" tools/windows/startup-ratio.sh "$vw_build/startup.txt" \
    "${vw_run[@]}" -- "$vw_project/startup_probe_vatcraft.exe" "$vw_project/startup_probe_empty.exe"
# What comes next shows windows on a display, which a server started without one cannot give.
vw_wine_server_stop "$vw_prefix"

# Named by the build with the program's version; an earlier version's are removed first, so that
# what is left is this build's one of each.
rm -f "$vw_project"/vatcraft-*-win64-setup.exe "$vw_project"/vatcraft-*-win64.zip
: > "$vw_build/package.log"
vw_timed "installer and ZIP" vw_quiet "$vw_build/package.log" cmake --build "$vw_project" --target package
vw_setup=$(cd "$vw_project" && echo vatcraft-*-win64-setup.exe)
vw_zip=$(cd "$vw_project" && echo vatcraft-*-win64.zip)
cp "$vw_project/$vw_setup" "$vw_project/$vw_zip" "$vw_build/"
vw_timed "installer and ZIP tested under Wine" xvfb-run -a -s "-screen 0 1280x900x24" \
    tests/windows/installer-test.sh "$vw_build/$vw_setup" "$vw_build/$vw_zip" \
    tests/fuzz/corpus/two-pictures-no-groups.cbr "$vw_build/installer-test"

if [ -n "${VATCRAFT_WINDOWS_SCREENSHOTS:-}" ]; then
    cmake --build "$vw_project" --target screenshots
    mkdir -p "$vw_build/screenshots"
    vw_timed "pages on the windows platform, under Xvfb" env QT_QPA_PLATFORM=windows \
        xvfb-run -a -s "-screen 0 1280x900x24" "${vw_run[@]}" -- "$vw_project/screenshots.exe" \
        "$(realpath "$vw_build/screenshots")"
    for page in product groups lanes; do
        cp "$vw_build/screenshots/$page-page.png" "$VATCRAFT_WINDOWS_SCREENSHOTS/windows-$page-page.png"
    done
    vw_log "screenshots: $VATCRAFT_WINDOWS_SCREENSHOTS/windows-*-page.png"
fi

vw_log "built: $vw_build/$vw_setup ($(du -h "$vw_build/$vw_setup" | cut -f1)), $vw_build/$vw_zip ($(du -h "$vw_build/$vw_zip" | cut -f1))"
vw_log "start-up under Wine: $(tail -1 "$vw_build/startup.txt")"
vw_log "times (also in $vw_timing_log):"
cat "$vw_timing_log" >&2
