# Sourced by try-on-debian and its test: running commands inside a chroot as root.

# in_root ROOT COMMAND: runs a shell command inside the root as a fresh login would, with the
# caller's DISPLAY if it has one.
in_root() {
  chroot "$1" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
    ${DISPLAY:+DISPLAY="$DISPLAY"} bash -c "$2"
}

# in_root_line ROOT COMMAND: the same as one line for `bash -c` (to start it in a session of
# its own). Every value is quoted by printf %q: a quote in the root's path stays in the path.
in_root_line() {
  printf '%s\n' "$(declare -f in_root)"
  [ -z "${DISPLAY:-}" ] || printf 'export DISPLAY=%q\n' "$DISPLAY"
  printf 'in_root %q %q\n' "$1" "$2"
}
