# Sourced by windows.sh: the libraries the Windows programs are built against, cross-compiled
# once from Debian's source packages into a cache outside the project.
#
# Each library has a folder of its own in the cache, named by its version, the compiler's version
# and a hash of how it is configured (options and toolchain file), so that a change of any of them
# builds a new one beside the old, and a later run with the same ones takes it as it is. A folder
# counts only once its stamp file is there, which is written after the install has finished: a
# run killed halfway leaves a folder without it, which the next run builds again.
#
# Takes from windows.sh: vw_root (the project), vw_cache (the cache folder), vw_jobs (compile jobs)
# and vw_timing_log (the file each step's time is added to).
# shellcheck disable=SC2154

vw_toolchain=$vw_root/cmake/mingw-w64-x86_64.cmake
vw_stamp=.vatcraft-complete

# shellcheck source-path=SCRIPTDIR source=log.sh
source "$(dirname "${BASH_SOURCE[0]}")/log.sh"

# apt's lists and sources are root's, as in tools/ensure-packages.sh.
vw_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Runs a command and says how long it took, in seconds, on standard error and in the timing log.
vw_timed() {
    local what=$1 start
    shift
    start=$(date +%s%N)
    "$@"
    awk -v what="$what" -v ns=$(($(date +%s%N) - start)) 'BEGIN { printf "%s: %.1f s\n", what, ns / 1e9 }' |
        tee -a "$vw_timing_log" >&2
}

# LOG COMMAND...: runs a program (not a shell function, whose errors set -e would not stop here)
# with its output appended to LOG; when it fails, shows the end of LOG and fails too.
vw_quiet() {
    local log=$1 status=0
    shift
    "$@" >> "$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        printf 'failed with status %d: %s\nthe end of %s:\n' "$status" "$*" "$log" >&2
        tail -n 40 "$log" >&2
    fi
    return "$status"
}

# The compiler's identity for the cache keys: gcc -dumpversion only says "12-posix", so the
# versions of Debian's packages, which change with every rebuild of the compiler or the runtime.
vw_compiler_id() {
    dpkg-query -W -f='gcc${Version}_mingw' g++-mingw-w64-x86-64-posix
    dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev
}

# name of the library, its version, then its configure options: prints the cache folder.
vw_cache_folder() {
    local name=$1 version=$2
    shift 2
    local hash
    # The toolchain file without its comments: a reworded comment builds nothing again.
    hash=$( { printf '%s\n' "$@"; grep -Ev '^[[:space:]]*(#|$)' "$vw_toolchain"; } | sha256sum | cut -c1-12)
    echo "$vw_cache/$name-$version-$(vw_compiler_id)-$hash"
}

vw_is_complete() { [ -f "$1/$vw_stamp" ]; }

vw_mark_complete() {
    local prefix=$1
    shift
    { date -u +%FT%TZ; printf '%s\n' "$@"; } > "$prefix/$vw_stamp"
}

