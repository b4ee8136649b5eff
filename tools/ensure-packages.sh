# Sourced by run.sh, test.sh and .ci/run: installs the Debian packages the build needs, and only
# those that are missing, so a second run goes straight to the build.

vatcraft_missing_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done
    echo "${missing[@]}"
}

vatcraft_ensure_packages() {
    local missing
    missing=$(vatcraft_missing_packages "$@")
    [ -z "$missing" ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing missing packages: $missing"
    "${sudo[@]}" apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends $missing
}

# What every build needs: compiler, CMake, the libraries of the core, the window, the tests and
# tools, the fonts the window is drawn with (Liberation stands in for the Windows faces the
# layout was designed with; IPA Gothic shows the Katakana and kanji names), the validators
# of the desktop entry, the menu file type and the AppStream metadata, GIO's file type guess,
# scdoc for the man pages and man to check them, bash-completion to drive cbrtool's completion,
# and what CPack needs for the Debian package (dpkg-shlibdeps, file).
VATCRAFT_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libbenchmark-dev libstb-dev zlib1g-dev nettle-dev nlohmann-json3-dev libcli11-dev
    qt6-base-dev libturbojpeg0-dev fonts-liberation2 fonts-dejavu-core fonts-ipafont-gothic
    desktop-file-utils shared-mime-info libxml2-utils appstream libglib2.0-bin scdoc man-db bash-completion dpkg-dev file)

# What the tests need beyond the build: Debian's JSON Schema validator, which checks cbrtool's
# dumps against docs/menu-dump.schema.json (run by /usr/bin/python3, where Debian installs it);
# for the menu sheet's tests html5lib to parse the page, Pillow to compare its pictures, and a real
# browser (Debian's Chromium) to show and print it, whose PDF poppler reads back; for the saves on
# odd disks a FAT file system in user space (fusefat, with mkfs.vfat from dosfstools to make one),
# and the tools that set access lists and extended attributes (acl, attr); for the screen reader's
# view of the window a virtual X server, xdotool to press keys, a D-Bus session, the accessibility
# bus and its Python client (at-spi2-core, python3-pyatspi).
VATCRAFT_TEST_PACKAGES=(python3 python3-jsonschema python3-html5lib python3-pil chromium poppler-utils fonts-dejavu-core
    fusefat dosfstools acl attr xvfb xdotool dbus-daemon at-spi2-core python3-pyatspi)

# What the check of the built packages needs besides: lintian, debootstrap to install cbrtool alone
# into a minimal Debian, and a virtual X server and xdotool to start the editor from its desktop
# entry with the desktop's own launcher (gio).
VATCRAFT_PACKAGE_CHECK_PACKAGES=(lintian debootstrap xvfb xauth xdotool)

# What windows.sh needs to build and test the Windows programs on this machine: the MinGW-w64 cross
# compiler (posix threads, for std::thread), zlib for Windows, nasm for libjpeg-turbo's SIMD code,
# dpkg-dev to unpack the source packages of Qt and libjpeg-turbo (whose version is the host
# library's, libturbojpeg0), the host's Qt tools (moc, rcc, uic: a cross-built Qt runs its code
# generators from the build machine), GoogleTest's source, Wine with a virtual X server to run what
# was built, Wine's own fonts (Tahoma and friends stand in for the faces Windows has; Liberation,
# DejaVu and IPA Gothic are the faces the pages ask for), icoutils to make the program's .ico, NSIS
# and zip for the packages, and xdotool to find and drive the installed editor's window on the
# virtual display.
VATCRAFT_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev nasm cmake ninja-build pkg-config perl
    dpkg-dev xz-utils libturbojpeg0 qt6-base-dev qt6-base-dev-tools googletest nlohmann-json3-dev libcli11-dev libstb-dev
    wine wine64 xvfb xauth fonts-wine fonts-liberation2 fonts-dejavu-core fonts-ipafont-gothic icoutils nsis zip
    unzip xdotool)
