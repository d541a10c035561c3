# Shared helpers for the script tests. Each test script gets the binary as $1.
set -euo pipefail
TABRXED=${1:?the tabrxed binary}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
failures=0
# A home of the test's own, made only by what writes there: nothing the program keeps (a
# recovery file) reaches the real one.
export HOME="$WORK/home" XDG_STATE_HOME="$WORK/state"
RECOVERY="$XDG_STATE_HOME/tabrxed"

# recovery_files: the recovery files in the recovery folder, one path a line, sorted.
recovery_files() { find "$RECOVERY" -name 'recovered-*.dat' 2>/dev/null | sort; }
# wait_recovery_files COUNT: until the recovery folder holds COUNT recovery files, at most 20 s.
wait_recovery_files() {
  local deadline=$((SECONDS + 20))
  until [ "$(recovery_files | wc -l)" = "$1" ]; do
    if [ $SECONDS -ge $deadline ]; then
      fail "the recovery folder holds $(recovery_files | wc -l) files, not $1"
      return 1
    fi
    sleep 0.1
  done
}

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect_equal NAME EXPECTED_FILE ACTUAL_FILE: byte for byte, with a readable diff on failure.
expect_equal() {
  if ! cmp -s "$2" "$3"; then
    fail "$1"
    diff <(od -c "$2") <(od -c "$3") | head -40 >&2 || true
  fi
}

# run NAME INPUT STATUS: feeds INPUT (a printf format) to the program in the current folder,
# keeps its standard output in NAME.out and its standard error in NAME.err, and expects the
# exit status STATUS.
run() {
  local status=0
  printf "$2" | "$TABRXED" >"$1.out" 2>"$1.err" || status=$?
  [ "$status" -eq "$3" ] || fail "$1: exit status $status, expected $3"
  return 0
}

# expect_report NAME MESSAGE SEGMENT: the last line of NAME.out is the report of MESSAGE at a
# line of the editor's source file numbered SEGMENT.
expect_report() {
  tail -n 1 "$1.out" | grep -qaxE "$2 in module TABRXED  at address $3:[0-9A-F]{4}"$'\r' ||
    fail "$1: last line is not the report of '$2': $(tail -n 2 "$1.out" | od -c | head -5)"
}

# crlf TEXT...: each argument as one line ended by CR LF.
crlf() {
  local line
  for line in "$@"; do printf '%s\r\n' "$line"; done
}

