#!/usr/bin/env bash
# Plays one game of the built program in its own X server, only from outside the
# process: real pointer and key events (xdotool) and screenshots read pixel by pixel.
# Usage: play_one_game.sh PATH/TO/velnary [FOLDER-FOR-SCREENSHOTS]
set -euo pipefail

program=$(readlink -f "$1")
shots=${2:-}
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/game.log" ] && tail -n 40 "$work/game.log" >&2
  [ -s "$work/xvfb.log" ] && tail -n 20 "$work/xvfb.log" >&2
  exit 1
}
pass() { echo "ok: $*"; }

# Waits up to ~10 s for a command to succeed.
wait_for() {
  for _ in $(seq 1 200); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
  return 1
}

# ---- an X server of our own ----
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../../scripts/lib/own-xvfb.sh"
start_own_xvfb "$work/xvfb.log" || fail "Xvfb did not start"

# ---- pictures of plain, known colours, and the program under another name ----
cd "$work"
convert -size 300x200 "xc:rgb(40,160,40)" -quality 100 varo.jpeg
convert -size 200x300 "xc:rgb(30,60,200)" -quality 100 car.jpeg
cp "$program" GOATGAME.X
./GOATGAME.X >"$work/game.log" 2>&1 &
game_pid=$!

window=""
find_window() { window=$(xdotool search --onlyvisible --name '^Velnary$' | head -n1); [ -n "$window" ]; }
wait_for find_window || fail "the window did not appear"

# ---- helpers to read the screen ----
shoot() { import -window root "$work/screen.png"; [ -z "$shots" ] || cp "$work/screen.png" "$shots/$1.png"; }
pixel() { convert "$work/screen.png" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$1+$2" info:; }
near() { # near "r,g,b" "r,g,b": within 6 on each channel
  local IFS=,; read -r r1 g1 b1 <<<"$1"; read -r r2 g2 b2 <<<"$2"
  (( ${r1}-${r2} <= 6 && ${r2}-${r1} <= 6 && ${g1}-${g2} <= 6 && ${g2}-${g1} <= 6 && ${b1}-${b2} <= 6 && ${b2}-${b1} <= 6 ))
}
expect_pixel() { # expect_pixel X Y "r,g,b" what
  local got; got=$(pixel "$1" "$2")
  near "$got" "$3" || fail "$4: pixel ($1, $2) is $got, expected $3"
}
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'; }

green="192,220,192"; red="255,0,0"; cream="255,251,240"; white="255,255,255"
goat="40,160,40"; car="30,60,200"
X=192; Y=125
door_x=(40 192 344); pic_x=(48 200 352)

# ---- first sight ----
read -r wx wy ww wh <<<"$(geometry "$window")"
[ "$wx $wy $ww $wh" = "192 125 523 435" ] || fail "window at $wx,$wy size ${ww}x$wh"
pass "window at (192, 125), client 523 x 435"
sleep 0.3
shoot first-sight
for d in 0 1 2; do expect_pixel $((X + door_x[d] + 10)) $((Y + 48 + 10)) "$green" "door $((d + 1)) at first sight"; done
expect_pixel $((X + 20)) $((Y + 20)) "$cream" "window colour"
expect_pixel $((X + 96 + 1)) $((Y + 16 + 1)) "$white" "the prompt's white rectangle"
pass "three green covers, the prompt on white"

# ---- the first pick ----
click_at() { xdotool mousemove "$1" "$2" click 1; }
click_at $((X + door_x[0] + 72)) $((Y + 48 + 120))
sleep 0.5
shoot first-pick
expect_pixel $((X + door_x[0] + 10)) $((Y + 48 + 10)) "$red" "the picked cover"
opened=""
for d in 1 2; do
  if near "$(pixel $((X + door_x[d] + 10)) $((Y + 48 + 10)))" "$green"; then continue; fi
  [ -z "$opened" ] || fail "more than one door opened"
  opened=$d
done
[ -n "$opened" ] || fail "the host opened no door"
# A 300 x 200 goat fits 129 x 86 at top 29 of the 129 x 145 picture: cream above and below it.
px=$((X + pic_x[opened])); py=$((Y + 56))
expect_pixel $((px + 64)) $((py + 72)) "$goat" "the goat behind the opened door"
expect_pixel $((px + 64)) $((py + 10)) "$cream" "the band above the goat"
expect_pixel $((px + 64)) $((py + 135)) "$cream" "the band below the goat"
expect_pixel $((X + 96 + 1)) $((Y + 16 + 1)) "$cream" "the hidden prompt"
pass "door 1 red, door $((opened + 1)) opened on the goat with cream bands"

# ---- the second pick: stay ----
click_at $((X + door_x[0] + 72)) $((Y + 48 + 120))
box=""
find_box() { box=$(xdotool search --onlyvisible --name '^Goatgame$' | head -n1); [ -n "$box" ]; }
wait_for find_box || fail "no result box with the title Goatgame"
sleep 0.3
read -r bx by bw bh <<<"$(geometry "$box")"
[ "$bx $by" = "600 450" ] || fail "result box at $bx,$by"
shoot result-box
behind=$(pixel $((X + pic_x[0] + 64)) $((Y + 56 + 72)))
if near "$behind" "$car"; then result="won"; elif near "$behind" "$goat"; then result="lost"; else fail "door 1 shows $behind"; fi
pass "result box at (600, 450) titled Goatgame; the game was $result"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key --clearmodifiers Return
wait_for bash -c "! xdotool search --onlyvisible --name '^Goatgame$'" || fail "Return did not dismiss the box"
sleep 0.3
shoot next-game
for d in 0 1 2; do expect_pixel $((X + door_x[d] + 10)) $((Y + 48 + 10)) "$green" "door $((d + 1)) after OK"; done
pass "covers green again after Return"

# ---- E ends the program ----
xdotool mousemove $((X + 300)) $((Y + 400))
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key e
for _ in $(seq 1 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$game_pid" 2>/dev/null; then fail "E did not end the program"; fi
set +e; wait "$game_pid"; code=$?; set -e
game_pid=""
[ "$code" -eq 0 ] || fail "exit code $code"
pass "E ended the program with exit code 0"
echo "1 passed, 0 failed"
