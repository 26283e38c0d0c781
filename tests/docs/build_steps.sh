#!/usr/bin/env bash
# build_steps.sh REPO: the steps of docs/building.md that run offline, as the page writes them,
# in one scratch build: "Installing system-wide" (configured Release without the tests), then
# installed into a scratch root rather than by sudo into /usr, and "Building the Debian
# package" (its maintainer option added to the same build), whose package must come out under
# the name the page installs it by.
set -euo pipefail
repo=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$repo"
build=$scratch/build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DVELNARY_MAINTAINER="Your Name <you@example.org>" >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log"; exit 1; }
cmake --build "$build" -j"$(nproc)" >"$scratch/build.log" 2>&1 || { tail -n 40 "$scratch/build.log"; exit 1; }
DESTDIR="$scratch/root" cmake --install "$build" >/dev/null
for installed in usr/games/velnary usr/games/velnary-sim usr/share/velnary/varo.jpeg usr/share/applications/velnary.desktop; do
  [ -e "$scratch/root/$installed" ] || { echo "FAIL: cmake --install put no $installed under /usr"; exit 1; }
done
echo "ok: configured, built and installed as the page says: under /usr, the game in games/"
(cd "$build" && cpack -G DEB) >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; exit 1; }
# The page's package name, for this machine's architecture.
named=$(grep -o 'build/velnary_[^ ]*\.deb' docs/building.md | head -n1)
named=${named#build/}
expected=${named/_amd64.deb/_$(dpkg --print-architecture).deb}
[ -f "$build/$expected" ] || { echo "FAIL: cpack made $(cd "$build" && ls ./*.deb), not $expected"; exit 1; }
echo "ok: cpack -G DEB made $expected"
echo "PASS: the build steps of docs/building.md"