# apt-get source needs deb-src entries. When there are none, the deb entries of this Debian
# release are copied with Types: deb-src into a file of our own (other repositories, which may
# have no sources, are left out), then the lists are read again.
vw_ensure_deb_src() {
    local own=/etc/apt/sources.list.d/vatcraft-deb-src.sources
    local files=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
    if ! grep -Eqs '^[[:space:]]*(deb-src[[:space:]]|Types:(.*[[:space:]])?deb-src([[:space:]]|$))' "${files[@]}"; then
        local codename
        codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
        vw_log "adding deb-src entries for $codename ($own)"
        {
            echo "# Written by Vatcraft's windows.sh: the source packages of Qt and libjpeg-turbo."
            # Deb822 stanzas are paragraphs: keep those of this release (its -updates and
            # -security suites too), with deb-src for deb.
            awk -v codename="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
                {
                    n = split($0, line, "\n"); types = 0; suite = 0; out = ""
                    for (i = 1; i <= n; i++) {
                        if (line[i] ~ /^Types:/) {
                            k = split(line[i], word, /[ \t]+/)
                            for (j = 2; j <= k; j++) if (word[j] == "deb") types = 1
                            line[i] = "Types: deb-src"
                        } else if (line[i] ~ /^Suites:/) {
                            k = split(line[i], word, /[ \t]+/)
                            for (j = 2; j <= k; j++) if (word[j] == codename || index(word[j], codename "-") == 1) suite = 1
                        }
                        out = out (i > 1 ? "\n" : "") line[i]
                    }
                    if (types && suite) print out
                }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true
            # One-line entries of sources.list and *.list files, as Deb822 stanzas.
            grep -hE "^[[:space:]]*deb[[:space:]].*[[:space:]]$codename([-/][^[:space:]]*)?[[:space:]]" \
                /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
                awk '{ o = ""; i = 2; if ($2 ~ /^\[/) { o = $2; i = 3 }
                       comps = ""; for (j = i + 2; j <= NF; j++) comps = comps " " $j
                       print "Types: deb-src\nURIs: " $i "\nSuites: " $(i + 1) "\nComponents:" comps
                       if (o ~ /signed-by=/) { sub(/.*signed-by=/, "", o); sub(/[] ].*/, "", o); print "Signed-By: " o }
                       print "" }' || true
        } > "$vw_cache/work/deb-src.sources"
        if ! grep -q '^Types: deb-src' "$vw_cache/work/deb-src.sources"; then
            echo "no deb entry of $codename to copy into $own" >&2
            return 1
        fi
        vw_as_root install -m 644 "$vw_cache/work/deb-src.sources" "$own"
        vw_as_root apt-get update -qq
    elif ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:'; then
        vw_as_root apt-get update -qq
    fi
}

# source package, version, folder: unpacks the source package there (Debian's patches applied)
# and prints where. The downloads stay in the folder, so apt-get source finds them again.
vw_fetch_source() {
    local package=$1 version=$2 into=$3
    local upstream=${version#*:}
    upstream=${upstream%-*}
    local tree=$into/$package-$upstream
    mkdir -p "$into"
    if [ ! -f "$tree/.vatcraft-unpacked" ]; then
        rm -rf "$tree"
        (cd "$into" && apt-get source -qq "$package=$version" >&2)
        touch "$tree/.vatcraft-unpacked"
    fi
    echo "$tree"
}

# The version of Debian's source package that a binary package installed here was built from.
vw_source_version() { dpkg-query -W -f='${source:Version}' "$1"; }

# NAME SOURCE PREFIX OPTIONS...: configures the CMake project in SOURCE for Windows with OPTIONS,
# builds it in the work folder and installs it, stripped, into PREFIX (made afresh), with its
# output in the work folder's NAME.log. (Stripping leaves static libraries as they are.)
vw_cmake_install() {
    local name=$1 source=$2 prefix=$3
    shift 3
    local build=$vw_cache/work/$name log=$vw_cache/work/$name.log
    rm -rf "$build" "$prefix"
    : > "$log"
    vw_quiet "$log" cmake -S "$source" -B "$build" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$vw_toolchain" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
    vw_quiet "$log" cmake --build "$build" --parallel "$vw_jobs"
    vw_quiet "$log" cmake --install "$build" --strip
    rm -rf "$build"
}

# ---- Qt ------------------------------------------------------------------------------------------
# A shared Qt of Core, Gui, Widgets and Test, with the windows, offscreen and minimal platforms,
# the windowsvista style and the PNG, JPEG and GIF readers; the host's Qt of the same version
# (Debian's qt6-base-dev-tools) runs moc, rcc and uic for it.
vw_qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    # With FEATURE_opengl=OFF alone Qt 6.4 still builds its dynamic OpenGL, which the windows
    # platform plugin then fails to compile.
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
    # The DirectWrite font engine needs both off, or qwindows.dll misses symbols at link time.
    -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF
    # Debian's repack of the source has no src/3rdparty/wintab.
    -DFEATURE_tabletevent=OFF
    # Modules the editor does not use.
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    # There is no system library on Windows to take these from: Qt's own copies.
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
)

