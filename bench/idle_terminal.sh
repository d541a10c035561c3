#!/usr/bin/env bash
# CPU time that tabrxed uses while it waits for a key in an 80x25 terminal (tmux, no display),
# over 5 seconds of wall time, at the menu prompt and in the grid editor.
# Usage: bash bench/idle_terminal.sh path/to/tabrxed [seconds]
set -euo pipefail
tabrxed=$(cd "$(dirname "${1:?the tabrxed binary}")" && pwd)/$(basename "$1")
seconds=${2:-5}
socket="tabrxed-bench-$$"
work=$(mktemp -d)
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

tmux -L "$socket" -f /dev/null new-session -d -s b -x 80 -y 25 \
  "cd '$work' && bash -c 'echo \$\$ >pid; exec env -u DISPLAY -u WAYLAND_DISPLAY TERM=xterm-256color \"$tabrxed\"'"
wait_for() {
  local deadline=$((SECONDS + 20))
  until tmux -L "$socket" capture-pane -p -t b | grep -qE "$1"; do
    [ $SECONDS -lt $deadline ] || { echo "timed out waiting for /$1/" >&2; exit 1; }
    sleep 0.1
  done
}
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

measure() {  # LABEL
  local pid ticks_per_second before after start end
  pid=$(cat "$work/pid")
  ticks_per_second=$(getconf CLK_TCK)
  sleep 0.5  # let the last redraw settle
  before=$(cpu_ticks "$pid")
  start=$(date +%s.%N)
  sleep "$seconds"
  after=$(cpu_ticks "$pid")
  end=$(date +%s.%N)
  awk -v label="$1" -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$start" -v e="$end" \
    'BEGIN { printf "%-28s %.2f s CPU in %.2f s wall: %.1f%%\n", label, t / hz, e - s,
             100 * t / hz / (e - s) }'
}

wait_for '^9 - Exit this brilliant editor'
measure "idle at the menu prompt"
tmux -L "$socket" send-keys -t b 1 Enter
wait_for 'Use arrow keys'
measure "idle in the grid editor"
