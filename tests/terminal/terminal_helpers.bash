# Helpers for the terminal tests, sourced after $TABRXED_TESTLIB (not a test of its own).
TABRXED=$(cd "$(dirname "$TABRXED")" && pwd)/$(basename "$TABRXED")
# Draws a pane's cells as a terminal would (with TABRXED_FONT_HEADER, the 8x8 font).
PANE_PICTURE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/pane-picture
PROGRAM=$TABRXED

# with_arguments ARGUMENT...: the program that term_start starts is from now on a script that
# runs tabrxed with them.
with_arguments() {
  printf '#!/bin/bash\nexec %q' "$PROGRAM" >"$WORK/with-arguments"
  printf ' %q' "$@" >>"$WORK/with-arguments"
  chmod +x "$WORK/with-arguments"
  TABRXED=$WORK/with-arguments
}

# term_start TERM [NAME=VALUE...]: the program in a fresh 80x25 tmux session with that TERM and
# environment. "before the program" is printed first, so that the normal screen can be told
# from the program's; stty -g before and after the run lands in $WORK/stty.before and
# $WORK/stty.after, the program's pid in $WORK/pid. "exit status N" follows the end.
# TERM_PRELUDE, when set, is shell code run just before the program replaces its shell.
term_start() {
  local term=$1
  shift
  tmux -L "$TMUX_SOCKET" kill-server 2>/dev/null || true
  # kill-server returns before the server has gone, and a new session on the same socket can
  # reach the dying server ("server exited unexpectedly"): each run gets a socket of its own.
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$TMUX_SOCKET"
  TERM_RUNS=$((${TERM_RUNS:-0} + 1))
  TMUX_SOCKET=${TMUX_SOCKET%.*}.$TERM_RUNS
  rm -f "$WORK/pid" "$WORK/stty.before" "$WORK/stty.after"
  cat >"$WORK/run.sh" <<EOF
stty -g >"$WORK/stty.before"
echo "before the program"
bash -c 'echo \$\$ >"$WORK/pid"; ${TERM_PRELUDE:-} exec env $* "$TABRXED"'
status=\$?
stty -g >"$WORK/stty.after"
exit \$status
EOF
  tmux_start "bash $WORK/run.sh" "$term"
  wait_until 20 test -s "$WORK/pid" || true
}

term_pid() { cat "$WORK/pid"; }
# wait_menu: until the whole menu and its prompt show.
wait_menu() { tmux_wait '^9 - Exit this brilliant editor' && tmux_wait '^\? ?$'; }
# resize COLUMNS ROWS: the pane's window takes that size.
resize() { tmux -L "$TMUX_SOCKET" resize-window -t t -x "$1" -y "$2"; }


# term_flag FORMAT: a tmux format of the pane, e.g. '#{alternate_on}'.
term_flag() { tmux -L "$TMUX_SOCKET" display -p -t t "$1"; }

# flag_is FORMAT VALUE: whether the pane's tmux format shows VALUE.
flag_is() { [ "$(term_flag "$1")" = "$2" ]; }
# expect_flag WHAT FORMAT VALUE: until the pane's tmux format shows VALUE, at most 10 s; a
# failure when it does not.
expect_flag() {
  wait_until 10 flag_is "$2" "$3" && return 0
  fail "$1: $2 is '$(term_flag "$2")', not '$3'"
  return 1
}

# term_cursor: "column row" of the terminal's cursor, 0-based.
term_cursor() { term_flag '#{cursor_x} #{cursor_y}'; }

# term_given_back WHAT: after the program has ended, the terminal must be as it was found:
# the same stty settings, the normal screen, the cursor shown.
term_given_back() {
  tmux_wait '^exit status' || return
  wait_until 10 test -s "$WORK/stty.after" || fail "$1: no stty -g after the program"
  cmp -s "$WORK/stty.before" "$WORK/stty.after" ||
    fail "$1: stty -g changed from $(cat "$WORK/stty.before") to $(cat "$WORK/stty.after" 2>/dev/null)"
  [ "$(term_flag '#{alternate_on}')" = 0 ] || fail "$1: still on the alternate screen"
  [ "$(term_flag '#{cursor_flag}')" = 1 ] || fail "$1: the cursor stayed hidden"
  # The history counts too: a sanitizer's crash report may have scrolled the line off.
  grep -q '^before the program' <<<"$(tmux -L "$TMUX_SOCKET" capture-pane -p -S - -t t)" ||
    fail "$1: the normal screen was not restored"
}

