#!/bin/sh
# The desktop entry and the menu file type as the desktop reads them: the entry by Debian's
# validator, the type by building a MIME database from it alone and finding *.cbr there.
#   check-desktop-files.sh DESKTOP_ENTRY MIME_XML SCRATCH_FOLDER
set -eu
entry=$1 xml=$2 scratch=$3

desktop-file-validate "$entry"
xmllint --noout "$xml"

rm -rf "$scratch" && mkdir -p "$scratch/mime/packages"
cp "$xml" "$scratch/mime/packages/vatcraft.xml"
# It only warns about a package it cannot use, so its warnings and its result are looked at.
XDG_DATA_HOME="$scratch" update-mime-database "$scratch/mime" 2>"$scratch/warnings"
if [ -s "$scratch/warnings" ]; then cat "$scratch/warnings" >&2; exit 1; fi
grep -qx '50:application/x-vatcraft-menu:\*\.cbr' "$scratch/mime/globs2"
grep -q '^application/x-vatcraft-menu$' "$scratch/mime/types"
# The entry opens the type it declares.
grep -qx 'MimeType=application/x-vatcraft-menu;' "$entry"
