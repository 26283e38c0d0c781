# Sourced by the script tests that mount: enter_own_mount_namespace SCRIPT runs SCRIPT again in a
# mount namespace of its own (as root, or as a user where user namespaces are allowed), so that
# nothing it mounts is ever seen outside. Returns 1, running nothing, where none can be made;
# returns at once inside the namespace.
enter_own_mount_namespace() {
  [ -z "${VELNARY_OWN_MOUNTS:-}" ] || return 0
  export VELNARY_OWN_MOUNTS=1
  unshare --mount --propagation private true 2>/dev/null && exec unshare --mount --propagation private bash "$1"
  unshare --map-root-user --mount --propagation private true 2>/dev/null &&
    exec unshare --map-root-user --mount --propagation private bash "$1"
  return 1
}