# term_cells ROW: the cells of screen row ROW (1-based), one line each: "COLUMN CHAR FG BG",
# COLUMN 1-based, a blank as "blank", the colours as the SGR parameters that set them ("5;37" for entry 37 of the
# 256 colours, "2;0;170;170" for true colour, "-" for the terminal's default). Blank cells at
# the end of the row, which tmux leaves out, are missing. ROW "all": every row, each line
# starting with its row.
term_cells() {
  tmux -L "$TMUX_SOCKET" capture-pane -p -e -t t | perl -CS -ne '
    BEGIN { $fg = $bg = "-"; $want = shift @ARGV; }
    chomp;
    $row++;
    $column = 0;
    while (length) {
      if (s/^\e\[([0-9;:]*)m//) {
        my @p = split /[;:]/, $1;
        @p = (0) unless @p;
        while (@p) {
          my $n = shift @p;
          if ($n eq "" || $n == 0) { $fg = $bg = "-"; }
          elsif ($n == 38 || $n == 48) {
            my $kind = shift @p;
            my $value = $kind == 5 ? "5;" . shift(@p) : join(";", 2, splice(@p, 0, 3));
            if ($n == 38) { $fg = $value } else { $bg = $value }
          }
          elsif ($n == 39) { $fg = "-"; }
          elsif ($n == 49) { $bg = "-"; }
          elsif (($n >= 30 && $n <= 37) || ($n >= 90 && $n <= 97)) { $fg = $n; }
          elsif (($n >= 40 && $n <= 47) || ($n >= 100 && $n <= 107)) { $bg = $n; }
        }
      } elsif (s/^\e[^a-zA-Z]*[a-zA-Z]//) {
      } elsif (s/^(.)//) {
        $column++;
        my $char = $1 eq " " ? "blank" : $1;
        if ($want eq "all") { print "$row $column $char $fg $bg\n"; }
        elsif ($row == $want) { print "$column $char $fg $bg\n"; }
      }
    }' "$1"
}

# term_picture: what the screen shows, cell by cell (see term_cells), the foreground of a blank
# left out: it is not seen.
term_picture() { term_cells all | awk '$3 == "blank" { $4 = "-" } { print }'; }

# term_cell ROW COLUMN: "CHAR FG BG" of one cell (see term_cells).
term_cell() { term_cells "$1" | awk -v c="$2" '$1 == c { print $2, $3, $4 }'; }

# term_mode: the pane's terminal settings as stty -a shows them, one word a line.
term_mode() { stty -F "$(term_flag '#{pane_tty}')" -a | tr ' ;' '\n\n'; }
# wait_mode SETTING: until the pane's terminal has SETTING (as stty -a writes it, e.g. -isig).
mode_has() { grep -qx -- "$1" <<<"$(term_mode)"; }
wait_mode() {
  wait_until 20 mode_has "$1" && return 0
  fail "timed out waiting for the terminal to be $1"
  return 1
}

# pane_bytes FILE: from now on, every byte the pane's program writes is appended to FILE.
pane_bytes() { tmux -L "$TMUX_SOCKET" pipe-pane -o -t t "cat >>'$1'"; }

# count_of FILE STRING: how often STRING (bytes, may hold escapes) occurs in FILE.
count_of() { { grep -aoF -- "$2" "$1" 2>/dev/null || true; } | wc -l; }

# process_start PID: when process PID started (in clock ticks since boot), which tells it from a
# later process that gets the same number: under the load of the tests numbers come round within
# seconds. Nothing for a process that has ended, a zombie included.
process_start() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  # shellcheck disable=SC2086
  set -- $stat
  [ "$1" = Z ] || echo "${20}"
}
# still_running PID START: whether the process that started then still runs.
still_running() { [ -n "$2" ] && [ "$(process_start "$1")" = "$2" ]; }
# wait_process_end PID START SECONDS: until it has ended, at most SECONDS; whether it has.
wait_process_end() { wait_until "$3" not still_running "$1" "$2"; }

# For a run whose terminal goes away under it, in the sanitizer build: no leak check at its end.
# That check stops the program with ptrace, and the SIGCONT that a terminal's hang-up sends its
# processes can cancel the stop and leave the check waiting for ever; the leaks of these ends
# are not what such a run tests.
NO_LEAK_CHECK="ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# term_vanishes WHAT: the terminal goes away under the running program, which must then end
# (with the hangup signal ignored, by noticing that its terminal is gone) rather than spin.
term_vanishes() {
  local pid start
  pid=$(term_pid)
  start=$(process_start "$pid")
  tmux -L "$TMUX_SOCKET" kill-server
  if ! wait_process_end "$pid" "$start" 20; then
    fail "$1: the program outlived its terminal"
    kill -KILL "$pid"
  fi
}

# log_wait REGEX [COUNT]: until COUNT lines of the file $log (CR removed), where the program's
# output goes, match; 1 by default.
log_has() { [ "$(tr -d '\r' <"$log" 2>/dev/null | grep -cE -- "$1")" -ge "$2" ]; }
log_wait() {
  wait_until 20 log_has "$1" "${2:-1}" && return 0
  fail "timed out waiting for /$1/ (${2:-1} times) in the log, which ends:"
  tr -d '\r' <"$log" | tail -15 >&2
  return 1
}

# The grid editor with the mouse. The terminal cell over the middle of a grid cell (canvas pixel
# 16 * COLUMN + 8, 10 * ROW + 5) in the 80x25 terminal, where a brick covers 4x2 cells: those of
# COLUMN from 4 * COLUMN + 1, those of ROW from 2 * ROW (1-based), the frame's top row on row 1.
term_column() { echo $((4 * $1 + 3)); }
term_row() { echo $((2 * $1 + 1)); }
# report CODE COLUMN ROW FINAL: one SGR mouse report over the middle of a grid cell.
report() { printf '\033[<%d;%d;%d%s' "$1" "$(term_column "$2")" "$(term_row "$3")" "$4"; }
send() { tmux_keys -l "$1"; }
click() {  # BUTTON COLUMN ROW (0 left, 2 right)
  send "$(report "$1" "$2" "$3" M)$(report "$1" "$2" "$3" m)"
}
