# Sourced by windows.sh and tests/windows/installer-test.sh: the Wine prefix the Windows programs
# and their tests run in.

# shellcheck source-path=SCRIPTDIR source=log.sh
source "$(dirname "${BASH_SOURCE[0]}")/log.sh"

# A prefix of its own in the build folder, so that nothing of this machine's own Wine set-up (or
# of an earlier run's installs) decides what a test sees. Made once for each Wine version: a
# later run takes it as it is.
vw_wine_prefix() {
    local prefix=$1 ready=$1/.vatcraft-ready wine_version
    # Without WINEDEBUG=-all Debian's wine script says on every start that wine32 is missing;
    # a 64-bit Wine is all that 64-bit programs need.
    wine_version=$(WINEDEBUG=-all wine --version)
    if [ -f "$ready" ] && [ "$(cat "$ready")" = "$wine_version" ]; then
        vw_log "Wine prefix: $prefix ($wine_version)"
        return 0
    fi
    vw_log "Wine prefix: making $prefix ($wine_version)"
    rm -rf "$prefix"
    mkdir -p "$prefix"
    (
        export WINEPREFIX=$prefix WINEDEBUG=-all
        # No menu entries on this machine, and no offer to download Wine's Mono and Gecko (this
        # machine reaches no server for them, and nothing here needs .NET or HTML).
        export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
        wineboot -i
        # A fresh prefix says it is Windows 7.
        winecfg -v win10
        # The first program started before the prefix's set-up has finished may crash.
        wineserver -w
    )
    # Wine draws with this machine's fontconfig fonts, but Qt takes only the fonts in the
    # Windows font folder: Wine's own (Tahoma and its kin stand in for the Windows user
    # interface faces) and the faces the editor's pages were laid out with (Liberation for
    # Arial, IPA Gothic for the Katakana and kanji names). The offscreen platform reads them
    # from there as well (QT_QPA_FONTDIR).
    local fonts=$prefix/drive_c/windows/Fonts font
    mkdir -p "$fonts"
    for font in /usr/share/wine/fonts/*.ttf /usr/share/fonts/truetype/liberation2/*.ttf \
                /usr/share/fonts/truetype/dejavu/*.ttf /usr/share/fonts/opentype/ipafont-gothic/*.ttf; do
        [ -e "$font" ] && cp "$font" "$fonts/"
    done
    echo "$wine_version" > "$ready"
}

# A Wine server for the whole test run, started here with its output going nowhere. Without it
# the first program of each test starts the server and Wine's background programs, which hold
# the test's output pipes open until they end, ~1.5 s after the program: CTest waits that long
# for every test. With it a test program starts in a few hundredths of a second.
vw_wine_server_start() {
    local prefix=$1
    WINEPREFIX=$prefix WINEDEBUG=-all wineserver -p < /dev/null > /dev/null 2>&1
    WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d" wine cmd /c exit < /dev/null > /dev/null 2>&1
}

# Ends the server and what runs in the prefix (nothing else: the prefix is ours).
vw_wine_server_stop() { WINEPREFIX=$1 wineserver -k 2> /dev/null || true; }
