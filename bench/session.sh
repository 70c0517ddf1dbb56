# Sourced by the measuring scripts: a scratch folder and a private X server for one run, torn
# down (with any sound server of bench/sound_server.sh and the run's background jobs) at exit.
#   work                 the scratch folder
#   start_display        starts Xvfb and exports DISPLAY
#   cpu_ns PID           CPU nanoseconds of every thread of a process so far (the scheduler's count)
. "$(dirname "${BASH_SOURCE[0]}")/sound_server.sh"

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  jobs -p | xargs -r kill 2>/dev/null || true
  stop_sound_server
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# One X server for every run, so its own start is in no figure.
start_display() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  local _
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "measure: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
}

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d\n", s }'; }
