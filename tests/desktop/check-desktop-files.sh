#!/bin/sh
# The desktop entry, the menu file type, the AppStream metadata and the scalable icon as the
# desktop reads them: the entry and the metadata by their validators, the type by building a MIME
# database from it alone and finding *.cbr there, and by GIO's guess of a file's type.
#   check-desktop-files.sh DESKTOP_ENTRY MIME_XML METAINFO ICON_SVG MENU_FILE SCRATCH_FOLDER
set -eu
entry=$1 xml=$2 metainfo=$3 icon=$4 menu=$5 scratch=$6

desktop-file-validate "$entry"
xmllint --noout "$xml" "$icon"

rm -rf "$scratch" && mkdir -p "$scratch/mime/packages"
cp "$xml" "$scratch/mime/packages/vatcraft.xml"
# It only warns about a package it cannot use, so its warnings and its result are looked at.
XDG_DATA_HOME="$scratch" update-mime-database "$scratch/mime" 2>"$scratch/warnings"
if [ -s "$scratch/warnings" ]; then cat "$scratch/warnings" >&2; exit 1; fi
grep -qx '55:application/x-vatcraft-menu:\*\.cbr' "$scratch/mime/globs2"
grep -q '^application/x-vatcraft-menu$' "$scratch/mime/types"

# Beside the desktop's own types, as GIO (file managers, the open dialogs) tells a menu file from
# a comic book archive of the same name.
mkdir -p "$scratch/desktop/mime/packages" "$scratch/home"
cp /usr/share/mime/packages/freedesktop.org.xml "$xml" "$scratch/desktop/mime/packages/"
XDG_DATA_DIRS="$scratch/desktop" update-mime-database "$scratch/desktop/mime"
printf 'Rar!\032\007\000' >"$scratch/comic.cbr"
cp "$menu" "$scratch/menu.cbr"
content_type() {
    XDG_DATA_DIRS="$scratch/desktop" XDG_DATA_HOME="$scratch/home" gio info -a standard::content-type "$1" |
        sed -n 's/^ *standard::content-type: //p'
}
[ "$(content_type "$scratch/menu.cbr")" = application/x-vatcraft-menu ]
[ "$(content_type "$scratch/comic.cbr")" = application/vnd.comicbook-rar ]
# The entry opens the type it declares.
grep -qx 'MimeType=application/x-vatcraft-menu;' "$entry"

# Warnings fail the validation as errors do; without the network no address is fetched.
appstreamcli validate --no-net "$metainfo"
# Software centres find the editor through its desktop entry and list it for the type it opens.
grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metainfo"
grep -q '<mediatype>application/x-vatcraft-menu</mediatype>' "$metainfo"
