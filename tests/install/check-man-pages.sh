#!/bin/sh
# Man pages as man shows them: each one renders without a warning of groff or man, and its NAME
# line is one that whatis and apropos can read.
#   check-man-pages.sh PAGE.1.gz...
set -eu
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for page in "$@"; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$scratch/text" 2>"$scratch/warnings"
    if [ -s "$scratch/warnings" ]; then
        echo "$page:" >&2; cat "$scratch/warnings" >&2; exit 1
    fi
    name=$(basename "$page" .1.gz)
    grep -q "^NAME" "$scratch/text"
    lexgrog "$page" | grep -q "\"$name - "
done
