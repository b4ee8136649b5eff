#!/usr/bin/env bash
# cbrtool.exe under Wine: every menu of the corpus rewritten (roundtrip) and dumped as the Linux
# build rewrites and dumps it, byte for byte and line for line, when a Linux cbrtool is given
# (else each menu that reads back as its own bytes); a dump piped into build through standard input
# and output gives the same bytes; a name in UTF-8 is found and shown, and a sheet is not written
# over a menu under one; check records the file's SHA-256 as sha256sum gives it; a missing file is
# reported in Windows' words.
#   cbrtool-under-wine.sh RUNNER... -- CBRTOOL.exe CORPUS LINUX_CBRTOOL|"" WORK
set -euo pipefail
run=()
while [ "$1" != "--" ]; do run+=("$1"); shift; done
shift
tool=$1 corpus=$2 linux=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
failures=0 menus=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
wintool() { "${run[@]}" "$tool" "$@"; }

for menu in "$corpus"/*.cbr; do
    menus=$((menus + 1))
    name=$(basename "$menu")
    cp "$menu" "$work/in.cbr"
    status=0
    wintool roundtrip "$work/in.cbr" "$work/win.cbr" 2> "$work/win.err" || status=$?
    wintool dump --pictures "$work/in.cbr" > "$work/win.json" 2> /dev/null || true
    if [ -n "$linux" ]; then
        linux_status=0
        "$linux" roundtrip "$work/in.cbr" "$work/linux.cbr" 2> "$work/linux.err" || linux_status=$?
        "$linux" dump --pictures "$work/in.cbr" > "$work/linux.json" 2> /dev/null || true
        [ "$status" = "$linux_status" ] || fail "$name: roundtrip status $status, on Linux $linux_status"
        [ "$status" != 0 ] || cmp -s "$work/win.cbr" "$work/linux.cbr" || fail "$name: roundtrip bytes differ"
        cmp -s "$work/win.json" "$work/linux.json" || fail "$name: dump differs"
        # Messages name the file as it was given, and end their lines as the Linux build's do.
        cmp -s "$work/win.err" "$work/linux.err" || fail "$name: messages differ"
    elif [ "$status" = 0 ]; then
        cmp -s "$work/win.cbr" "$work/in.cbr" || echo "note: $name is rewritten with other bytes (no Linux build to compare)"
    fi
    if [ "$status" = 0 ]; then
        wintool dump --pictures - < "$work/in.cbr" | wintool build - - > "$work/piped.cbr" 2> /dev/null ||
            fail "$name: dump - | build - - failed"
        cmp -s "$work/piped.cbr" "$work/win.cbr" || fail "$name: dump - | build - - gave other bytes"
    fi
    rm -f "$work"/in.cbr "$work"/win.* "$work"/linux.* "$work"/piped.cbr
done

# A name that the ANSI code page cannot hold.
good=$corpus/two-pictures-no-groups.cbr
cp "$good" "$work/MENÜ 日本.cbr"
out=$(wintool check "$work/MENÜ 日本.cbr" 2>&1) || fail "check of a UTF-8 name: $out"
case $out in *"MENÜ 日本.cbr: "*) ;; *) fail "the UTF-8 name came back as: $out" ;; esac
wintool roundtrip "$work/MENÜ 日本.cbr" "$work/KOPIE Ä.cbr" || fail "roundtrip to a UTF-8 name"
[ -f "$work/KOPIE Ä.cbr" ] || fail "the copy is not under its UTF-8 name"
status=0
wintool sheet "$good" "$work/MENÜ 日本.cbr" > /dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "a sheet over a menu under a UTF-8 name gave status $status"
cmp -s "$good" "$work/MENÜ 日本.cbr" || fail "a sheet was written over a menu under a UTF-8 name"

# The file's SHA-256 that check records is the one sha256sum gives.
want=$(sha256sum "$good" | cut -c1-64)
case $(wintool check --json "$good" 2>/dev/null) in
    *"\"sha256\": \"$want\""*) ;;
    *) fail "check --json records another SHA-256 than sha256sum's $want" ;;
esac

# The system's own words for a file that is not there, not the C library's.
status=0
out=$(wintool check "$work/missing.cbr" 2>&1) || status=$?
[ "$status" = 2 ] || fail "a missing file gave status $status"
case $out in *"No such file or directory"*) fail "a missing file in the C library's words: $out" ;; esac
case $out in *"missing.cbr: cannot open: "?*) ;; *) fail "a missing file: $out" ;; esac

echo "$menus menus; $((menus + 3 - failures)) passed, $failures failed"
[ "$failures" = 0 ]
