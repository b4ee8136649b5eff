#!/usr/bin/env bash
# The installer and the ZIP as an operator meets them, under Wine on a virtual display (run it in
# xvfb-run), in a Wine prefix of its own made afresh:
#   installer-test.sh SETUP.exe PACKAGE.zip MENU.cbr WORK
#  1. the ZIP unpacked: cbrtool.exe and vatcraft.exe run from it with nothing but what it holds;
#  2. the installer run silently (/S): the programs in Program Files, the Start menu entry, .cbr
#     associated with the editor (ProgID, icon, "...\vatcraft.exe" "%1"), the folder on PATH, and
#     cbrtool reachable from a new command prompt;
#  3. a menu opened as Explorer opens it on a double click (start, which follows the association):
#     the editor's window names it; Ctrl+S saves it; its bytes are then the editor's for that menu;
#  4. the uninstaller run silently: no file, folder, shortcut or key of the program is left.
set -euo pipefail
setup=$(realpath "$1") zip=$(realpath "$2") menu=$(realpath "$3") work=$4
here=$(dirname "$(realpath "$0")")
root=$(realpath "$here/../..")
rm -rf "$work" && mkdir -p "$work"
work=$(realpath "$work")
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
step() { echo "-- $*"; }
reg_value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v n="$2" '$1 == n { $1 = ""; $2 = ""; sub(/^  */, ""); print }'; }
reg_default() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | awk '/REG_SZ|REG_EXPAND_SZ/ { sub(/^.*REG_(EXPAND_)?SZ */, ""); print }'; }

step "a fresh Wine prefix"
(
    # shellcheck source=../../tools/windows/wine.sh
    source "$root/tools/windows/wine.sh"
    vw_wine_prefix "$WINEPREFIX"
)

step "the ZIP, from its own folder alone"
mkdir -p "$work/zip" && unzip -q "$zip" -d "$work/zip"
unpacked=$(echo "$work"/zip/*/)
out=$(wine "$unpacked/cbrtool.exe" check "$menu" 2>&1 | tr -d '\r') || fail "cbrtool from the ZIP: $out"
case $out in *"products enabled"*) ;; *) fail "cbrtool from the ZIP said: $out" ;; esac
out=$(wine "$unpacked/vatcraft.exe" --version 2>&1 | tr -d '\r') || true
[ "$out" = "Vatcraft $(wine "$unpacked/cbrtool.exe" --version | tr -d '\r' | cut -d' ' -f2)" ] ||
    fail "vatcraft --version from the ZIP said: $out"

step "silent install"
wine "$setup" /S
wineserver -w
program_files=$WINEPREFIX/drive_c/Program\ Files/Vatcraft
start_menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Vatcraft
for file in vatcraft.exe cbrtool.exe Qt6Widgets.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
            licenses/LGPL-3.0.txt licenses/THIRD-PARTY.txt Uninstall.exe; do
    [ -f "$program_files/$file" ] || fail "not installed: $file"
done
[ -f "$start_menu/Vatcraft.lnk" ] || fail "no Start menu entry: $(ls "$start_menu" 2>&1)"
progid=$(reg_default 'HKLM\Software\Classes\.cbr')
[ "$progid" = "Vatcraft.MenuFile" ] || fail ".cbr is associated with '$progid'"
command=$(reg_default "HKLM\\Software\\Classes\\$progid\\shell\\open\\command")
[ "$command" = '"C:\Program Files\Vatcraft\vatcraft.exe" "%1"' ] || fail "the open command is $command"
icon=$(reg_default "HKLM\\Software\\Classes\\$progid\\DefaultIcon")
[ "$icon" = 'C:\Program Files\Vatcraft\vatcraft.exe,0' ] || fail "the icon is $icon"
environment='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
case ";$(reg_value "$environment" Path);" in *';C:\Program Files\Vatcraft;'*) ;; *) fail "not on PATH" ;; esac
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vatcraft'
version=$(reg_value "$uninstall_key" DisplayVersion)
[ -n "$version" ] || fail "no uninstall entry with a version"
out=$(cd "$work" && wine cmd /c "cbrtool --version" 2>&1 | tr -d '\r')
[ "$out" = "cbrtool $version" ] || fail "cbrtool from a command prompt said: $out"

step "a menu opened from its icon, saved with Ctrl+S"
cp "$menu" "$work/Öl menu.cbr"
wine "$program_files/cbrtool.exe" roundtrip "$work/Öl menu.cbr" "$work/expected.cbr" || fail "roundtrip by the installed cbrtool"
wine start /unix "$work/Öl menu.cbr"
window=
for _ in $(seq 60); do
    window=$(xdotool search --name '^RL ZR7100 Vatcraft - Öl menu\.cbr$' 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    sleep 0.5
done
if [ -z "$window" ]; then
    fail "no editor window named the menu; windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
else
    sleep 2
    touch -d @946684800 "$work/Öl menu.cbr"  # 2000-01-01 00:00 UTC, whatever the time zone
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    xdotool key --window "$window" ctrl+s
    for _ in $(seq 20); do
        [ "$(stat -c %Y "$work/Öl menu.cbr")" -gt 946684800 ] && break
        sleep 0.5
    done
    [ "$(stat -c %Y "$work/Öl menu.cbr")" -gt 946684800 ] || fail "Ctrl+S wrote nothing"
    cmp -s "$work/Öl menu.cbr" "$work/expected.cbr" || fail "the saved menu's bytes are not the editor's"
    ls -a "$work" | grep -q 'vatcraft-' && fail "a temporary file was left: $(ls -a "$work")"
fi
wineserver -k || true

step "silent uninstall"
wine "$program_files/Uninstall.exe" /S
wineserver -w
for _ in $(seq 20); do
    [ -e "$program_files" ] || [ -e "$start_menu" ] || break
    sleep 0.5
done
[ -e "$program_files" ] && fail "left in Program Files: $(find "$program_files")"
[ -e "$start_menu" ] && fail "left in the Start menu: $(find "$start_menu")"
for key in 'HKLM\Software\Classes\.cbr' 'HKLM\Software\Classes\Vatcraft.MenuFile' "$uninstall_key" \
           'HKLM\Software\Vatcraft'; do
    wine reg query "$key" > /dev/null 2>&1 && fail "key left: $key"
done
case ";$(reg_value "$environment" Path);" in *'Vatcraft'*) fail "still on PATH" ;; esac
wineserver -k || true

echo "installer test: $failures failed"
[ "$failures" = 0 ]
