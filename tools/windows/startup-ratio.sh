#!/usr/bin/env bash
# The editor's start-up under Wine beside an empty Qt window's: each probe (bench/StartupProbe.cpp,
# built for Windows) starts, paints its window once on the offscreen platform, prints the time
# from its process's creation to the end of that paint, and ends. Seven runs each, the two
# alternating; the medians are compared. Also the whole run as seen from here, Wine's own start
# of a process included.
#   startup-ratio.sh OUT.txt RUNNER... -- EDITOR_PROBE.exe EMPTY_PROBE.exe
set -euo pipefail
out=$1
shift
run=()
while [ "$1" != "--" ]; do run+=("$1"); shift; done
shift
editor=$1 empty=$2
runs=7
# "IN-PROCESS-MS WHOLE-RUN-MS"
elapsed() {
    local start end inside
    start=$(date +%s%N)
    inside=$("${run[@]}" "$1" 2> /dev/null | tr -d '\r')
    end=$(date +%s%N)
    echo "$((inside / 1000000)) $(((end - start) / 1000000))"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# One of each first, not counted: the first start of a program reads its DLLs from the disk.
elapsed "$editor" > /dev/null && elapsed "$empty" > /dev/null
editor_times=() empty_times=()
for _ in $(seq "$runs"); do
    editor_times+=("$(elapsed "$editor")")
    empty_times+=("$(elapsed "$empty")")
done
column() { printf '%s\n' "${@:2}" | cut -d' ' -f"$1" | median; }
{
    echo "editor probe (in-process whole-run), ms: ${editor_times[*]}"
    echo "empty Qt window (in-process whole-run), ms: ${empty_times[*]}"
    awk -v e="$(column 2 "${editor_times[@]}")" -v z="$(column 2 "${empty_times[@]}")" 'BEGIN {
        printf "whole run from here, medians: editor %d ms, empty Qt window %d ms, ratio %.2f\n", e, z, e / z }'
    awk -v e="$(column 1 "${editor_times[@]}")" -v z="$(column 1 "${empty_times[@]}")" 'BEGIN {
        printf "process start to first paint under Wine, medians: editor %d ms, empty Qt window %d ms, ratio %.2f\n", e, z, e / z }'
} | tee "$out"
