#!/usr/bin/env bash
# Saves onto a FAT file system, as a menu reaches the fryer on a USB stick: a new menu and one over
# an existing menu, a sheet over an existing page, and after the file system is mounted anew every
# byte is there and no temporary file is left. Through fusefat, and through the kernel's vfat where
# this machine has it (root and a loop device).
#   fat-save-test.sh CBRTOOL
# Exit status 77 (skipped) only when no FAT file system can be mounted here at all.
set -euo pipefail
cbrtool=$1
# A sheet names the moment it was made; one moment for all of them, so that two can be compared.
export SOURCE_DATE_EPOCH=1798761600
work=$(mktemp -d)
mounted=()
cleanup() {
    local m
    for m in "${mounted[@]}"; do
        fusermount -u "$m" 2>/dev/null || umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($1): $2" >&2
    exit 1
}

# Two different menus, made on the ordinary disk.
echo '{}' | "$cbrtool" build - "$work/a.cbr" 2>/dev/null
"$cbrtool" dump --pictures "$work/a.cbr" | sed '0,/"cookTime": [0-9]*/s//"cookTime": 321/' |
    "$cbrtool" build - "$work/b.cbr" 2>/dev/null
cmp -s "$work/a.cbr" "$work/b.cbr" && fail setup "the two menus are the same"

# The saves on the mounted FAT file system at $1, checked again after mount_again.
exercise() {
    local how=$1 at=$2
    "$cbrtool" roundtrip "$work/a.cbr" "$at/menu.cbr" || fail "$how" "saving a new menu"
    "$cbrtool" roundtrip "$work/b.cbr" "$at/menu.cbr" || fail "$how" "saving over an existing menu"
    cmp -s "$work/b.cbr" "$at/menu.cbr" || fail "$how" "the menu saved over the old one differs"
    "$cbrtool" sheet "$work/a.cbr" "$at/view.html" || fail "$how" "writing a new sheet"
    "$cbrtool" sheet "$work/b.cbr" "$at/view.html" || fail "$how" "writing a sheet over the old one"
    "$cbrtool" sheet "$work/b.cbr" - >"$work/view.html"
    cmp -s "$work/view.html" "$at/view.html" || fail "$how" "the sheet differs"
}
check_again() {
    local how=$1 at=$2
    cmp -s "$work/b.cbr" "$at/menu.cbr" || fail "$how" "the menu differs once mounted again"
    cmp -s "$work/view.html" "$at/view.html" || fail "$how" "the sheet differs once mounted again"
    local left
    left=$(cd "$at" && ls -A | grep -v -x -e menu.cbr -e view.html || true)
    [ -z "$left" ] || fail "$how" "left behind: $left"
}

ran=0

# fusefat, a FAT file system in user space: modes and owners cannot be set on it at all (ENOSYS).
fuse_reason=""
if [ ! -c /dev/fuse ]; then
    fuse_reason="no /dev/fuse"
elif ! { : <>/dev/fuse; } 2>/dev/null; then
    fuse_reason="/dev/fuse cannot be opened"
fi
if [ -z "$fuse_reason" ]; then
    mkfs.vfat -C "$work/fuse.img" 8192 >/dev/null
    mkdir "$work/fuse"
    if fusefat -o rw+ "$work/fuse.img" "$work/fuse" >"$work/fusefat.log" 2>&1 &&
        mountpoint -q "$work/fuse"; then
        mounted+=("$work/fuse")
        exercise fusefat "$work/fuse"
        fusermount -u "$work/fuse"
        mounted=()
        fusefat -o rw+ "$work/fuse.img" "$work/fuse" >>"$work/fusefat.log" 2>&1
        mounted+=("$work/fuse")
        check_again fusefat "$work/fuse"
        fusermount -u "$work/fuse"
        mounted=()
        echo "fusefat: passed"
        ran=$((ran + 1))
    else
        fuse_reason="fusefat could not mount: $(tr '\n' ' ' <"$work/fusefat.log")"
    fi
fi
[ -n "$fuse_reason" ] && echo "fusefat: skipped, $fuse_reason"

# The kernel's vfat, where it is there to be mounted.
if [ "$(id -u)" -eq 0 ] && grep -qw vfat /proc/filesystems 2>/dev/null; then
    mkfs.vfat -C "$work/kernel.img" 8192 >/dev/null
    mkdir "$work/kernel"
    if mount -t vfat -o loop,uid=0,gid=0,fmask=0022 "$work/kernel.img" "$work/kernel" 2>/dev/null; then
        mounted+=("$work/kernel")
        exercise vfat "$work/kernel"
        umount "$work/kernel"
        mounted=()
        mount -t vfat -o loop "$work/kernel.img" "$work/kernel"
        mounted+=("$work/kernel")
        check_again vfat "$work/kernel"
        umount "$work/kernel"
        mounted=()
        echo "vfat: passed"
        ran=$((ran + 1))
    else
        echo "vfat: skipped, no loop device could be mounted"
    fi
else
    echo "vfat: skipped, this kernel has no vfat (or not root)"
fi

if [ "$ran" -eq 0 ]; then
    echo "SKIPPED: no FAT file system could be mounted here"
    exit 77
fi
