#!/usr/bin/env bash
# Runs a command on an X display of its own (Xvfb) under the tests' own framing window manager,
# which frames each new window as PLACE says (support/framing_wm.cpp). Every process started here
# is ended on the way out.
# Usage: run_under_framing_wm.sh FRAMING_WM asked|centre|late COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../../scripts/lib/processes.sh"
[ $# -ge 3 ] || { echo "usage: run_under_framing_wm.sh FRAMING_WM asked|centre|late COMMAND..." >&2; exit 2; }
wm=$1
place=$2
shift 2
case $place in asked|centre|late) ;; *) echo "run_under_framing_wm: no such placing: $place" >&2; exit 2 ;; esac
work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
cleanup() {
  end_processes "$wm_pid" "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../../scripts/lib/own-xvfb.sh"
start_own_xvfb "$work/xvfb.log" || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb GSETTINGS_BACKEND=memory XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$wm" --place "$place" >"$work/wm.log" 2>&1 &
wm_pid=$!
# The toolkit reads what the window manager supports once, when it connects: wait for it.
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  { cat "$work/wm.log" >&2; echo "run_under_framing_wm: the window manager did not come up" >&2; exit 1; }
"$@"
