#!/usr/bin/env bash
# Checks a Windows installer and portable ZIP under Wine, from what they hold alone: no DLL search
# path is given, so a DLL or plugin that is not in them fails the program run from them.
#   package-check.sh PREFIX SETUP.exe PACKAGE.zip WORK-DIR SHORTCUT-FOLDER -- PROGRAM.exe [ARGUMENT]...
# unpacks the ZIP into WORK-DIR and runs PROGRAM from it; installs SETUP silently into a folder
# of the prefix's C: drive, checks that the Start menu folder SHORTCUT-FOLDER was made, runs
# PROGRAM from the installed folder, uninstalls and checks that the folder and the shortcuts
# are gone. Each run of PROGRAM must end with status 0.
set -euo pipefail
prefix=$(realpath "$1") setup=$(realpath "$2") zip=$(realpath "$3") work=$4 shortcuts=$5
shift 5
[ "${1:-}" = "--" ] && shift
here=$(dirname "$(realpath "$0")")
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"

echo "-- portable ZIP: $(basename "$zip")"
rm -rf "$work" && mkdir -p "$work/zip"
unzip -q "$zip" -d "$work/zip"
unpacked=$(echo "$work"/zip/*/)
"$here/wine-run" --prefix "$prefix" -- "$unpacked$1" "${@:2}"

echo "-- installer: $(basename "$setup")"
installed=$prefix/drive_c/vatcraft-package-check
rm -rf "$installed"
# NSIS takes the install folder from a /D= that comes last and is not quoted.
wine "$setup" /S '/D=C:\vatcraft-package-check'
wineserver -w
start_menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$shortcuts"
[ -d "$start_menu" ] || { echo "no Start menu folder $shortcuts" >&2; exit 1; }
ls "$start_menu"
"$here/wine-run" --prefix "$prefix" -- "$installed/$1" "${@:2}"

echo "-- uninstaller"
wine "$installed/Uninstall.exe" /S
wineserver -w
# The uninstaller runs from a copy of itself, which may still be ending when the first one has.
for _ in $(seq 20); do
    [ -e "$installed" ] || [ -e "$start_menu" ] || break
    sleep 0.5
done
if [ -e "$installed" ] || [ -e "$start_menu" ]; then
    echo "left after the uninstall:" >&2
    find "$installed" "$start_menu" 2>/dev/null >&2
    exit 1
fi
echo "package check: the ZIP and the installed programs ran; the uninstall left nothing"
