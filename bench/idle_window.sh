# How much processor time the window costs while it waits at the menu prompt with the cursor
# blinking and no key pressed: the program's CPU time as a share of 5 s of wall time, under Xvfb
# and openbox. Printed, not judged (the aim is well under 1%).
# Usage: bash bench/idle_window.sh path/to/tabrxed
here=$(cd "$(dirname "$0")/.." && pwd)
TABRXED_TESTLIB=${TABRXED_TESTLIB:-$here/tests/lib.sh}
source "$TABRXED_TESTLIB"
TABRXED=$(realpath "$TABRXED")
source "$here/tests/window/window_lib.bash"
IDLE_SECONDS=5

# cpu_ticks PID: user and system time so far, in clock ticks, all threads.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

x_start
app_start
wait_menu || { echo "idle window: the menu did not show"; exit 1; }
wait_menu  # the first picture has settled once it is read twice

hz=$(getconf CLK_TCK)
before=$(cpu_ticks "$APP_PID")
start=$(date +%s.%N)
sleep "$IDLE_SECONDS"
after=$(cpu_ticks "$APP_PID")
end=$(date +%s.%N)
awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" 'BEGIN {
  printf "idle window at the menu prompt: %.2f%% CPU (%.2f s of %.2f s wall time)\n",
         100 * t / hz / (e - s), t / hz, e - s }'
