#!/usr/bin/env bash
# Runs a command as an X program in a Wayland session: mutter as a headless Wayland
# compositor with a virtual monitor and GNOME's defaults (modal dialogs attached to their
# parents), the command on mutter's Xwayland. Every process started here is ended on the way out.
# Usage: run_under_xwayland.sh COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../../scripts/lib/processes.sh"
# Exit status 77: CTest shows the test as skipped, never as passed.
command -v mutter >/dev/null && command -v Xwayland >/dev/null || { echo "SKIP: mutter or Xwayland is not installed"; exit 77; }
work=$(mktemp -d)
chmod 700 "$work"
session_pid=""
cleanup() {
  end_processes "$session_pid"
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/runtime" "$work/config/glib-2.0/settings"
printf '[org/gnome/mutter]\nattach-modal-dialogs=true\n' >"$work/config/glib-2.0/settings/keyfile"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" GSETTINGS_BACKEND=keyfile
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
dbus-run-session -- mutter --wayland --headless --virtual-monitor 1280x1024 --wayland-display=velnary-wayland \
  >"$work/mutter.log" 2>&1 &
session_pid=$!
display=""
find_display() { display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/mutter.log" | head -n1); [ -n "$display" ]; }
wait_for find_display || { cat "$work/mutter.log" >&2; echo "run_under_xwayland: mutter started no Xwayland" >&2; exit 1; }
export DISPLAY=$display WAYLAND_DISPLAY=velnary-wayland
auth=""
find_auth() { auth=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n1); [ -n "$auth" ]; }
wait_for find_auth && export XAUTHORITY=$auth
wait_for xprop -root _NET_SUPPORTING_WM_CHECK || { echo "run_under_xwayland: Xwayland does not answer on $DISPLAY" >&2; exit 1; }
# The program goes to X as on a desktop whose session is Wayland.
export QT_QPA_PLATFORM=xcb
"$@"
