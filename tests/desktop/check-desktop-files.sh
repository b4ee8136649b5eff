#!/bin/sh
# The desktop entry, the menu file type, the AppStream metadata and the scalable icon as the
# desktop reads them: the entry and the metadata by their validators, the type by building a MIME
# database from it alone and finding *.cbr there.
#   check-desktop-files.sh DESKTOP_ENTRY MIME_XML METAINFO ICON_SVG SCRATCH_FOLDER
set -eu
entry=$1 xml=$2 metainfo=$3 icon=$4 scratch=$5

desktop-file-validate "$entry"
xmllint --noout "$xml" "$icon"

rm -rf "$scratch" && mkdir -p "$scratch/mime/packages"
cp "$xml" "$scratch/mime/packages/vatcraft.xml"
# It only warns about a package it cannot use, so its warnings and its result are looked at.
XDG_DATA_HOME="$scratch" update-mime-database "$scratch/mime" 2>"$scratch/warnings"
if [ -s "$scratch/warnings" ]; then cat "$scratch/warnings" >&2; exit 1; fi
grep -qx '50:application/x-vatcraft-menu:\*\.cbr' "$scratch/mime/globs2"
grep -q '^application/x-vatcraft-menu$' "$scratch/mime/types"
# The entry opens the type it declares.
grep -qx 'MimeType=application/x-vatcraft-menu;' "$entry"

# Warnings fail the validation as errors do; without the network no address is fetched.
appstreamcli validate --no-net "$metainfo"
# Software centres find the editor through its desktop entry and list it for the type it opens.
grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metainfo"
grep -q '<mediatype>application/x-vatcraft-menu</mediatype>' "$metainfo"
