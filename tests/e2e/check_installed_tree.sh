#!/usr/bin/env bash
# Installs the build into a scratch folder and checks what a desktop needs of it.
# Usage: check_installed_tree.sh BUILD-DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/velnary share/applications/velnary.desktop share/metainfo/velnary.metainfo.xml \
         share/icons/hicolor/64x64/apps/velnary.png share/icons/hicolor/scalable/apps/velnary.svg \
         share/velnary/varo.jpeg share/velnary/car.jpeg; do
  [ -e "$root/usr/$f" ] || fail "missing $f"
done
desktop-file-validate "$root/usr/share/applications/velnary.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/velnary.metainfo.xml" || fail "metainfo"
size=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/64x64/apps/velnary.png")
[ "$size" = 64x64 ] || fail "icon is $size"
echo "1 passed, 0 failed"
