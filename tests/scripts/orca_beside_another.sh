#!/usr/bin/env bash
# orca_beside_another.sh: the tests' Orca starts beside another Orca of the same user (the
# player's own screen reader, or the Orca of another suite on the machine), speaks, and
# leaves the other one running.
set -uo pipefail
support="$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../support"
scratch=$(mktemp -d)
other=""
cleanup() {
  [ -z "$other" ] || kill "$other" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
# A stand-in for the player's Orca: to pgrep, a process named orca is an Orca.
cp "$(command -v sleep)" "$scratch/orca"
"$scratch/orca" 3600 &
other=$!
# The session ends as soon as Orca has said it is on.
bash "$support/run_with_atspi.sh" bash "$support/run_with_orca.sh" true || {
  echo "FAIL: the tests' Orca did not start speaking beside another Orca"
  exit 1
}
kill -0 "$other" 2>/dev/null || {
  other=""
  echo "FAIL: the other Orca was killed"
  exit 1
}
echo "ok: the tests' Orca spoke, and the other Orca still runs"
