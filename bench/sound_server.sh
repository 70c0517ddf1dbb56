# Sourced by the measuring scripts: a private sound server with one null sink, so that what the
# game plays can be recorded from the sink's monitor, on a machine without a sound card.
#   start_sound_server pulseaudio|pipewire DIR   starts it with its runtime folder in DIR and
#                                                exports PULSE_SERVER (PipeWire through
#                                                pipewire-pulse, with WirePlumber)
#   stop_sound_server                            stops it (and only it)
#   kill_sound_server                            ends it at once, as a crash would
# The sink is "holon_sink", its monitor "holon_sink.monitor".
sound_server_pids=()
sound_server_kind=
sound_server_dir=

start_sound_server() {
  local kind=$1 dir=$2
  sound_server_kind=$kind sound_server_dir=$dir
  mkdir -p "$dir/rt" && chmod 700 "$dir/rt"
  case "$kind" in
    pulseaudio)
      command -v pulseaudio >/dev/null || { echo "no pulseaudio on this machine" >&2; return 1; }
      cat >"$dir/server.pa" <<PA
load-module module-native-protocol-unix socket=$dir/rt/native auth-anonymous=1
load-module module-null-sink sink_name=holon_sink rate=44100 channels=2
set-default-sink holon_sink
PA
      XDG_RUNTIME_DIR="$dir/rt" HOME="$dir" pulseaudio -n -F "$dir/server.pa" --exit-idle-time=-1 \
        --daemonize=no --use-pid-file=no --log-target=file:"$dir/server.log" >/dev/null 2>&1 &
      sound_server_pids=($!)
      export PULSE_SERVER="unix:$dir/rt/native"
      ;;
    pipewire)
      for p in pipewire wireplumber pipewire-pulse dbus-daemon; do
        command -v "$p" >/dev/null || { echo "no $p on this machine" >&2; return 1; }
      done
      local bus
      bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 | tr '\n' ' ')
      local address=${bus%% *} bus_pid
      bus_pid=$(awk '{ print $2 }' <<<"$bus")
      (
        export XDG_RUNTIME_DIR="$dir/rt" HOME="$dir" DBUS_SESSION_BUS_ADDRESS="$address"
        exec pipewire >"$dir/pipewire.log" 2>&1
      ) &
      sound_server_pids=($! "$bus_pid")
      sleep 0.3
      (
        export XDG_RUNTIME_DIR="$dir/rt" HOME="$dir" DBUS_SESSION_BUS_ADDRESS="$address"
        exec wireplumber >"$dir/wireplumber.log" 2>&1
      ) &
      sound_server_pids+=($!)
      (
        export XDG_RUNTIME_DIR="$dir/rt" HOME="$dir" DBUS_SESSION_BUS_ADDRESS="$address"
        exec pipewire-pulse >"$dir/pipewire-pulse.log" 2>&1
      ) &
      sound_server_pids+=($!)
      export PULSE_SERVER="unix:$dir/rt/pulse/native"
      ;;
    *)
      echo "unknown sound server '$kind' (pulseaudio or pipewire)" >&2
      return 1
      ;;
  esac
  local _
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
  pactl info >/dev/null 2>&1 || { echo "the $kind server did not start (logs in $dir)" >&2; return 1; }
  if [ "$kind" = pipewire ]; then
    pactl load-module module-null-sink sink_name=holon_sink rate=44100 channels=2 >/dev/null
    pactl set-default-sink holon_sink
  fi
}

stop_sound_server() {
  [ ${#sound_server_pids[@]} -gt 0 ] || return 0
  kill "${sound_server_pids[@]}" 2>/dev/null || true
  wait "${sound_server_pids[@]}" 2>/dev/null || true
  sound_server_pids=()
}

kill_sound_server() {
  [ ${#sound_server_pids[@]} -gt 0 ] || return 0
  kill -9 "${sound_server_pids[@]}" 2>/dev/null || true
  wait "${sound_server_pids[@]}" 2>/dev/null || true
  sound_server_pids=()
}
