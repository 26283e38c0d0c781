#!/usr/bin/env bash
# Runs a command with the Orca screen reader listening, inside run_with_atspi.sh (an X
# server, a session bus and the accessibility bus of its own). Orca speaks through a
# speech-dispatcher of its own whose one voice writes each utterance as a line to the
# file named by SPOKEN_LOG, which the command can read; no sound device is used.
# Usage: run_with_atspi.sh run_with_orca.sh COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/../../scripts/lib/processes.sh"
command -v orca >/dev/null || { echo "run_with_orca: orca is not installed" >&2; exit 1; }
command -v speech-dispatcher >/dev/null || { echo "run_with_orca: speech-dispatcher is not installed" >&2; exit 1; }
work=$(mktemp -d)
speech_pid=""
orca_pid=""
cleanup() {
  # Orca may take its time over a polite ending.
  if [ -n "$orca_pid" ]; then
    { kill -KILL "$orca_pid" && wait "$orca_pid"; } 2>/dev/null || true
  fi
  end_processes "$orca_pid" "$speech_pid"
  rm -rf "$work"
}
trap cleanup EXIT
export SPOKEN_LOG="$work/spoken.log"
: >"$SPOKEN_LOG"
mkdir -p "$work/speechd/modules" "$work/orca-data"
# The generic output module runs this for each piece of text: it writes the text, nothing more.
cat >"$work/speechd/modules/echo.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$SPOKEN_LOG"
AddVoice "en" "MALE1" "echo"
DefaultVoice "echo"
GenericLanguage "en" "english" "utf-8"
CONF
# Orca speaks each text in its object's language: a language the module does not know is
# written in ISO 8859-1. Each language the game speaks, in every form a locale gives it.
for locale in cs_CZ de_DE es_ES fr_FR it_IT nl_NL pl_PL pt_BR ru_RU sv_SE tr_TR uk_UA; do
  language=${locale%_*} region=${locale#*_}
  for code in "$language" "$language-${region,,}" "$language-$region" "${language}_$region"; do
    echo "GenericLanguage \"$code\" \"$language\" \"utf-8\"" >>"$work/speechd/modules/echo.conf"
  done
done
cat >"$work/speechd/speechd.conf" <<CONF
AddModule "echo" "sd_generic" "echo.conf"
DefaultModule echo
DefaultLanguage "en"
# The module must open some sound output even though it plays nothing: libao falls back
# to its null device where there is no sound card.
AudioOutputMethod "libao"
LogDir "$work"
CONF
# Speech Dispatcher 0.12 was once seen never to open its socket after it failed to start the
# fallback module it looks for beside the one configured: it is started again, at most twice.
start_speech() {
  rm -f "$work/speechd.sock" "$work/speechd.pid"
  speech-dispatcher --run-single --timeout 0 --config-dir "$work/speechd" --communication-method unix_socket \
    --socket-path "$work/speechd.sock" --pid-file "$work/speechd.pid" >"$work/speechd.out" 2>&1 &
  speech_pid=$!
}
export SPEECHD_ADDRESS="unix_socket:$work/speechd.sock"
for attempt in 1 2 3; do
  start_speech
  wait_seconds=60 wait_for test -S "$work/speechd.sock" && break
  tail -n 20 "$work/speech-dispatcher.log" >&2 2>/dev/null || true
  end_processes "$speech_pid"
  speech_pid=""
  [ "$attempt" -lt 3 ] || { echo "run_with_orca: speech-dispatcher did not start, three times" >&2; exit 1; }
  echo "run_with_orca: speech-dispatcher opened no socket in 60 s; starting it again" >&2
done
# Orca with its default settings, none of the user's. Given ORCA_DEBUG_FILE, Orca writes
# its own log of what it was given and what it did there.
debug=()
[ -n "${ORCA_DEBUG_FILE:-}" ] && debug=(--debug-file "$ORCA_DEBUG_FILE")
# Orca looks for other Orcas with pgrep, among all of the user's processes: it will not start
# beside one, and with --replace it kills them, the player's own screen reader or the Orca
# of another suite on the machine among them. Here Orca runs in a session of its own, and
# the pgrep it finds first looks only there.
mkdir -p "$work/bin"
pgrep=$(command -v pgrep) || pgrep=false
printf '#!/bin/sh\nexec %q --session 0 "$@"\n' "$pgrep" >"$work/bin/pgrep"
chmod +x "$work/bin/pgrep"
PATH="$work/bin:$PATH" XDG_DATA_HOME="$work/orca-data" setsid orca "${debug[@]}" >"$work/orca.out" 2>&1 &
orca_pid=$!
# Orca may take minutes to start on a machine kept busy.
wait_seconds=180 wait_for grep -q "Screen reader on" "$SPOKEN_LOG" || {
  tail -n 20 "$work/orca.out" >&2
  echo "run_with_orca: Orca did not start speaking" >&2
  exit 1
}
"$@"
