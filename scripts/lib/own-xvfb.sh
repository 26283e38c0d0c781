# Sourced by the scripts that need an X server of their own.
#
# start_own_xvfb LOG [XVFB-OPTION...]: starts Xvfb on a free display (1280 x 1024 x 24,
# no TCP, never resetting between clients), waits until it answers, exports DISPLAY,
# leaves the Qt platform to X and sets xvfb_pid. Returns 1 if the server never answers.
start_own_xvfb() {
  local log=$1
  shift
  exec 3<> <(:)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp "$@" >"$log" 2>&1 &
  xvfb_pid=$!
  local display=""
  # Up to 120 s each, as long as a machine with every core busy may take.
  for _ in $(seq 1 2400); do
    display=$(head -n1 <&3 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.05
  done
  exec 3<&-
  [ -n "$display" ] || return 1
  export DISPLAY=":$display"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  # The server names its display before it serves it.
  for _ in $(seq 1 2400); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}
