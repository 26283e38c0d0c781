# Sourced by try-on-debian and its test: taking down a chroot without reaching through it.
# A run that was killed can leave the host's /dev or /sys bound inside the old root; a plain
# `rm -rf` of the root would then delete the host's own files through the bind mount.

# mounts_under DIR: prints every mount point at or under DIR, deepest first, each ended by a
# NUL (a path may hold any byte but NUL). Read from the kernel's own table, whose octal
# escapes (\040 for a space, \134 for a backslash) are undone: findmnt's escapes are not.
mounts_under() {
  local dir point _
  dir=$(realpath -m -- "$1")
  while read -r _ _ _ _ point _; do
    # Every backslash in the table starts a three-digit octal escape; %b reads \0NNN.
    printf -v point '%b' "${point//\\/\\0}"
    if [ "$point" = "$dir" ] || [[ $point == "$dir"/* ]]; then
      local slashes=${point//[!\/]/}
      printf '%s\t%s\0' "${#slashes}" "$point"
    fi
  done </proc/self/mountinfo | sort -z -rn | cut -z -f2-
}

# unmount_under DIR: unmounts everything at or under DIR, deepest first; lazily when busy.
# Each is made a slave first: a run stopped between binding and making the bind a slave leaves
# it shared, and unmounting a shared /dev/pts there would unmount the host's as well.
unmount_under() {
  local target
  while IFS= read -r -d '' target; do
    mount --make-rslave -- "$target" 2>/dev/null || true
  done < <(mounts_under "$1")
  while IFS= read -r -d '' target; do
    umount -- "$target" 2>/dev/null || umount -l -- "$target" 2>/dev/null || true
  done < <(mounts_under "$1")
}

# remove_root DIR: unmounts what is left under DIR, then deletes it, staying on DIR's own
# file system. Refuses, and returns 1, while anything is still mounted there.
remove_root() {
  local dir=$1 left
  [ -e "$dir" ] || return 0
  unmount_under "$dir"
  left=$(mounts_under "$dir" | tr '\0' '\n')
  if [ -n "$left" ]; then
    echo "remove_root: still mounted under $dir, not deleting:" >&2
    echo "$left" >&2
    return 1
  fi
  rm -rf --one-file-system -- "$dir"
}
