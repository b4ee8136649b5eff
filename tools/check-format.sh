#!/usr/bin/env bash
# Checks that the tree follows its own layout: every C and C++ file as .clang-format lays it out,
# and every text file as .editorconfig says (UTF-8 with LF line ends, a final newline, no trailing
# white space outside Markdown, tabs only in scdoc pages). Fuzz seeds are left as they are.
# Prints each file that does not and exits 1; exits 0 when the tree is clean.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
sources=$(git ls-files '*.cpp' '*.h' '*.c')
# shellcheck disable=SC2086
if ! clang-format --dry-run -Werror $sources; then
    echo "check-format: the files above differ from .clang-format (clang-format -i FILE mends them)"
    status=1
fi

while IFS= read -r f; do
    case "$f" in tests/fuzz/*) continue ;; esac
    [ -f "$f" ] || continue
    grep -Iq . "$f" 2>/dev/null || continue  # binary, or empty
    problems=()
    grep -q $'\r' "$f" && problems+=("CR LF line ends")
    [ "$(tail -c1 "$f" | od -An -tx1 | tr -d ' ')" = "0a" ] || problems+=("no final newline")
    case "$f" in *.md) ;; *) grep -qE '[[:space:]]+$' "$f" && problems+=("trailing white space") ;; esac
    case "$f" in *.scd) ;; *) grep -q $'\t' "$f" && problems+=("tabs") ;; esac
    iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1 || problems+=("not UTF-8")
    if [ ${#problems[@]} -gt 0 ]; then
        echo "$f: ${problems[*]}"
        status=1
    fi
done < <(git ls-files)
[ $status -eq 0 ] && echo "check-format: the tree follows .clang-format and .editorconfig"
exit $status
