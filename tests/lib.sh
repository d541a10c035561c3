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
# wait_until SECONDS COMMAND...: until COMMAND succeeds, tried again every WAIT_EVERY seconds
# (0.1 unless set: a cheap look at /proc sets less, a screenshot more); status 1 when SECONDS
# pass without.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep "${WAIT_EVERY:-0.1}"
  done
}
# not COMMAND...: whether COMMAND fails, for wait_until.
not() { ! "$@"; }

# wait_recovery_files COUNT: until the recovery folder holds COUNT recovery files, at most 20 s.
recovery_count_is() { [ "$(recovery_files | wc -l)" = "$1" ]; }
wait_recovery_files() {
  wait_until 20 recovery_count_is "$1" && return 0
  fail "the recovery folder holds $(recovery_files | wc -l) files, not $1"
  return 1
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

# run_command NAME STATUS COMMAND...: runs COMMAND with standard input from NAME.in, or from
# $RUN_INPUT when there is no NAME.in (/dev/null unless set: the keyboard, where an empty file is
# a script without keys), keeping NAME.out and NAME.err, and expects the exit status STATUS.
run_command() {
  local name=$1 expected=$2 input=${RUN_INPUT:-/dev/null} status=0
  shift 2
  [ -e "$name.in" ] && input=$name.in
  "$@" <"$input" >"$name.out" 2>"$name.err" || status=$?
  [ "$status" -eq "$expected" ] || fail "$name: exit status $status, expected $expected: $(head -c 300 "$name.err")"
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

# key_bytes TOKEN...: the bytes of keys as a script pipes them: R L U D the arrows and HOME (NUL
# and the scan code), ESC, ^Z ^Y ^R the control bytes, any other token its own bytes.
key_bytes() {
  local token
  for token in "$@"; do
    case $token in
      R) printf '\000M' ;;
      L) printf '\000K' ;;
      U) printf '\000H' ;;
      D) printf '\000P' ;;
      HOME) printf '\000G' ;;
      ESC) printf '\033' ;;
      ^Z) printf '\032' ;;
      ^Y) printf '\031' ;;
      ^R) printf '\022' ;;
      *) printf '%s' "$token" ;;
    esac
  done
}

