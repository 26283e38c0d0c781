#!/usr/bin/env bash
# Plays one game of the built program in its own X server, only from outside the
# process: real pointer and key events (xdotool) and screenshots read pixel by pixel.
# Usage: play_one_game.sh PATH/TO/velnary [SETTINGS] [FOLDER-FOR-SCREENSHOTS]
#   SETTINGS, comma-separated, say what desktop the game meets (default: a bare X server):
#     openbox, xfwm4, icewm, kwin (kwin_x11 with its Breeze decoration), mutter (with
#               GNOME's defaults: modal dialogs attached to their parents)
#               a real window manager, which frames the windows and hands the focus around
#     drag      a drag on the window's bottom-right frame corner must not change its size
#     dpi144    Xft.dpi 144 in the X resources: a scaled screen
#     fallback  the window font's mapped face hidden from fontconfig: another face stands in
set -euo pipefail

program=$(readlink -f "$1")
settings=",${2:-},"
shots=${3:-}
has() { [[ $settings == *",$1,"* ]]; }
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
wm_pid=""
cleanup() {
  end_processes "$game_pid" "$wm_pid" "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/lib.sh"

# ---- an X server of our own, and the desktop on it ----
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../../scripts/lib/own-xvfb.sh"
start_own_xvfb "$work/xvfb.log" || fail "Xvfb did not start"
if has dpi144; then
  echo "Xft.dpi: 144" | xrdb -nocpp -merge
fi
if has fallback; then
  # Every DejaVu Sans face is rejected, so the window font's mapped face is missing.
  cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <cachedir>$work/fontcache</cachedir>
  <selectfont><rejectfont><glob>*/DejaVuSans*</glob></rejectfont></selectfont>
</fontconfig>
CONF
  export FONTCONFIG_FILE="$work/fonts.conf"
fi
wm=""
for name in openbox xfwm4 icewm kwin mutter; do has "$name" && wm=$name; done
case $wm in
  openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
  # xfwm4 4.20 reads its settings through xfconfd, over a session bus.
  xfwm4) dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & ;;
  icewm) icewm >"$work/wm.log" 2>&1 & ;;
  kwin) dbus-run-session -- kwin_x11 --replace >"$work/wm.log" 2>&1 & ;;
  mutter)
    # GNOME's defaults, as gnome-shell ships them: modal dialogs attached to their parents.
    mkdir -p "$work/config/glib-2.0/settings"
    printf '[org/gnome/mutter]\nattach-modal-dialogs=true\n' >"$work/config/glib-2.0/settings/keyfile"
    # mutter 49 and older run an X11 session with --x11; mutter 50 has none, and GNOME on
    # its release is checked in the Wayland session (places_under_wayland.sh).
    mutter --help 2>&1 | grep -q -- '--x11' ||
      { echo "SKIP: this mutter has no X11 session: $(mutter --version | head -n1)"; exit 77; }
    GSETTINGS_BACKEND=keyfile XDG_CONFIG_HOME="$work/config" \
      dbus-run-session -- mutter --x11 --replace >"$work/wm.log" 2>&1 & ;;
esac
if [ -n "$wm" ]; then
  wm_pid=$!
  wait_for bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" || { cat "$work/wm.log" >&2; fail "$wm did not start"; }
  sleep 1 # a compositing manager sets itself up after it has claimed the screen
fi

# ---- pictures of plain, known colours, and the program started through a link ----
start_game "$program"
if [ -n "$wm" ]; then
  # Clicks go to the window only once the window manager has given it the focus: before
  # that, a click-to-focus manager may keep the first click for itself on a busy machine.
  wait_for bash -c "[ \"\$(xdotool getactivewindow)\" = $window ]" ||
    xdotool windowactivate --sync "$window" 2>/dev/null || true
  wait_for bash -c "[ \"\$(xdotool getactivewindow)\" = $window ]" || fail "the window never got the focus"
fi

