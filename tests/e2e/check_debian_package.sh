#!/usr/bin/env bash
# Builds the Debian package from a build folder and has Debian's own checker look at it.
# The only finding let through is the maintainer placeholder, which whoever publishes the
# package replaces (-DVELNARY_MAINTAINER="Name <address>").
# Usage: check_debian_package.sh BUILD-DIR
set -euo pipefail
build=$(readlink -f "$1")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >cpack.log 2>&1) ||
  { cat "$out/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$out"/velnary_*.deb)

fields=$(dpkg-deb -f "$deb" Depends Section)
for want in 'libc6' 'libjpeg' 'libqt6widgets6' 'qt6-qpa-plugins' 'fonts-dejavu-extra' 'fonts-crosextra-carlito' 'Section: games'; do
  grep -q -- "$want" <<<"$fields" || fail "the package lacks '$want': $fields"
done
contents=$(dpkg-deb -c "$deb")
grep -q " ./usr/games/velnary$" <<<"$contents" || fail "the program is not in /usr/games"
grep -q " ./usr/games/velnary-sim$" <<<"$contents" || fail "the simulator is not in /usr/games"

report=$(lintian --info "$deb" 2>&1 || true)
echo "$report"
placeholder="$(cmake -L -N "$build" 2>/dev/null | sed -n 's/^VELNARY_MAINTAINER:STRING=.*<\(.*\)>$/\1/p')"
# lintian also runs the AppStream validator, which on AppStream 1.0 notes the missing
# homepage; the installed-tree test holds that validator to exactly that one finding.
errors=$(grep -E '^[EW]: ' <<<"$report" | grep -vF "$placeholder" |
  grep -v ': appstream-metadata-validation-failed ' || true)
[ -z "$errors" ] || fail "lintian: $errors"
echo "1 passed, 0 failed"
