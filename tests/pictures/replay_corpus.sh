#!/usr/bin/env bash
# Replays the fuzzer's seed corpus (made afresh) and every kept regression input
# through picture loading and drawing.
# Usage: replay_corpus.sh PATH/TO/velnary_fuzz_replay SOURCE_DIR WORK_DIR
set -euo pipefail
replay=$1 source=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
"$source/scripts/make-fuzz-corpus" "$work"
shopt -s nullglob
"$replay" "$work"/*.jpeg "$source"/tests/pictures/fuzz-regressions/*.jpeg
