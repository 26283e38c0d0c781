#!/usr/bin/env bash
# The game in a Wayland session, as X program through Xwayland: mutter as a headless
# Wayland compositor with a virtual monitor, with GNOME's defaults (modal dialogs
# attached to their parents). Read through X: the window's and the result box's outer
# corners, the focus, Return and E. The pictures are not read here: a rootless Xwayland
# has no root window to take a screenshot of.
# Usage: run_under_xwayland.sh places_under_wayland.sh PATH/TO/velnary
set -euo pipefail

program=$(readlink -f "$1")
work=$(mktemp -d)
game_pid=""
cleanup() {
  end_processes "$game_pid"
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/lib.sh"
[ -n "${WAYLAND_DISPLAY:-}" ] || fail "run this inside tests/support/run_under_xwayland.sh"

start_game "$program"
framed() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q =; }
wait_for framed "$window" || fail "the window was never framed"
# The frame comes first, then the window manager places it.
at() { [ "$(outer "$1")" = "$2" ]; }
wait_for at "$window" "192 125" || true
read -r fx fy <<<"$(outer "$window")"
[ "$fx $fy" = "192 125" ] || fail "window's outer corner at $fx,$fy"
read -r X Y _ _ <<<"$(geometry "$window")"
pass "window's outer corner at (192, 125)"

# Door 1, twice: the first pick, then staying.
xdotool mousemove $((X + 112)) $((Y + 168)) click 1
# Not a wait for the program: two clicks closer than the double-click interval (Qt's 400 ms
# where no XSETTINGS manager sets another; none runs here) are one double click, which picks
# once. The second comes well past it.
sleep 1
xdotool mousemove $((X + 112)) $((Y + 168)) click 1
box=""
find_box() { box=$(game_windows Goatgame | head -n1); [ -n "$box" ]; }
wait_for find_box || fail "no result box with the title Goatgame"
wait_for framed "$box" || fail "the result box was never framed"
wait_for at "$box" "600 450" || true
read -r bx by <<<"$(outer "$box")"
[ "$bx $by" = "600 450" ] || fail "result box's outer corner at $bx,$by"
wait_for bash -c "[ \"\$(xdotool getactivewindow)\" = $box ]" || fail "the result box did not get the focus"
pass "result box at (600, 450), with the focus"

xdotool key --clearmodifiers Return
wait_for bash -c "! xdotool search --all --onlyvisible --pid $game_pid --name '^Goatgame$'" || fail "Return did not dismiss the box"
wait_for bash -c "[ \"\$(xdotool getactivewindow)\" = $window ]" || fail "the window is not active after the box"
press_e_to_end_game
pass "Return dismissed the box, the window had the focus back, E ended the program"
echo "1 passed, 0 failed"
