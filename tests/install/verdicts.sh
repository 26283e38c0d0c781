#!/usr/bin/env bash
# Which systems scripts/install-deps takes, refuses or tries by their packages, from their
# os-release files alone (the fixtures beside this script). Nothing is installed.
set -euo pipefail
here=$(dirname "$(readlink -f "$0")")
install_deps=$here/../../scripts/install-deps
failed=0
# fixture    expected verdict (the start of it)
while read -r fixture expected; do
  said=$(VELNARY_OS_RELEASE="$here/os-release/$fixture" "$install_deps" --verdict 2>&1) && code=0 || code=$?
  verdict=${said#*: }
  if [[ $verdict != "$expected"* ]] || { [[ $expected == refuse* ]] && [ $code -eq 0 ]; } ||
     { [[ $expected != refuse* ]] && [ $code -ne 0 ]; }; then
    echo "FAIL: $fixture: $said (exit $code), expected $expected" >&2
    failed=1
  else
    echo "ok: $said"
  fi
done <<'TABLE'
debian-12       take
debian-13       take
debian-sid      take
debian-11       refuse
ubuntu-24.04    take
ubuntu-26.04    take
ubuntu-22.04    refuse it has CMake 3.22
linuxmint-22    take
popos-24.04     take
popos-22.04     refuse it is built on Ubuntu jammy
kali-rolling    try
linuxmint-18    refuse it is built on Ubuntu xenial
ubuntulike-new  take
raspbian-10     refuse it is built on Debian buster
newdebianlike-1 try
fedora-41       refuse it is not built on Debian or Ubuntu
arch            refuse it is not built on Debian or Ubuntu
TABLE

# An os-release file is read, never run: neither a command in a value nor a line of shell
# code does anything, and the values are taken as written.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
marker=$scratch/ran
cat >"$scratch/hostile" <<EOF
PRETTY_NAME="Debian \$(touch $marker) \\"12\\" \`touch $marker\`"
NAME=\$(touch $marker)
touch $marker
ID=debian; touch $marker
ID='debian'
VERSION_ID="12"
EOF
said=$(VELNARY_OS_RELEASE="$scratch/hostile" "$install_deps" --verdict 2>&1) || true
expected="Debian \$(touch $marker) \"12\" \`touch $marker\`: take"
if [ -e "$marker" ]; then
  echo "FAIL: a command in the os-release file was run" >&2; failed=1
elif [ "$said" != "$expected" ]; then
  echo "FAIL: hostile os-release: $said, expected $expected" >&2; failed=1
else
  echo "ok: hostile os-release read, not run: $said"
fi
exit $failed
