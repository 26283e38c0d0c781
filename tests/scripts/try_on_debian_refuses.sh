#!/usr/bin/env bash
# try-on-debian runs as root and deletes its root folder: a release that is not one of its
# names is refused before anything is made, mounted or deleted, and a root whose path holds
# quotes reaches chroot as written. Runs in a mount namespace of its own, with mount, umount,
# rm, chroot, debootstrap and apt-get replaced by stand-ins that only note their call, so that
# a fault here harms nothing.
set -uo pipefail
source "$(dirname "$0")/own-mounts.sh"
enter_own_mount_namespace "$0" || { echo "SKIP: no mount namespace can be made here"; exit 77; }
repo=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap '/bin/rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
for tool in mount umount rm chroot debootstrap apt-get git; do
  printf '#!/bin/sh\necho "%s $*" >>"%s/called"\nexit 1\n' "$tool" "$scratch" >"$scratch/bin/$tool"
  chmod +x "$scratch/bin/$tool"
done
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Each is refused with the usage and status 2, before anything is called.
while IFS= read -r args; do
  eval "set -- $args"
  : >"$scratch/called"
  said=$(PATH="$scratch/bin:$PATH" "$repo/scripts/try-on-debian" "$@" 2>&1) && code=0 || code=$?
  if [ $code -ne 2 ] || [[ $said != *"RELEASE one of: bookworm"* ]]; then
    fail "try-on-debian $args: exit $code, said: $said"
  fi
  [ ! -s "$scratch/called" ] || fail "try-on-debian $args called: $(cat "$scratch/called")"
done <<'TABLE'
../x
../../..
.
''
Bookworm
'bookworm;id'
'sid/../..'
bookworm --kepp
bookworm --keep extra
TABLE
[ ! -e "$repo/x" ] || fail "a folder x was made beside the repository"

# The root's path, however quoted, is one argument of chroot, and nothing in it is run.
source "$repo/scripts/lib/in-root.sh"
root="$scratch/it's \"a\" root \$(touch $scratch/ran) \`touch $scratch/ran\`; touch $scratch/ran"
: >"$scratch/called"
PATH="$scratch/bin:$PATH" DISPLAY=":7 '" bash -c "$(in_root_line "$root" 'cd /root/velnary && ./play')"
[ ! -e "$scratch/ran" ] || fail "a command in the root's path was run"
[ "$(cat "$scratch/called")" = "chroot $root /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=${TERM:-dumb} PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games DISPLAY=:7 ' bash -c cd /root/velnary && ./play" ] ||
  fail "chroot was called as: $(cat "$scratch/called")"

[ $failures -eq 0 ] && echo "PASS: try-on-debian refuses what is not a release, and quotes the root" || exit 1