vw_build_qt() {
    local version
    version=$(vw_source_version qt6-base-dev-tools)
    vw_qt_prefix=$(vw_cache_folder qt "${version#*:}" "${vw_qt_options[@]}")
    if vw_is_complete "$vw_qt_prefix"; then
        vw_log "Qt $version for Windows: cached in $vw_qt_prefix"
        return 0
    fi
    vw_log "Qt $version for Windows: building into $vw_qt_prefix"
    vw_ensure_deb_src
    local source build=$vw_cache/work/qt
    source=$(vw_timed "Qt source download and unpack" vw_fetch_source qt6-base "$version" "$vw_cache/sources")
    rm -rf "$build" "$vw_qt_prefix"
    local log=$vw_cache/work/qt.log
    : > "$log"
    vw_timed "Qt configure" vw_quiet "$log" cmake -S "$source" -B "$build" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$vw_toolchain" -DCMAKE_INSTALL_PREFIX="$vw_qt_prefix" "${vw_qt_options[@]}"
    vw_timed "Qt build (-j$vw_jobs)" vw_quiet "$log" cmake --build "$build" --parallel "$vw_jobs"
    vw_timed "Qt install" vw_quiet "$log" cmake --install "$build" --strip
    vw_mark_complete "$vw_qt_prefix" "qt6-base $version" "${vw_qt_options[@]}"
    rm -rf "$build" "$source"
}

# ---- libjpeg-turbo -------------------------------------------------------------------------------
# The editor decodes JPEG files through the TurboJPEG API (libturbojpeg.dll); the SIMD code
# needs nasm.
vw_jpeg_options=(-DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=ON -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=ON
    -DWITH_JAVA=OFF -DREQUIRE_SIMD=ON)

vw_build_jpeg() {
    local version
    version=$(vw_source_version libturbojpeg0)
    vw_jpeg_prefix=$(vw_cache_folder libjpeg-turbo "${version#*:}" "${vw_jpeg_options[@]}")
    if vw_is_complete "$vw_jpeg_prefix"; then
        vw_log "libjpeg-turbo $version for Windows: cached in $vw_jpeg_prefix"
        return 0
    fi
    vw_log "libjpeg-turbo $version for Windows: building into $vw_jpeg_prefix"
    vw_ensure_deb_src
    local source
    source=$(vw_fetch_source libjpeg-turbo "$version" "$vw_cache/sources")
    vw_cmake_install libjpeg-turbo "$source" "$vw_jpeg_prefix" "${vw_jpeg_options[@]}"
    vw_mark_complete "$vw_jpeg_prefix" "libjpeg-turbo $version" "${vw_jpeg_options[@]}"
    rm -rf "$source"
}

# ---- GoogleTest ----------------------------------------------------------------------------------
# From the source Debian installs in /usr/src/googletest; static, so the tests need no more DLLs.
vw_gtest_options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON)

vw_build_gtest() {
    local version
    version=$(dpkg-query -W -f='${Version}' googletest)
    vw_gtest_prefix=$(vw_cache_folder googletest "$version" "${vw_gtest_options[@]}")
    if vw_is_complete "$vw_gtest_prefix"; then
        vw_log "GoogleTest $version for Windows: cached in $vw_gtest_prefix"
        return 0
    fi
    vw_log "GoogleTest $version for Windows: building into $vw_gtest_prefix"
    vw_cmake_install googletest /usr/src/googletest "$vw_gtest_prefix" "${vw_gtest_options[@]}"
    vw_mark_complete "$vw_gtest_prefix" "googletest $version" "${vw_gtest_options[@]}"
}

