#!/usr/bin/env bash
# The cbrtool package alone, as a headless service box gets it: a minimal Debian of this machine's
# release made in a folder with debootstrap, the package installed there with apt from the
# release's archive as the machine's apt sources name it, and then used there. Fails when
# anything but cbrtool itself came with it (no Qt, no X, no Mesa: nothing a minimal system lacks),
# and when it does not run without the editor's libraries.
# Needs root and the archive (about half a minute); .ci/run runs it through package-test.sh.
#   cbrtool-alone-test.sh CBRTOOL.deb SOURCE_DIR
set -euo pipefail
deb=$(realpath "$1") source_dir=$(realpath "$2")
fail() { echo "cbrtool alone: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "debootstrap and chroot need root"

# The release and the archive this machine installs from, so that the package's dependencies,
# found by dpkg-shlibdeps against this machine's libraries, are the ones there.
# shellcheck disable=SC1091
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -n 1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $0 !~ /security/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || fail "no Debian archive in this machine's apt sources"

root=$(mktemp -d /var/tmp/cbrtool-alone-XXXXXX)
trap 'rm -rf "$root"' EXIT
echo "== a minimal $suite in $root"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.log" 2>&1 || { cat "$root.log" >&2; rm -f "$root.log"; fail "debootstrap failed"; }
rm -f "$root.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 "$@"; }
installed() { in_root dpkg-query --show --showformat='${Package}\n' | sort; }
installed >"$root/before"

echo "== apt install ./$(basename "$deb") there"
cp "$deb" "$root/tmp/cbrtool.deb"
in_root apt-get update -qq 2>/dev/null
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/cbrtool.deb >/dev/null 2>&1 ||
    fail "apt-get install failed"
installed >"$root/after"
came=$(comm -13 "$root/before" "$root/after" | paste -sd ' ')
[ "$came" = cbrtool ] || fail "installing cbrtool brought more than cbrtool: $came"
if grep -E '^(libqt|qt6|libx11|libxcb|libgl|libegl|mesa|libwayland)' "$root/after"; then
    fail "a Qt, X or Mesa package is in the system"
fi
echo "cbrtool came alone: $(wc -l <"$root/after") packages in all, none of Qt, X or Mesa"

echo "== cbrtool there, without the editor's libraries"
cp "$source_dir/tests/fuzz/corpus/two-pictures-no-groups.cbr" "$root/tmp/shop.cbr"
in_root cbrtool --version | grep -qx "cbrtool $(dpkg-deb --field "$deb" Version)" || fail "cbrtool --version"
in_root cbrtool set -o /tmp/fryer.cbr /tmp/shop.cbr product.3.cookTemp=340 lane.ALL.1=2 || fail "cbrtool set"
in_root cbrtool diff /tmp/shop.cbr /tmp/fryer.cbr >"$root/diff" && fail "diff finds the menus equal"
grep -qx 'product 3 cookTemp: 350 -> 340' "$root/diff" || fail "diff does not show the change: $(cat "$root/diff")"
refused=$(in_root cbrtool copy-product /tmp/shop.cbr 1 /tmp/fryer.cbr 20 2>&1) && fail "copy-product copied a duplicated name"
grep -q 'Product name is duplicated!$' <<<"$refused" || fail "copy-product: $refused"
in_root cbrtool check --json /tmp/fryer.cbr | grep -q '"reads": true' || fail "check --json"
in_root cbrtool sheet /tmp/fryer.cbr /tmp/fryer.html && grep -q '<!DOCTYPE html>' "$root/tmp/fryer.html" ||
    fail "cbrtool sheet"
echo "cbrtool alone: installed and used in a minimal $suite"
