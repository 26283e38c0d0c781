#!/usr/bin/env bash
# Runs a command as under a desktop with assistive technology switched on: an X display
# of its own (Xvfb), a session bus, the accessibility bus started by at-spi-bus-launcher,
# and IsEnabled set on it, as a screen reader's start sets it. The toolkit's AT-SPI
# bridge then comes up by itself. Every process started here is ended on the way out.
# Usage: run_with_atspi.sh COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../../scripts/lib/processes.sh"
work=$(mktemp -d)
xvfb_pid=""
bus_pid=""
launcher_pid=""
cleanup() {
  # The session bus's children include the registry daemon it started for us.
  end_processes "$launcher_pid" "$bus_pid" "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || { echo "run_with_atspi: at-spi-bus-launcher (at-spi2-core) is not installed" >&2; exit 1; }

source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../../scripts/lib/own-xvfb.sh"
start_own_xvfb "$work/xvfb.log" || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb
# Settings in memory, nothing read from or written to the user's own.
export GSETTINGS_BACKEND=memory XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

dbus-daemon --session --nofork --nopidfile --address="unix:path=$work/session-bus" >"$work/bus.log" 2>&1 &
bus_pid=$!
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session-bus"
wait_for test -S "$work/session-bus" || { cat "$work/bus.log" >&2; echo "run_with_atspi: the session bus did not start" >&2; exit 1; }
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher_pid=$!
enabled=""
# Up to 120 s, as long as a machine with every core busy may take.
for _ in $(seq 1 2400); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null 2>&1 &&
    enabled=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
      org.freedesktop.DBus.Properties.Get string:org.a11y.Status string:IsEnabled 2>/dev/null | grep -o 'true' || true)
  [ "$enabled" = true ] && break
  sleep 0.05
done
[ "$enabled" = true ] || { cat "$work/launcher.log" >&2; echo "run_with_atspi: the accessibility bus did not come up" >&2; exit 1; }
"$@"