# level_file [--each FUNCTION] [LEVEL,COLUMN,ROW,CODE...]: the level file (384 lines in file
# order) with those cells set and every other one empty, or with --each given the code that
# FUNCTION LEVEL COLUMN ROW prints.
level_file() {
  local -A code
  local each='' cell level row column value
  if [ "${1:-}" = --each ]; then
    each=$2
    shift 2
  fi
  for cell in "$@"; do code[${cell%,*}]=${cell##*,}; done
  for level in 1 2 3; do
    for row in {1..8}; do
      for column in {1..16}; do
        value=${code[$level,$column,$row]:-}
        if [ -z "$value" ]; then
          if [ -n "$each" ]; then value=$("$each" "$level" "$column" "$row"); else value=0; fi
        fi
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
# joined_screen: the screen with its wrapped rows joined.
joined_screen() { tmux -L "$TMUX_SOCKET" capture-pane -p -J -t t; }
# screen_has REGEX: whether a row of the screen matches (extended regex). Not a pipe into
# grep -q: with pipefail its early exit would count as a failure.
screen_has() { grep -qE "$1" <<<"$(tmux_screen)"; }
# tmux_wait REGEX [SECONDS]: until a row of the screen matches.
tmux_wait() {
  wait_until "${2:-20}" screen_has "$1" && return 0
  fail "timed out waiting for /$1/; the screen:"
  tmux_screen >&2
  return 1
}
# has_temporary_file FOLDER: whether FOLDER holds the temporary file of a save or export under
# way.
has_temporary_file() { compgen -G "$1/.tabrxed-*" >/dev/null; }
# holds_open PID PATH: whether the process PID has PATH open.
holds_open() {
  local want fd
  want=$(readlink -f "$2")
  for fd in /proc/"$1"/fd/*; do
    [ "$(readlink "$fd" 2>/dev/null)" = "$want" ] && return 0
  done
  return 1
}
# wait_open PID PATH [SECONDS]: until the process PID holds PATH open (an operation on it under
# way).
wait_open() {
  wait_until "${3:-20}" holds_open "$1" "$2" && return 0
  fail "timed out waiting for process $1 to open $2; it holds: $(ls -l /proc/"$1"/fd 2>&1 | tail -n +2)"
  return 1
}
# wait_closed PID PATH [SECONDS]: until the process PID no longer holds PATH open.
wait_closed() {
  wait_until "${3:-20}" not holds_open "$1" "$2" && return 0
  fail "timed out waiting for process $1 to close $2"
  return 1
}
# process_state PID: the state letter of the process PID (S asleep, Z a zombie, ...).
process_state() { awk '{ print $3 }' /proc/"$1"/stat 2>/dev/null || true; }
# awaiting_input PID: whether the process PID is blocked waiting for input: asleep, and not in
# a timed sleep such as the pause after a key prompt, whose keys are dropped.
awaiting_input() {
  local wchan
  wchan=$(cat /proc/"$1"/wchan 2>/dev/null) || true
  [ "$(process_state "$1")" = S ] && [ -n "$wchan" ] && [ "$wchan" != 0 ] &&
    [[ "$wchan" != *nanosleep* ]]
}
# wait_awaiting_input PID [SECONDS]: until the process PID is blocked waiting for input.
wait_awaiting_input() {
  WAIT_EVERY=0.05 wait_until "${2:-20}" awaiting_input "$1" && return 0
  fail "timed out waiting for process $1 to wait for input (state '$(process_state "$1")', in '$(cat /proc/"$1"/wchan 2>/dev/null)')"
  return 1
}
# process_ended PID: whether the process PID has ended (gone, or a zombie not yet waited for).
process_ended() { [ ! -e /proc/"$1" ] || [ "$(process_state "$1")" = Z ]; }
# wait_ended PID [SECONDS]: until the process PID has ended.
wait_ended() {
  WAIT_EVERY=0.05 wait_until "${2:-20}" process_ended "$1" && return 0
  fail "timed out waiting for process $1 to end"
  return 1
}
# polling PID: "DESCRIPTORS TIMEOUT" of the poll call that the process PID is in (TIMEOUT -1
# for none), or nothing when it is in another call or none. /proc/PID/syscall gives the call's
# number and arguments, as x86-64 numbers them: poll is call 7.
polling() {
  local call number fds count timeout
  call=$(cat /proc/"$1"/syscall 2>/dev/null) || return 0
  read -r number fds count timeout _ <<<"$call"
  [ "$number" = 7 ] || return 0
  # The timeout is an int: -1 stands in the register as 0xffffffff.
  timeout=$((timeout & 0xffffffff))
  [ "$timeout" = $((0xffffffff)) ] && timeout=-1
  echo "$((count)) $timeout"
}
# read_calls PID: how many read calls the process PID has made.
read_calls() { awk '$1 == "syscr:" { print $2 }' /proc/"$1"/io 2>/dev/null; }
# input_taken PID READS: whether the process PID, having made more than READS read calls, polls
# its input again without a time limit: what it read has been taken as keys, none of it kept
# back for bytes that may follow (a lone Esc waits so for the rest of a key).
input_taken() {
  local poll
  poll=$(polling "$1")
  [ "$(read_calls "$1")" -gt "$2" ] 2>/dev/null && [ "${poll#* }" = -1 ]
}
# wait_input_taken PID READS [SECONDS]: until the process PID has taken its input.
wait_input_taken() {
  WAIT_EVERY=0.05 wait_until "${3:-20}" input_taken "$1" "$2" && return 0
  fail "timed out waiting for process $1 to take its input ($(read_calls "$1") reads, not over $2; poll '$(polling "$1")')"
  return 1
}
# waiting_for_device PID: whether the process PID waits for a device a slice at a time (a poll
# of one descriptor with a time limit, between its looks for Ctrl+Break): an operation on a
# device that has no partner is under way. Waits for input, and the looks themselves, poll more
# descriptors, or without a limit, or without waiting.
waiting_for_device() {
  local poll
  poll=$(polling "$1")
  [ -n "$poll" ] && [ "${poll% *}" = 1 ] && [ "${poll#* }" -gt 0 ]
}
# wait_device_wait PID [SECONDS]: until the process PID waits for a device.
wait_device_wait() {
  WAIT_EVERY=0.05 wait_until "${2:-20}" waiting_for_device "$1" && return 0
  fail "timed out waiting for process $1 to wait for a device (poll '$(polling "$1")')"
  return 1
}
# tmux_row N: row N (1-based) of the screen.
tmux_row() { tmux_screen | sed -n "${1}p"; }
