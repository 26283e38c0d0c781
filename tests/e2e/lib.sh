# Sourced by the end-to-end scripts: reporting, waiting, and reading windows' places
# through X. Expects $work, the script's own folder for logs and files.

# fail MESSAGE: says what went wrong, with the ends of the logs in $work, and stops.
fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$work"/*.log; do
    [ -s "$log" ] || continue
    echo "--- $(basename "$log")" >&2
    tail -n 30 "$log" >&2
  done
  exit 1
}
pass() { echo "ok: $*"; }

source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../../scripts/lib/processes.sh"

# start_game PROGRAM: in $work, with a goat and a car picture of plain, known colours,
# starts the program through a link named GOATGAME.X (its boxes take their title from
# it), and sets game_pid and window.
start_game() {
  cd "$work"
  convert -size 300x200 "xc:rgb(40,160,40)" -quality 100 varo.jpeg
  convert -size 200x300 "xc:rgb(30,60,200)" -quality 100 car.jpeg
  ln -s "$1" GOATGAME.X
  ./GOATGAME.X >"$work/game.log" 2>&1 &
  game_pid=$!
  window=""
  wait_for find_window || fail "the window did not appear"
}
find_window() { window=$(game_windows Velnary | head -n1); [ -n "$window" ]; }

# game_windows TITLE: the game's shown windows of that title. By the game's process: some
# window managers (mutter 48's frames client) give their frame windows the client's title.
game_windows() { xdotool search --all --onlyvisible --pid "$game_pid" --name "^$1\$"; }

# press_e_to_end_game: presses E, the Exit button's key, and expects the program to end
# within five seconds with exit code 0.
press_e_to_end_game() {
  local code
  xdotool key e
  wait_for bash -c "! kill -0 $game_pid" || fail "E did not end the program"
  set +e; wait "$game_pid"; code=$?; set -e
  game_pid=""
  [ "$code" -eq 0 ] || fail "exit code $code"
}

# geometry WINDOW: its client area's left, top, width and height on the screen
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'; }

# outer WINDOW: the outer top-left corner of its frame (the client's own, with no window manager)
outer() {
  local x y w h left top
  read -r x y w h <<<"$(geometry "$1")"
  read -r left _ top _ <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,) 0 0 0 0"
  echo "$((x - left)) $((y - top))"
}
