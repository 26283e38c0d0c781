#!/usr/bin/env bash
# Installs the build into a scratch folder and checks what a desktop needs of it.
# Usage: check_installed_tree.sh BUILD-DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in games/velnary games/velnary-sim share/man/man6/velnary-sim.6.gz share/applications/velnary.desktop share/metainfo/velnary.metainfo.xml \
         share/icons/hicolor/64x64/apps/velnary.png share/icons/hicolor/scalable/apps/velnary.svg \
         share/velnary/varo.jpeg share/velnary/car.jpeg share/man/man6/velnary.6.gz \
         share/doc/velnary/copyright share/doc/velnary/changelog.gz; do
  [ -e "$root/usr/$f" ] || fail "missing $f"
done
desktop-file-validate "$root/usr/share/applications/velnary.desktop" || fail "desktop entry"
# The project has no homepage yet, and no address is made up for one: appstream 1.0 notes
# that (url-homepage-missing), and that is the one finding let through.
if ! report=$(appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/velnary.metainfo.xml" 2>&1); then
  others=$(grep -E '^[EWIP]: ' <<<"$report" | grep -v ': url-homepage-missing$' || true)
  grep -qE '^[EWIP]: .*: url-homepage-missing$' <<<"$report" && [ -z "$others" ] || fail "metainfo: $report"
fi
grep -q "^Exec=/usr/games/velnary$" "$root/usr/share/applications/velnary.desktop" || fail "desktop entry's Exec"
# The desktop entry and the metainfo speak every language the game speaks.
for ts in "$(dirname "$0")"/../../translations/velnary_*.ts; do
  language=$(basename "$ts" .ts); language=${language#velnary_}
  for key in Name GenericName Comment Keywords; do
    grep -q "^$key\[$language\]=." "$root/usr/share/applications/velnary.desktop" || fail "desktop entry has no $key[$language]"
  done
  for element in name summary p; do
    grep -q "<$element xml:lang=\"$language\">" "$root/usr/share/metainfo/velnary.metainfo.xml" ||
      fail "metainfo has no $element in $language"
  done
done
size=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/64x64/apps/velnary.png")
[ "$size" = 64x64 ] || fail "icon is $size"
echo "1 passed, 0 failed"
