#!/usr/bin/env bash
# Plays the Windows game under Wine from outside its process, in a fresh Wine prefix with
# Wine's own desktop on an X server of its own: the outside player (OutsidePlayer_win.cpp)
# asks Windows where the windows stand, reads the screen, clicks, presses keys and reads
# the exit code.
# Usage: play_under_wine.sh PLAYER.exe PACKAGE SETTINGS
#   PACKAGE    the zip (unpacked into the prefix) or the installer (run there with /S)
#   SETTINGS   comma-separated: mouse or keys; maximise; missing (no varo.jpeg where the
#              game starts); held (varo.jpeg held open for writing); dpi144 (Windows set to 144 pixels per inch); renamed (the
#              game's file is VELNARY.V2.EXE: its boxes are titled "Velnary"); de (Wine
#              in German, from a German locale of the script's own); alt (Exit by Alt+E)
set -euo pipefail
player=$(readlink -f "$1")
package=$(readlink -f "$2")
settings=",$3,"
has() { [[ $settings == *",$1,"* ]]; }
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
windows_path() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }

source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../../scripts/lib/own-xvfb.sh"
start_own_xvfb "$work/xvfb.log" || fail "Xvfb did not start"
if has de; then
  mkdir -p "$work/locales"
  localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" >/dev/null 2>&1 || fail "cannot make a German locale"
  export LOCPATH=$work/locales LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
  unset LANGUAGE
fi
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH QT_PLUGIN_PATH
wineboot -i >"$work/wineboot.log" 2>&1 || fail "wineboot failed"
# Wine's own desktop, framing windows as Windows does, the size of the X screen.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null 2>&1
if has dpi144; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
fi
wineserver -w

mode=mouse
has keys && mode=keys
extra=()
has maximise && extra+=(maximise)
has missing && extra+=(missing)
has held && extra+=(held)
has de && extra+=(de)
has alt && extra+=(alt)
case $package in
  *.zip)
    mkdir -p "$work/game"
    (cd "$work/game" && unzip -q "$package")
    game=$(dirname "$(find "$work/game" -name velnary.exe | head -n1)")
    folder=$game
    program=$game/velnary.exe
    if has renamed; then
      program=$game/VELNARY.V2.EXE
      cp "$game/velnary.exe" "$program"
    fi
    if has missing; then
      folder=$work/started-here
      mkdir -p "$folder"
      cp "$game/car.jpeg" "$folder/"
    fi
    wine "$player" "$(windows_path "$program")" "$(windows_path "$folder")" "$mode" "${extra[@]}"
    ;;
  *.exe)
    wine "$package" /S || fail "the installer failed"
    wineserver -w
    installed=$(find "$WINEPREFIX/drive_c" -path '*Program Files*' -name velnary.exe | head -n1)
    [ -n "$installed" ] || fail "nothing was installed under Program Files"
    echo "ok: installed silently: ${installed#"$WINEPREFIX/"}"
    for file in velnary-sim.exe varo.jpeg car.jpeg fonts/Carlito-Regular.ttf qt.conf platforms/qwindows.dll Uninstall.exe; do
      [ -e "$(dirname "$installed")/$file" ] || fail "the install folder lacks $file"
    done
    echo "ok: the simulator, the pictures, the fonts, Qt's files and an uninstaller beside it"
    shortcut=$(find "$WINEPREFIX/drive_c" -name Velnary.lnk | head -n1)
    [ -n "$shortcut" ] || fail "no Start-menu entry"
    echo "ok: a Start-menu entry: ${shortcut#"$WINEPREFIX/"}"
    uninstall=$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
                tr -d '\r' | grep -i 'UninstallString.*Velnary' || true)
    [ -n "$uninstall" ] || fail "no uninstaller registered"
    echo "ok: an uninstaller registered:${uninstall#*REG_SZ}"
    wine "$player" --shortcut "$(windows_path "$shortcut")" "$mode" "${extra[@]}"
    # The uninstaller, silently and in place (NSIS's _?=), takes the game and its entry away.
    folder=$(dirname "$installed")
    wine "$folder/Uninstall.exe" /S "_?=$(wine winepath -w "$folder" 2>/dev/null | tr -d '\r')" || fail "the uninstaller failed"
    wineserver -w
    [ ! -e "$installed" ] && [ ! -e "$shortcut" ] || fail "the uninstaller left the game or its Start-menu entry"
    echo "ok: uninstalled silently: the game and its Start-menu entry are gone"
    ;;
  *) fail "not a package: $package" ;;
esac
