#!/usr/bin/env bash
# The Debian packages as an administrator installs them. First cbrtool alone in a minimal Debian
# of its own (cbrtool-alone-test.sh): nothing else comes with it. Then on this machine: dpkg -i of
# cbrtool, used alone, then of vatcraft; the programs, the man pages and the completion from the
# installed files, the editor started from its desktop entry with a menu file, the desktop's
# caches updated by their triggers; then dpkg -r of both, after which no file of either package
# is left and the caches have forgotten them.
# Needs root, and installs into the machine itself (.ci/run runs it).
#   package-test.sh CBRTOOL.deb VATCRAFT.deb SOURCE_DIR
set -euo pipefail

title_prefix='RL ZR7100 Vatcraft - '
entry=/usr/share/applications/vatcraft.desktop

# Under the virtual X server of xvfb-run: the desktop's launcher starts the editor from its
# entry with MENU, whose name the window then shows in its title.
if [ "${1-}" = --launch-from-entry ]; then
    menu=$2
    gio launch "$entry" "$menu"
    name=$(basename "$menu")
    window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${title_prefix}${name//./\\.}\$" | head -n 1) ||
        { echo "no window titled '$title_prefix$name'" >&2; exit 1; }
    pid=$(xdotool getwindowpid "$window")
    exe=$(readlink "/proc/$pid/exe")
    [ "$exe" = /usr/bin/vatcraft ] || { echo "the window is of $exe, not the installed editor" >&2; exit 1; }
    kill "$pid"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || exit 0; sleep 0.1; done
    echo "the editor did not end on SIGTERM" >&2
    exit 1
fi

tool_deb=$(realpath "$1") deb=$(realpath "$2") source_dir=$(realpath "$3")
tool=$(dpkg-deb --field "$tool_deb" Package)
package=$(dpkg-deb --field "$deb" Package) version=$(dpkg-deb --field "$deb" Version)
scratch=$(mktemp -d)

self=$(realpath "$0")

fail() { echo "package test: $*" >&2; exit 1; }
# "installed", "config-files", "not-installed", or nothing once dpkg has forgotten the package.
status() { dpkg-query --show --showformat='${db:Status-Status}' "${1:-$package}" 2>/dev/null || true; }
known() { case $(status "$1") in '' | not-installed) return 1 ;; esac; }
cleanup() {
    for p in "$package" "$tool"; do if known "$p"; then dpkg --purge "$p" >/dev/null; fi; done
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

[ "$(id -u)" -eq 0 ] || fail "dpkg -i needs root"
[ "$(dpkg-deb --field "$tool_deb" Version)" = "$version" ] || fail "the two packages have different versions"

bash "$(dirname "$self")/cbrtool-alone-test.sh" "$tool_deb" "$source_dir"

for p in "$package" "$tool"; do
    if known "$p"; then
        echo "package test: removing the $p installed before the test"
        dpkg --purge "$p" >/dev/null
    fi
done

# What the packages hold: their files, and their folders with those that exist before they come.
for d in "$tool_deb" "$deb"; do dpkg-deb --fsys-tarfile "$d" | tar -t; done | sed 's|^\./|/|; s|/$||' | grep -v '^$' |
    sort -u >"$scratch/paths"
existing() { while read -r path; do if [ -e "$path" ]; then echo "$path"; fi; done <"$scratch/paths" | sort; }
existing >"$scratch/before"
# Files named after the programs that the machine had before: the test's leftovers are the others.
named() { find /usr /etc /var/lib -path /usr/local -prune -o \( -iname '*vatcraft*' -o -iname '*cbrtool*' \) -print | sort; }
named >"$scratch/named-before"

echo "== dpkg -i $(basename "$tool_deb"), alone"
dpkg -i "$tool_deb"
[ "$(status "$tool")" = installed ] || fail "$tool is not installed after dpkg -i"
# A sound menu: the corpus file with its pictures past the list set to the blank one.
menu="$scratch/shop menu.cbr"
corpus="$source_dir/tests/fuzz/corpus/two-pictures-no-groups.cbr"
/usr/bin/cbrtool set -o "$menu" "$corpus" $(for n in $(seq 2 12); do echo "product.$n.imageIndex=0"; done)
/usr/bin/cbrtool check --strict "$menu" | grep -q 'OK: 17 of 40 products enabled, no user groups, 2 pictures$' ||
    fail "cbrtool check does not find the sound menu sound"
if /usr/bin/cbrtool check --strict "$corpus" >/dev/null 2>&1; then fail "cbrtool check --strict passes pictures past the list"; fi

echo "== dpkg -i $(basename "$deb")"
dpkg -i "$deb"
[ "$(status)" = installed ] || fail "$package is not installed after dpkg -i"
while read -r path; do [ -e "$path" ] || fail "$path is missing after dpkg -i"; done <"$scratch/paths"

echo "== the installed programs"
# The editor's version, printed on a terminal without any display.
printed=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 vatcraft --version) ||
    fail "vatcraft --version failed"
