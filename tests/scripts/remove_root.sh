#!/usr/bin/env bash
# Taking down a chroot that a killed run left with a bind mount inside: the bound folder's
# files survive, the root goes, and nothing is deleted while a mount cannot be taken down.
# Binds a scratch folder, never a real /dev, in a mount namespace of its own where one can be
# made (as root, or as a user where user namespaces are allowed), so that nothing it mounts is
# ever seen outside. Without the right to mount, it is skipped (77).
set -uo pipefail
if [ -z "${VELNARY_OWN_MOUNTS:-}" ]; then
  export VELNARY_OWN_MOUNTS=1
  unshare --mount --propagation private true 2>/dev/null && exec unshare --mount --propagation private bash "$0"
  unshare --map-root-user --mount --propagation private true 2>/dev/null &&
    exec unshare --map-root-user --mount --propagation private bash "$0"
fi
source "$(dirname "$0")/../../scripts/lib/remove-root.sh"

scratch=$(mktemp -d)
trap 'umount -R "$scratch/root/dev" 2>/dev/null; umount -lR "$scratch/root/dev" 2>/dev/null; rm -rf --one-file-system "$scratch"' EXIT
mkdir -p "$scratch/host-dev/pts" "$scratch/root/dev"
touch "$scratch/host-dev/precious" "$scratch/host-dev/pts/also-precious"
if [ "$(id -u)" -ne 0 ] || ! mount --bind "$scratch/host-dev" "$scratch/root/dev" 2>/dev/null; then
  echo "SKIP: needs root and bind mounts"; exit 77
fi
umount "$scratch/root/dev"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
host_files_intact() { [ -e "$scratch/host-dev/precious" ] && [ -e "$scratch/host-dev/pts/also-precious" ]; }

# A leftover as the script binds it (recursive, then a slave), and one left shared because the
# run was stopped in between; the nested mount stands for /dev/pts.
for how in slave shared; do
  mkdir -p "$scratch/root/dev" "$scratch/root/etc" && touch "$scratch/root/etc/hostname"
  mount --rbind "$scratch/host-dev" "$scratch/root/dev"
  mount --bind "$scratch/host-dev/pts" "$scratch/root/dev/pts"
  [ $how = slave ] && mount --make-rslave "$scratch/root/dev"
  remove_root "$scratch/root" || fail "$how: remove_root failed"
  host_files_intact || fail "$how: deleted the bound folder's files"
  [ ! -e "$scratch/root" ] || fail "$how: the root is still there"
  [ -z "$(mounts_under "$scratch/root")" ] || fail "$how: left mounted"
done

# A mount that will not come down: nothing is deleted, and the call fails.
mkdir -p "$scratch/root/dev" && touch "$scratch/root/keep"
mount --bind "$scratch/host-dev" "$scratch/root/dev"
umount() { return 1; }
if remove_root "$scratch/root" 2>/dev/null; then fail "stuck mount: remove_root reported success"; fi
unset -f umount
host_files_intact || fail "stuck mount: deleted the bound folder's files"
[ -e "$scratch/root/keep" ] || fail "stuck mount: deleted the root while something was mounted"
umount "$scratch/root/dev"

[ $failures -eq 0 ] && echo "PASS: remove_root" || exit 1
