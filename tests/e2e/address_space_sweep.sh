#!/usr/bin/env bash
# Starts the built program under several address-space limits, with two 12-megapixel
# pictures, and plays two games in each from outside (xdotool). However memory runs
# out, the program must not end by a signal: every error comes up in its error box, and
# both games come to their result boxes. A lost X connection (the X library itself out of
# memory) may end it with Qt's own exit code 1, which is not a signal.
# Usage: address_space_sweep.sh PATH/TO/velnary [LIMITS-IN-MB...]
set -euo pipefail
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../../scripts/lib/processes.sh"

program=$(readlink -f "$1")
shift
limits=("$@")
[ ${#limits[@]} -gt 0 ] || limits=($(seq 180 10 320))
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null || true
  end_processes "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -s "$work/game.log" ] && tail -n 20 "$work/game.log" >&2; exit 1; }

source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../../scripts/lib/own-xvfb.sh"
start_own_xvfb "$work/xvfb.log" || fail "Xvfb did not start"

cd "$work"
# Photo-like: fractal plasma, as large as a camera's files.
convert -seed 7 -size 4000x3000 plasma:fractal -quality 90 varo.jpeg
convert -seed 8 -size 3000x4000 plasma:fractal -quality 90 car.jpeg
ln -s "$program" SWEEP

alive() { kill -0 "$game_pid" 2>/dev/null; }
# Dismisses the boxes the program shows (titled "Sweep") until RESULTS result boxes have been
# seen (0 unless given) and then none has come for half a second, or for at most TRIES rounds
# of a tenth of a second. A result box that comes late is waited for, not missed.
dismiss_boxes() {
  local box quiet=0 found
  for _ in $(seq 1 "${1:-20}"); do
    found=0
    # An error box may stand on the result box: only the top one takes the key.
    for box in $(xdotool search --onlyvisible --name '^Sweep$' 2>/dev/null || true); do
      # The result box keeps out of the pager; the error box does not.
      if xprop -id "$box" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_PAGER; then
        grep -qx "$box" "$work/results" 2>/dev/null || echo "$box" >>"$work/results"
      fi
      xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
      found=1
    done
    [ $found = 1 ] && { quiet=0; echo >>"$work/boxes"; } || quiet=$((quiet + 1))
    alive || return 0
    [ $quiet -ge 5 ] && [ "$(wc -l <"$work/results")" -ge "${2:-0}" ] && return 0
    sleep 0.1
  done
}

for limit in "${limits[@]}"; do
  : >"$work/boxes"
  : >"$work/results"
  (ulimit -v $((limit * 1024)); exec ./SWEEP) >"$work/game.log" 2>&1 &
  game_pid=$!
  window=""
  # Waits as long as a machine with every core busy may take: up to 120 s.
  for _ in $(seq 1 1200); do
    window=$(xdotool search --onlyvisible --name '^Velnary$' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] || dismiss_boxes 1 # an error while the window is built
    [ -n "$window" ] && break
    alive || break
    sleep 0.1
  done
  if [ -n "$window" ]; then
    read -r X Y <<<"$(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')"
    for game in 1 2; do
      for pick in 1 2; do
        alive || break 2
        xdotool mousemove $((X + 112)) $((Y + 168)) click 1 2>/dev/null || true
        # The second pick brings the game's result box: waited for up to 120 s. The quiet
        # looks after the first pick take longer than the double-click interval, so the
        # second click on the spot is a click of its own.
        if [ $pick = 2 ]; then dismiss_boxes 1200 "$game"; else dismiss_boxes 30; fi
      done
    done
    if alive; then
      xdotool windowfocus --sync "$window" key e 2>/dev/null || true
    fi
  fi
  for _ in $(seq 1 1200); do alive || break; sleep 0.1; done
  if alive; then
    [ -z "${SWEEP_SHOT:-}" ] || import -window root "$SWEEP_SHOT"
    kill -9 "$game_pid"
    fail "under $limit MB the program did not end after E"
  fi
  set +e; wait "$game_pid"; code=$?; set -e
  game_pid=""
  boxes=$(wc -l <"$work/boxes")
  results=$(wc -l <"$work/results")
  if [ "$code" -gt 128 ]; then
    fail "under $limit MB the program ended by signal $((code - 128)) after $boxes boxes"
  fi
  # Either both games were played to their result boxes and E ended the program, or the X
  # library ran out of memory, the connection broke, and Qt ended the program with 1.
  if [ "$code" -eq 0 ]; then
    [ -n "$window" ] || fail "under $limit MB the program ended without its window"
    [ "$results" -ge 2 ] || fail "under $limit MB only $results of the two games came to their result box"
  elif [ "$code" -ne 1 ] || ! grep -q "X11 connection broke" "$work/game.log"; then
    fail "under $limit MB the program ended with exit code $code, not through a broken X connection"
  fi
  echo "ok: under $limit MB: exit code $code; $results result boxes; boxes were up in $boxes rounds${window:+; the window showed}"
done
echo "1 passed, 0 failed"
