# shellcheck shell=bash
# Sourced by deps.sh and wine.sh, and so by windows.sh and the installer test: how the steps of the
# Windows build say what they do.

# Says what a step does, on standard error.
vw_log() { printf '== %s\n' "$*" >&2; }