# ---- helpers to read the screen ----
shoot() { import -window root "$work/screen.png"; [ -z "$shots" ] || cp "$work/screen.png" "$shots/$1.png"; }
pixel() { convert "$work/screen.png" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$1+$2" info:; }
near() { # near "r,g,b" "r,g,b": within 6 on each channel
  local IFS=,; read -r r1 g1 b1 <<<"$1"; read -r r2 g2 b2 <<<"$2"
  (( ${r1}-${r2} <= 6 && ${r2}-${r1} <= 6 && ${g1}-${g2} <= 6 && ${g2}-${g1} <= 6 && ${b1}-${b2} <= 6 && ${b2}-${b1} <= 6 ))
}
# live_pixel X Y: the pixel on the screen now, read alone (quicker than a whole screenshot)
live_pixel() {
  import -window root -crop "1x1+$1+$2" +repage -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" info: 2>/dev/null
}
# settle X Y "r,g,b": on a busy machine the program, or a compositing window manager, may
# paint late: waits up to 120 s for the pixel to be near the colour, then shoots the screen.
settle() {
  local end=$((SECONDS + 120))
  while ! near "$(live_pixel "$1" "$2")" "$3"; do [ $SECONDS -lt $end ] || break; sleep 0.2; done
  shoot settled
}
settle_off() { # settle_off X Y "r,g,b": the same, until the pixel is no longer near the colour
  local end=$((SECONDS + 120))
  while near "$(live_pixel "$1" "$2")" "$3"; do [ $SECONDS -lt $end ] || break; sleep 0.2; done
  shoot settled
}
expect_pixel() { # expect_pixel X Y "r,g,b" what
  local got; got=$(pixel "$1" "$2")
  near "$got" "$3" || fail "$4: pixel ($1, $2) is $got, expected $3"
}
# ink_height X Y W H: how high what is drawn on the cream inside the rectangle stands
ink_height() {
  convert "$work/screen.png" -crop "$3x$4+$1+$2" +repage -bordercolor "rgb($cream)" -border 1 \
    -fuzz 20% -trim -format '%h' info:
}

green="192,220,192"; red="255,0,0"; cream="255,251,240"; white="255,255,255"
goat="40,160,40"; car="30,60,200"

# ---- first sight ----
# The window manager may place the window a moment after it shows.
at() { [ "$(outer "$1")" = "$2" ]; }
wait_for at "$window" "192 125" || true
read -r fx fy <<<"$(outer "$window")"
[ "$fx $fy" = "192 125" ] || fail "window's outer corner at $fx,$fy"
read -r X Y ww wh <<<"$(geometry "$window")"
if has dpi144 || has fallback; then
  # The whole layout grows by the window font's text height over the design's 13: at
  # 144 dpi it must grow; a stand-in face may measure another height, or the same.
  low=0.7; has dpi144 && low=1.05
  awk -v w="$ww" -v h="$wh" -v low="$low" 'BEGIN { r = w / 523; q = h / 435; exit !(r >= low && r < 1.6 && q / r > 0.99 && q / r < 1.01) }' ||
    fail "client ${ww}x$wh is not the 523 x 435 layout grown in proportion"
else
  [ "$ww $wh" = "523 435" ] || fail "client ${ww}x$wh"
fi
pass "window's outer corner at (192, 125), client $ww x $wh"
if has drag; then
  # The frame's bottom-right corner, pulled 100 px right and 80 px down.
  read -r left right top bottom _ <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,) 0 0 0 0"
  cx=$((X + ww + right - 1)); cy=$((Y + wh + bottom - 1))
  # A frame with no border there (mutter, KWin's Breeze) takes a drag just outside its
  # edge, in the invisible margin that stands in for the border.
  [ "$right" -gt 0 ] || cx=$((cx + 4))
  [ "$bottom" -gt 0 ] || cy=$((cy + 4))
  xdotool mousemove "$cx" "$cy" mousedown 1
  sleep 0.2
  xdotool mousemove_relative --sync 50 40 || true
  sleep 0.2
  xdotool mousemove_relative --sync 50 40 || true
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
  # A busy window manager may take up the drag after the button is already up and wait
  # for a release that has come: a click on a bare spot of the window ends that for sure.
  xdotool mousemove $((X + ww * 300 / 523)) $((Y + wh * 400 / 435)) click 1
  sleep 0.5
  read -r _ _ dw dh <<<"$(geometry "$window")"
  [ "$dw $dh" = "$ww $wh" ] || fail "a drag on the frame's corner resized the client to ${dw}x$dh"
  read -r fx fy <<<"$(outer "$window")"
  [ "$fx $fy" = "192 125" ] || fail "after the drag the window's outer corner is at $fx,$fy"
  pass "a drag on the frame's corner left the window at $ww x $wh"
fi
# s V: a distance of the layout in screen pixels, grown like the client area
s() { echo $(( ($1 * ww + 261) / 523 )); }
door_x=("$(s 40)" "$(s 192)" "$(s 344)"); pic_x=("$(s 48)" "$(s 200)" "$(s 352)")
door_y=$(s 48); pic_y=$(s 56)

shoot first-sight
for d in 0 1 2; do expect_pixel $((X + door_x[d] + 10)) $((Y + door_y + 10)) "$green" "door $((d + 1)) at first sight"; done
expect_pixel $((X + 20)) $((Y + 20)) "$cream" "window colour"
expect_pixel $((X + $(s 96) + 1)) $((Y + $(s 16) + 1)) "$white" "the prompt's white rectangle"
pass "three green covers, the prompt on white"