dpkg --compare-versions "$(head -n 1 <<<"$printed" | awk '{print $NF}')" eq "$version" ||
    fail "vatcraft --version printed '$printed'; the package is $version"
# A menu saved by the installed writer, and checked by the installed reader.
/usr/bin/cbrtool roundtrip "$menu" "$scratch/again.cbr"
cmp "$menu" "$scratch/again.cbr"
head -c 30000 "$menu" >"$scratch/cut.cbr"
if /usr/bin/cbrtool check "$scratch/cut.cbr" >/dev/null 2>&1; then fail "cbrtool check passes a cut file"; fi

echo "== man pages and completion"
for page in vatcraft cbrtool; do
    [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man finds $(man -w "$page") for $page"
    MANWIDTH=80 man "$page" 2>/dev/null | grep -q "^ *$page - " || fail "man $page does not show the page"
    # man-db's trigger indexed the page for whatis and apropos.
    whatis "$page" | grep -q "^$page (1) *- " || fail "whatis does not know $page"
done
bash "$source_dir/tests/install/completion-test.sh" --installed
/usr/bin/python3 "$source_dir/tests/install/man-page-options.py" /usr/bin/cbrtool "$source_dir/src/tools/cbrtool.1.scd" \
    /usr/bin/vatcraft "$source_dir/src/ui/app/vatcraft.1.scd"

echo "== the desktop: menu file type, desktop entry, icons"
# shared-mime-info's and desktop-file-utils' file triggers rebuilt their databases; the package
# has no maintainer scripts of its own.
[ -z "$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -E 'inst$|rm$')" ] || fail "the package has maintainer scripts"
grep -qx '55:application/x-vatcraft-menu:\*\.cbr' /usr/share/mime/globs2 || fail "the MIME database has no .cbr menu type"
gio info -a standard::content-type "$menu" | grep -q ': application/x-vatcraft-menu$' ||
    fail "the desktop does not take the saved menu for a menu file"
gio mime application/x-vatcraft-menu | grep -q 'vatcraft\.desktop' || fail "the desktop does not list the editor for menu files"
icon_cache=/usr/share/icons/hicolor/icon-theme.cache
if [ -e "$icon_cache" ]; then grep -q vatcraft "$icon_cache" || fail "the icon cache was not updated"; fi
xvfb-run --auto-servernum --server-args='-screen 0 1280x1024x24' bash "$self" --launch-from-entry "$menu" ||
    fail "the desktop entry does not open the menu file in the installed editor"

echo "== dpkg -r $package $tool"
dpkg -r "$package" "$tool"
for p in "$package" "$tool"; do
    if known "$p"; then fail "$p is left in the state $(status "$p")"; fi
    [ -z "$(ls /var/lib/dpkg/info/"$p".* 2>/dev/null)" ] || fail "dpkg keeps records of the removed $p"
done
left=$(existing | comm -13 "$scratch/before" -)
[ -z "$left" ] || fail "left behind by dpkg -r: $left"
# (/usr/local is left out: a "cmake --install" of the sources puts the programs there.)
leftovers=$(named | comm -13 "$scratch/named-before" -)
[ -z "$leftovers" ] || fail "left behind by dpkg -r: $leftovers"
if grep -qs vatcraft /usr/share/mime/globs2 /usr/share/applications/mimeinfo.cache /etc/mailcap; then
    fail "the desktop's caches still name the editor"
fi
if [ -e "$icon_cache" ] && grep -q vatcraft "$icon_cache"; then fail "the icon cache still names the editor"; fi
# (man-db's trigger adds pages to the whatis index but purges none: its daily run does.)
if man -w cbrtool >/dev/null 2>&1; then fail "man still finds a page of cbrtool"; fi
echo "package test: $tool and $package $version installed, used and removed without a trace"
