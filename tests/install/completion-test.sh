#!/usr/bin/env bash
# cbrtool's bash completion, driven as bash drives it on a Tab: the line split into words as bash
# splits it, the completion function called, its offers compared, in a folder of sample files.
#   completion-test.sh COMPLETION_SCRIPT       the script as it is sourced by bash-completion
#   completion-test.sh --installed             the one bash-completion finds for cbrtool itself
set -u
source /usr/share/bash-completion/bash_completion
if [ "$1" = --installed ]; then
    # Loaded on demand, as an interactive shell loads it on the first Tab after "cbrtool".
    __load_completion cbrtool || { echo "bash-completion finds no completion for cbrtool" >&2; exit 1; }
else
    source "$1"
fi
function=$(complete -p cbrtool | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
[ -n "$function" ] || { echo "no completion function is set for cbrtool" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
touch menu.cbr OTHER.CBR 'two words.cbr' shop.json page.html notes.txt
mkdir folder

# COMP_WORDS as bash makes them: blanks end a word unless escaped, "=" is a word of its own, and
# after a blank the word being completed is the empty one.
split_line() {
    local line=$1 word="" i c
    COMP_WORDS=()
    for ((i = 0; i < ${#line}; i++)); do
        c=${line:i:1}
        case $c in
            \\) word+=$c${line:i+1:1}; ((i++)) ;;
            ' ') [ -n "$word" ] && COMP_WORDS+=("$word"); word="" ;;
            =) [ -n "$word" ] && COMP_WORDS+=("$word"); COMP_WORDS+=("="); word="" ;;
            *) word+=$c ;;
        esac
    done
    if [ -n "$word" ] || [ "${line: -1}" = ' ' ]; then COMP_WORDS+=("$word"); fi
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
}

failures=0
# expect LINE OFFERS: a Tab at the end of LINE offers OFFERS (sorted, one blank between them).
expect() {
    local line=$1 wanted=$2 got
    split_line "$line"
    COMPREPLY=()
    "$function" cbrtool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' ')
    if [ "$got" != "$wanted" ]; then
        printf 'FAIL: "%s" offers [%s], expected [%s]\n' "$line" "$got" "$wanted"
        failures=$((failures + 1))
    fi
}

menus='OTHER.CBR folder menu.cbr two words.cbr'
# Commands and the options before them.
expect 'cbrtool '                         'build check copy-product diff dump roundtrip set sheet'
expect 'cbrtool d'                        'diff dump'
expect 'cbrtool -'                        '--help --version'
expect 'cbrtool --version '               ''
# Each command's options, and its arguments by position.
expect 'cbrtool dump --'                  '--help --pictures'
expect 'cbrtool dump '                    "$menus"
expect 'cbrtool dump --pictures m'        'menu.cbr'
expect 'cbrtool dump menu.cbr '           ''
expect 'cbrtool check '                   "$menus"
expect 'cbrtool check menu.cbr OTHER.CBR ' "$menus"
expect 'cbrtool check --'                 '--help --json --strict'
expect 'cbrtool build -'                  '--base --help --strict'
expect 'cbrtool build '                   'folder shop.json'
expect 'cbrtool build shop.json '         "$menus"
expect 'cbrtool build shop.json out.cbr ' ''
expect 'cbrtool build --base '            "$menus"
expect 'cbrtool build --base='            "$menus"
expect 'cbrtool build --base=m'           'menu.cbr'
expect 'cbrtool build --base menu.cbr '   'folder shop.json'
expect 'cbrtool build --strict --base=menu.cbr s' 'shop.json'
expect 'cbrtool diff --'                  '--all --help --json --quiet'
expect 'cbrtool diff --quiet menu.cbr '   "$menus"
expect 'cbrtool diff menu.cbr OTHER.CBR ' ''
expect 'cbrtool roundtrip menu.cbr '      "$menus"
expect 'cbrtool sheet --'                 '--enabled-only --help --language'
expect 'cbrtool sheet --language '        'English French French\ Canadian German Italian Katakana Portuguese Russian Spanish Swedish'
expect 'cbrtool sheet --language French'  'French French\ Canadian'
expect 'cbrtool sheet --language French\ ' 'French\ Canadian'
expect 'cbrtool sheet --language Katakana ' "$menus"
expect 'cbrtool sheet menu.cbr '          'OTHER.CBR folder menu.cbr page.html two words.cbr'
expect 'cbrtool sheet menu.cbr OTHER.CBR ' 'folder page.html'
expect 'cbrtool sheet menu.cbr page.html ' ''
# set: the menu, then assignments; -o takes a menu file. copy-product: A N B M.
expect 'cbrtool set '                     "$menus"
expect 'cbrtool set menu.cbr '            ''
expect 'cbrtool set --'                   '--help --output'
expect 'cbrtool set -o '                  "$menus"
expect 'cbrtool set -o out.cbr m'         'menu.cbr'
expect 'cbrtool copy-product '            "$menus"
expect 'cbrtool copy-product menu.cbr 3'  '3 30 31 32 33 34 35 36 37 38 39'
expect 'cbrtool copy-product menu.cbr 3 ' "$menus"
expect 'cbrtool copy-product -o x.cbr menu.cbr 3 OTHER.CBR 4' '4 40'
expect 'cbrtool copy-product menu.cbr 3 OTHER.CBR 12 ' ''
# After "--" every word is a file, even one that looks like an option.
expect 'cbrtool check -- -'               ''
expect 'cbrtool build -- --base '         "$menus"
expect 'cbrtool unknown '                 ''

[ "$failures" -eq 0 ] || { echo "$failures completion cases failed" >&2; exit 1; }