# ---- header-only libraries -----------------------------------------------------------------------
# nlohmann-json and CLI11 are headers alone, but their CMake files sit in /usr/share/cmake and
# name /usr/include, which a cross build must not search (it holds the build machine's C library
# headers, which would shadow MinGW's). Copied into a prefix of their own, their CMake files
# name that prefix (they find it from where they are), so find_package works unchanged.
vw_build_header_libraries() {
    local json cli11
    json=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)
    cli11=$(dpkg-query -W -f='${Version}' libcli11-dev)
    vw_headers_prefix=$vw_cache/header-libraries-json$json-cli11$cli11
    if vw_is_complete "$vw_headers_prefix"; then
        vw_log "nlohmann-json $json and CLI11 $cli11: cached in $vw_headers_prefix"
        return 0
    fi
    vw_log "nlohmann-json $json and CLI11 $cli11: copying into $vw_headers_prefix"
    rm -rf "$vw_headers_prefix"
    mkdir -p "$vw_headers_prefix/include" "$vw_headers_prefix/share/cmake"
    cp -r /usr/include/nlohmann /usr/include/CLI "$vw_headers_prefix/include/"
    cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$vw_headers_prefix/share/cmake/"
    vw_mark_complete "$vw_headers_prefix" "nlohmann-json3-dev $json" "libcli11-dev $cli11"
}

# ---- stb -----------------------------------------------------------------------------------------
# Debian's libstb-dev has the headers and a Linux archive of their implementations. For Windows
# the same kind of archive is compiled here from the headers, with the implementations the
# project takes from the archive (stb_image's decoders and stb_image_resize; it compiles
# stb_image_write itself, static), and with a stb.pc, so that the project finds it as on Linux.
vw_stb_implementations=(STB_IMAGE_IMPLEMENTATION:stb_image.h STB_IMAGE_RESIZE_IMPLEMENTATION:stb_image_resize.h)

vw_build_stb() {
    local version
    version=$(dpkg-query -W -f='${Version}' libstb-dev)
    vw_stb_prefix=$(vw_cache_folder stb "$version" "${vw_stb_implementations[@]}" -O2)
    if vw_is_complete "$vw_stb_prefix"; then
        vw_log "stb $version for Windows: cached in $vw_stb_prefix"
        return 0
    fi
    vw_log "stb $version for Windows: building into $vw_stb_prefix"
    rm -rf "$vw_stb_prefix"
    mkdir -p "$vw_stb_prefix/include" "$vw_stb_prefix/lib/pkgconfig" "$vw_stb_prefix/src"
    cp -r /usr/include/stb "$vw_stb_prefix/include/"
    local entry objects=()
    for entry in "${vw_stb_implementations[@]}"; do
        local define=${entry%%:*} header=${entry#*:}
        printf '#define %s\n#include <%s>\n' "$define" "$header" > "$vw_stb_prefix/src/${header%.h}.c"
        x86_64-w64-mingw32-gcc-posix -O2 -I"$vw_stb_prefix/include/stb" -c "$vw_stb_prefix/src/${header%.h}.c" \
            -o "$vw_stb_prefix/src/${header%.h}.o"
        objects+=("$vw_stb_prefix/src/${header%.h}.o")
    done
    x86_64-w64-mingw32-ar rcs "$vw_stb_prefix/lib/libstb.a" "${objects[@]}"
    rm -f "${objects[@]}"
    cat > "$vw_stb_prefix/lib/pkgconfig/stb.pc" <<PC
prefix=$vw_stb_prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include/stb

Name: stb
Description: single-file image libraries (stb_image, stb_image_resize) built for Windows
Version: 0.0
Libs: -L\${libdir} -lstb
Cflags: -I\${includedir}
PC
    vw_mark_complete "$vw_stb_prefix" "libstb-dev $version" "${vw_stb_implementations[@]}"
}