# The prompt's white rectangle is its label, sized to its text: no ink on its last column.
lx=$((X + $(s 96))); ly=$((Y + $(s 16) + 1))
right=$lx
while near "$(pixel $((right + 1)) "$ly")" "$white"; do right=$((right + 1)); done
inked=$(convert "$work/screen.png" -crop "1x$(s 27)+$right+$ly" +repage txt:- | sed 1d | grep -vc -e '#FFFFFF' -e '#FFFBF0' || true)
[ "$inked" -le 1 ] || fail "the prompt's text runs into its label's right edge at x = $right"
plain=$(ink_height $((X + $(s 32))) $((Y + $(s 312) - 2)) "$(s 57)" $(($(s 13) + 4)))
bold=$(ink_height $((X + $(s 32))) $((Y + $(s 352) - 2)) "$(s 57)" $(($(s 13) + 4)))
[ "$plain" = "$bold" ] || fail "\"Won games\" stands $plain px high, \"Total games:\" $bold px"
pass "the prompt's caption is whole; plain and bold labels stand in one size ($plain px)"

# ---- the first pick ----
click_at() { xdotool mousemove "$1" "$2" click 1; }
# click_again_at X Y: a second click on the spot of the last, made once the double-click
# interval has passed since that one (Qt's 400 ms where no XSETTINGS manager sets another;
# none runs here), so that on a fast machine it is a click of its own, not the second half
# of a double click, which picks nothing.
click_again_at() {
  local since=$(( ($(date +%s%N) - last_click) / 1000000 ))
  [ "$since" -gt 1000 ] || sleep "0.$(printf '%03d' $((1000 - since)))"
  click_at "$@"
}
click_at $((X + door_x[0] + $(s 72))) $((Y + $(s 168)))
last_click=$(date +%s%N)
settle $((X + door_x[0] + 10)) $((Y + door_y + 10)) "$red"
shoot first-pick
expect_pixel $((X + door_x[0] + 10)) $((Y + door_y + 10)) "$red" "the picked cover"
opened=""
for d in 1 2; do
  if near "$(pixel $((X + door_x[d] + 10)) $((Y + door_y + 10)))" "$green"; then continue; fi
  [ -z "$opened" ] || fail "more than one door opened"
  opened=$d
done
[ -n "$opened" ] || fail "the host opened no door"
# A 300 x 200 goat fits 129 x 86 at top 29 of the 129 x 145 picture: cream above and below it.
px=$((X + pic_x[opened])); py=$((Y + pic_y))
expect_pixel $((px + $(s 64))) $((py + $(s 72))) "$goat" "the goat behind the opened door"
expect_pixel $((px + $(s 64))) $((py + $(s 10))) "$cream" "the band above the goat"
expect_pixel $((px + $(s 64))) $((py + $(s 135))) "$cream" "the band below the goat"
expect_pixel $((X + $(s 96) + 1)) $((Y + $(s 16) + 1)) "$cream" "the hidden prompt"
pass "door 1 red, door $((opened + 1)) opened on the goat with cream bands"

# ---- the second pick: stay ----
click_again_at $((X + door_x[0] + $(s 72))) $((Y + $(s 168)))
box=""
find_box() { box=$(game_windows Goatgame | head -n1); [ -n "$box" ]; }
wait_for find_box || fail "no result box with the title Goatgame"
wait_for bash -c "xprop -id $box _NET_FRAME_EXTENTS | grep -q = || [ -z '$wm' ]" || true
wait_for at "$box" "600 450" || true
read -r bx by <<<"$(outer "$box")"
[ "$bx $by" = "600 450" ] || fail "result box's outer corner at $bx,$by"
shoot result-box
settle_off $((X + pic_x[0] + $(s 64))) $((Y + pic_y + $(s 72))) "$red" # the cover gone
behind=$(pixel $((X + pic_x[0] + $(s 64))) $((Y + pic_y + $(s 72))))
if near "$behind" "$car"; then result="won"; elif near "$behind" "$goat"; then result="lost"; else fail "door 1 shows $behind"; fi
pass "result box at (600, 450) titled Goatgame; the game was $result"
# A window manager gives the box the focus itself.
if [ -n "$wm" ]; then
  wait_for bash -c "[ \"\$(xdotool getactivewindow)\" = $box ]" || fail "the result box did not get the focus"
else
  xdotool windowfocus --sync "$box" 2>/dev/null || true
fi
xdotool key --clearmodifiers Return
wait_for bash -c "! xdotool search --all --onlyvisible --pid $game_pid --name '^Goatgame$'" || fail "Return did not dismiss the box"
shoot next-game
for d in 0 1 2; do settle $((X + door_x[d] + 10)) $((Y + door_y + 10)) "$green"; done
for d in 0 1 2; do expect_pixel $((X + door_x[d] + 10)) $((Y + door_y + 10)) "$green" "door $((d + 1)) after OK"; done
pass "covers green again after Return"

# ---- E ends the program ----
xdotool mousemove $((X + $(s 300))) $((Y + $(s 400)))
if [ -n "$wm" ]; then
  # The window gets the focus back when the box goes.
  wait_for bash -c "[ \"\$(xdotool getactivewindow)\" = $window ]" || fail "the window is not active after the box"
else
  xdotool windowfocus --sync "$window" 2>/dev/null || true
fi
press_e_to_end_game
pass "E ended the program with exit code 0"
echo "1 passed, 0 failed"
