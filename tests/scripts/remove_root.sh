#!/usr/bin/env bash
# Taking down a chroot that a killed run left with a bind mount inside: the bound folder's
# files survive, the root goes, and nothing is deleted while a mount cannot be taken down.
# Binds a scratch folder, never a real /dev, in a mount namespace of its own where one can be
# made (as root, or as a user where user namespaces are allowed), so that nothing it mounts is
# ever seen outside. Without the right to mount, it is skipped (77).
set -uo pipefail
source "$(dirname "$0")/own-mounts.sh"
enter_own_mount_namespace "$0" || true
source "$(dirname "$0")/../../scripts/lib/remove-root.sh"

scratch=$(mktemp -d)
trap 'umount -R "$scratch"/*/dev 2>/dev/null; umount -lR "$scratch"/*/dev 2>/dev/null; rm -rf --one-file-system "$scratch"' EXIT
mkdir -p "$scratch/host-dev/pts" "$scratch/probe/dev"
touch "$scratch/host-dev/precious" "$scratch/host-dev/pts/also-precious"
if [ "$(id -u)" -ne 0 ] || ! mount --bind "$scratch/host-dev" "$scratch/probe/dev" 2>/dev/null; then
  echo "SKIP: needs root and bind mounts"; exit 77
fi
umount "$scratch/probe/dev"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
host_files_intact() { [ -e "$scratch/host-dev/precious" ] && [ -e "$scratch/host-dev/pts/also-precious" ]; }
listed_under() { mounts_under "$1" | tr '\0' '\n'; }

# A leftover as the script binds it (recursive, then a slave), and one left shared because the
# run was stopped in between; the nested mount stands for /dev/pts. The bound folder is on the
# root's own file system, as the host's /tmp/.X11-unix is: only the mount table tells it apart.
# Roots whose path holds a space, a quote or a backslash, which the mount table escapes.
for name in "root" "a root" "it's \"a\" root" 'back\slash root'; do
  root=$scratch/$name
  for how in slave shared; do
    mkdir -p "$root/dev" "$root/etc" && touch "$root/etc/hostname"
    mount --rbind "$scratch/host-dev" "$root/dev"
    mount --bind "$scratch/host-dev/pts" "$root/dev/pts"
    [ $how = slave ] && mount --make-rslave "$root/dev"
    [ "$(listed_under "$root" | wc -l)" -eq 2 ] || fail "$name, $how: the mounts were not both seen"
    remove_root "$root" || fail "$name, $how: remove_root failed"
    host_files_intact || fail "$name, $how: deleted the bound folder's files"
    [ ! -e "$root" ] || fail "$name, $how: the root is still there"
    [ -z "$(listed_under "$root")" ] || fail "$name, $how: left mounted"
  done
done

# A mount that will not come down: nothing is deleted, and the call fails.
root="$scratch/a root"
mkdir -p "$root/dev" && touch "$root/keep"
mount --bind "$scratch/host-dev" "$root/dev"
umount() { return 1; }
if remove_root "$root" 2>/dev/null; then fail "stuck mount: remove_root reported success"; fi
unset -f umount
host_files_intact || fail "stuck mount: deleted the bound folder's files"
[ -e "$root/keep" ] || fail "stuck mount: deleted the root while something was mounted"
umount "$root/dev"

[ $failures -eq 0 ] && echo "PASS: remove_root" || exit 1
