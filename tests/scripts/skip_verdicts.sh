#!/usr/bin/env bash
# skip_verdicts.sh SUITE REPO: the verdicts a plain `ctest`, and ./check's own run of it
# (scripts/lib/run-tests), give a scratch suite's runs: a skip beside a failure is a failure,
# 77 failed cases are a failure, a suite skipped whole is a skip, and ./check fails on a skip.
set -uo pipefail
suite=$1 repo=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake -S "$repo/tests/scripts/scratch" -B "$scratch/build" -DSUITE="$suite" >"$scratch/cmake.log" 2>&1 ||
  { cat "$scratch/cmake.log"; exit 1; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Plain ctest: its status for each run, from its JUnit report.
# (./check's own setting is taken away: this is ctest as anyone runs it.)
env -u VELNARY_SKIPS_FAIL ctest --test-dir "$scratch/build" --output-junit "$scratch/junit.xml" >"$scratch/ctest.log" 2>&1 &&
  code=0 || code=$?
[ $code -ne 0 ] || fail "plain ctest ended green (exit 0) with failed runs among its tests"
statuses=$(python3 - "$scratch/junit.xml" <<'PY'
import sys
import xml.etree.ElementTree as tree
for case in tree.parse(sys.argv[1]).getroot().iter("testcase"):
    print(case.get("name"), case.get("status"))
PY
)
while read -r name expected; do
  said=$(awk -v n="$name" '$1 == n { print $2 }' <<<"$statuses")
  [ "$said" = "$expected" ] || fail "ctest: $name is '$said', expected '$expected'"
done <<'TABLE'
passes            run
skips_and_fails   fail
fails_77_times    fail
skips_beside_a_pass run
skips_all         notrun
TABLE

# ./check's run: only the run that passes whole passes.
while read -r name expected; do
  "$repo/scripts/lib/run-tests" "$scratch/build" -R "^$name\$" >"$scratch/$name.log" 2>&1 && code=0 || code=$?
  if [ "$expected" = passes ] && [ $code -ne 0 ]; then fail "./check's run failed $name"; fi
  if [ "$expected" = fails ] && [ $code -eq 0 ]; then fail "./check's run passed $name"; fi
done <<'TABLE'
passes              passes
skips_and_fails     fails
fails_77_times      fails
skips_beside_a_pass fails
skips_all           fails
TABLE

if [ $failures -ne 0 ]; then
  cat "$scratch/ctest.log"
  exit 1
fi
echo "PASS: a skip never hides a failure, in plain ctest and in ./check's run"
