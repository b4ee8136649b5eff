#!/usr/bin/env bash
# Under an X server (windows.sh runs it in xvfb-run): starts a program that shows a window on Qt's
# windows platform and prints "shown", then takes a screenshot of the whole screen.
#   screenshot.sh OUT.png LOG COMMAND...
set -euo pipefail
out=$1 log=$2
shift 2
QT_QPA_PLATFORM=windows "$@" > "$log" 2>&1 &
program=$!
for _ in $(seq 120); do
    grep -q '^shown' "$log" && break
    sleep 0.5
done
if ! grep -q '^shown' "$log"; then
    kill "$program"
    echo "the window was not shown within a minute; the program said:" >&2
    cat "$log" >&2
    exit 1
fi
# Its first paint comes after it is shown.
sleep 1
import -window root "$out"
wait "$program"
