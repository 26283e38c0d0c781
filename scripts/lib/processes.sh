# Sourced by the benchmarks, the end-to-end scripts and the test wrappers: waiting for
# something to happen, and ending the processes a script started.

# wait_for COMMAND...: waits up to $wait_seconds (120 unless set: a machine with every core
# busy may be that slow) for the command to succeed, and returns as soon as it does.
wait_for() {
  local tries=$(( ${wait_seconds:-120} * 20 ))
  for _ in $(seq 1 "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
  return 1
}

# end_processes PID...: ends each process given (empty ones are skipped) after its own
# children (a session bus, dbus-run-session and the accessibility bus start some), then
# waits for them all.
end_processes() {
  local pid
  for pid in "$@"; do
    [ -n "$pid" ] || continue
    pkill -P "$pid" 2>/dev/null || true
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
}
