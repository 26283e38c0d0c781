#!/usr/bin/env bash
# velnary-sim.exe under Wine prints the README's table, as the Linux build does.
# Usage: sim_under_wine.sh README.md velnary-sim.exe
set -euo pipefail
command='$ build/src/velnary-sim --games 1000000 --seed 1'
wanted=$(awk -v c="$command" '$0 == c {on=1; next} on && /^```/ {exit} on' "$1")
[ -n "$wanted" ] || { echo "FAIL: the README shows no table after: $command"; exit 1; }
got=$(wine "$2" --games 1000000 --seed 1 | tr -d '\r')
if [ "$got" != "$wanted" ]; then
  echo "FAIL: velnary-sim.exe printed"; echo "$got"; echo "not the README's"; echo "$wanted"; exit 1
fi
echo "ok: velnary-sim.exe --games 1000000 --seed 1 prints the README's table"
echo "$got"
