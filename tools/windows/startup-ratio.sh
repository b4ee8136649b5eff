#!/usr/bin/env bash
# The editor's start-up under Wine beside an empty Qt window's: each probe (bench/StartupProbe.cpp,
# built for Windows) starts, paints its window once on the offscreen platform and ends; the time
# from its start to its end is taken from here, seven times each, the two alternating, and the
# medians are compared. Both pay Wine's own start of a process alike.
#   startup-ratio.sh OUT.txt RUNNER... -- EDITOR_PROBE.exe EMPTY_PROBE.exe
set -euo pipefail
out=$1
shift
run=()
while [ "$1" != "--" ]; do run+=("$1"); shift; done
shift
editor=$1 empty=$2
runs=7
elapsed() {
    local start end
    start=$(date +%s%N)
    "${run[@]}" "$1" > /dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# One of each first, not counted: the first start of a program reads its DLLs from the disk.
elapsed "$editor" > /dev/null && elapsed "$empty" > /dev/null
editor_times=() empty_times=()
for _ in $(seq "$runs"); do
    editor_times+=("$(elapsed "$editor")")
    empty_times+=("$(elapsed "$empty")")
done
editor_ms=$(printf '%s\n' "${editor_times[@]}" | median)
empty_ms=$(printf '%s\n' "${empty_times[@]}" | median)
{
    echo "editor probe, ms: ${editor_times[*]}"
    echo "empty Qt window, ms: ${empty_times[*]}"
    awk -v e="$editor_ms" -v z="$empty_ms" 'BEGIN {
        printf "median start to first paint and exit under Wine: editor %d ms, empty Qt window %d ms, ratio %.2f\n", e, z, e / z }'
} | tee "$out"