# level_file_with LEVEL,COLUMN,ROW,CODE...: the level file (384 lines in file order) with those
# cells set and every other one empty.
level_file_with() {
  local -A code
  local cell level row column value
  for cell in "$@"; do code[${cell%,*}]=${cell##*,}; done
  for level in 1 2 3; do
    for row in {1..8}; do
      for column in {1..16}; do
        value=${code[$level,$column,$row]:-0}
        if [ "$value" -lt 0 ]; then printf '%s \r\n' "$value"; else printf ' %s \r\n' "$value"; fi
      done
    done
  done
}

# The eleven menu lines, one a line, as the program prints them.
MENU_LINES=("Tabrixel Level Editor Version 0.2" "0 - Clear Levels" "1 - Edit first level"
  "2 - Edit second level" "3 - Edit third level" "4 - Load levels from disk"
  "5 - Save levels to disk" "6 - Save Usgard level source file"
  "7 - Save Rigel level source file" "8 - Save TI-86 level source file"
  "9 - Exit this brilliant editor")

# menu: the menu and its prompt as a script sees them on standard output.
menu() {
  crlf "${MENU_LINES[@]}"
  printf '? '
}

# window_libraries PID: the SDL and X libraries that process PID has mapped, one a line; none
# for a run that never tried a window.
window_libraries() {
  grep -oE '[^/ ]*lib(SDL2|X11|xcb)[^/ ]*\.so[^/ ]*$' "/proc/$1/maps" | sort -u || true
}

# terminal_libraries PID: ncursesw, its terminfo library, chafa and GLib, as far as process PID
# has mapped them, one a line; none for a run that never used a terminal full screen.
terminal_libraries() {
  grep -oE '[^/ ]*lib(ncursesw|tinfo|chafa|glib-2\.0)[^/ ]*\.so[^/ ]*$' "/proc/$1/maps" |
    sort -u || true
}

# libraries_beyond_runtimes PID: the shared objects that process PID has mapped, one a line,
# less the C and C++ runtimes (and the sanitizers' runtimes of the sanitizer build): what a run
# that shows no screen and draws no picture has no use for.
libraries_beyond_runtimes() {
  local mapped
  mapped=$(grep -oE '[^/ ]+\.so(\.[0-9.]+)?$' "/proc/$1/maps" | sort -u || true)
  grep -vxE 'ld-linux[-a-z0-9_]*\.so\.[0-9]+|lib(c|m)\.so\.6|libstdc\+\+\.so\.6[.0-9]*|libgcc_s\.so\.1|lib(a|ub)san\.so[.0-9]*' \
    <<<"$mapped" || true
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
  fi
}

# --- tmux: the program in an 80x25 terminal, no display ---
TMUX_SOCKET="tabrxed-$$-$RANDOM"
tmux_start() {  # COMMAND [TERM]: a detached 80x25 session running COMMAND in $WORK
  local term=${2:-xterm-256color}
  tmux -L "$TMUX_SOCKET" -f /dev/null new-session -d -s t -x 80 -y 25 \
    "cd '$WORK' && env -u DISPLAY -u WAYLAND_DISPLAY TERM=$term $1; echo \"exit status \$?\"; sleep 600"
  trap 'tmux -L "$TMUX_SOCKET" kill-server 2>/dev/null || true; rm -rf "$WORK"' EXIT
}
tmux_keys() { tmux -L "$TMUX_SOCKET" send-keys -t t "$@"; }
tmux_screen() { tmux -L "$TMUX_SOCKET" capture-pane -p -t t; }
# tmux_wait REGEX [SECONDS]: until a row of the screen matches (extended regex).
tmux_wait() {
  local deadline=$((SECONDS + ${2:-20}))
  while [ $SECONDS -lt $deadline ]; do
    # Not a pipe into grep -q: with pipefail its early exit would count as a failure.
    grep -qE "$1" <<<"$(tmux_screen)" && return 0
    sleep 0.1
  done
  fail "timed out waiting for /$1/; the screen:"
  tmux_screen >&2
  return 1
}
# wait_open PID PATH [SECONDS]: until the process PID holds PATH open (an operation on it under
# way).
wait_open() {
  local deadline=$((SECONDS + ${3:-20})) want fd
  want=$(readlink -f "$2")
  while [ $SECONDS -lt $deadline ]; do
    for fd in /proc/"$1"/fd/*; do
      [ "$(readlink "$fd" 2>/dev/null)" = "$want" ] && return 0
    done
    sleep 0.1
  done
  fail "timed out waiting for process $1 to open $2; it holds: $(ls -l /proc/"$1"/fd 2>&1 | tail -n +2)"
  return 1
}
# wait_awaiting_input PID [SECONDS]: until the process PID is blocked waiting for input: asleep,
# and not in a timed sleep such as the pause after a key prompt, whose keys are dropped.
wait_awaiting_input() {
  local deadline=$((SECONDS + ${2:-20})) state wchan
  while [ $SECONDS -lt $deadline ]; do
    state=$(awk '{ print $3 }' /proc/"$1"/stat 2>/dev/null) || true
    wchan=$(cat /proc/"$1"/wchan 2>/dev/null) || true
    [ "$state" = S ] && [ -n "$wchan" ] && [ "$wchan" != 0 ] && [[ "$wchan" != *nanosleep* ]] &&
      return 0
    sleep 0.05
  done
  fail "timed out waiting for process $1 to wait for input (state '$state', in '$wchan')"
  return 1
}
# tmux_row N: row N (1-based) of the screen.
tmux_row() { tmux_screen | sed -n "${1}p"; }
