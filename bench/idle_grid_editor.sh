# How much processor time the grid editor takes while it waits for a key: its CPU time as a
# share of 5 s of wall time, in the window (Xvfb and openbox) and in a terminal (tmux).
# Printed, not judged.   Usage: bash bench/idle_grid_editor.sh path/to/tabrxed
TABRXED_TESTLIB=${TABRXED_TESTLIB:-$(dirname "$0")/../tests/lib.sh}
source "$TABRXED_TESTLIB"
TABRXED=$(realpath "$TABRXED")
IDLE_SECONDS=5

pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  tmux -L "$TMUX_SOCKET" kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

wait_for() {  # SECONDS COMMAND...
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# cpu_ticks PID: user and system time so far, in clock ticks.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

# idle_share NAME PID: CPU time over IDLE_SECONDS of wall time, printed as a percentage.
idle_share() {
  local hz before after start end
  hz=$(getconf CLK_TCK)
  sleep 1  # let the first picture settle
  before=$(cpu_ticks "$2")
  start=$(date +%s.%N)
  sleep "$IDLE_SECONDS"
  after=$(cpu_ticks "$2")
  end=$(date +%s.%N)
  awk -v name="$1" -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" \
    'BEGIN { printf "%-16s %6.2f%% CPU (%.2f s of %.2f s)\n", name, 100 * t / hz / (e - s), t / hz, e - s }'
}

# --- the window host ---
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
pids+=($!)
if wait_for 30 test -s "$WORK/display"; then
  export DISPLAY=":$(head -n 1 "$WORK/display")"
  openbox >/dev/null 2>&1 &
  pids+=($!)
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_for 30 wm_running || echo "window: openbox did not start; measuring without it"
  (cd "$WORK" && exec "$TABRXED" </dev/null >/dev/null 2>/dev/null) &
  program=$!
  pids+=($program)
  window_id() { xdotool search --onlyvisible --name '^Tabrixel Level Editor' | head -n 1; }
  has_window() { [ -n "$(window_id)" ]; }
  if wait_for 30 has_window; then
    xdotool windowactivate --sync "$(window_id)" 2>/dev/null || true
    xdotool type 1
    xdotool key Return
    frame_shown() {
      import -window "$(window_id)" "$WORK/shot.png" 2>/dev/null &&
        convert "$WORK/shot.png" -depth 8 txt:- >"$WORK/shot.txt" &&
        grep -q '#00AAAA' "$WORK/shot.txt"
    }
    if wait_for 30 frame_shown; then idle_share window "$program"; else echo "window: no editor"; fi
  else
    echo "window: no window appeared"
  fi
  kill "$program" 2>/dev/null || true
  unset DISPLAY
else
  echo "window: Xvfb did not start"
fi

# --- the terminal host ---
tmux_start "$TABRXED"
trap cleanup EXIT  # tmux_start set its own
if tmux_wait '9 - Exit this brilliant editor' 30; then
  tmux_keys 1 Enter
  editor_shown() { ! tmux_screen | grep -q 'Exit this brilliant editor'; }
  if wait_for 30 editor_shown; then
    shell=$(tmux -L "$TMUX_SOCKET" list-panes -t t -F '#{pane_pid}')
    program=$(pgrep -P "$shell" -x tabrxed | head -n 1)
    if [ -n "$program" ]; then idle_share terminal "$program"; else echo "terminal: no process"; fi
  else
    echo "terminal: no editor"
  fi
fi
