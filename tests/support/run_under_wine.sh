#!/usr/bin/env bash
# Runs a Qt Test program of the Windows build under Wine and prints its log on standard
# output, as the Linux suites print theirs: under Wine, Qt Test writes nothing to a pipe there,
# so the log goes to a file first. The exit status is the program's.
# Usage: run_under_wine.sh PROGRAM.exe [QT-TEST-ARGUMENT...]
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wine "$1" -o "Z:${work//\//\\}\\log.txt,txt" "${@:2}"
status=$?
cat "$work/log.txt" 2>/dev/null
exit $status
