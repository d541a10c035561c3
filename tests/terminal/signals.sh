# Every signal whose default ends a program, and that the program can catch, ends it as SIGTERM
# does: in the grid editor with an unsaved change, the terminal is given back, the levels are
# kept in a recovery file that holds what a save would, and the exit status is 128 + the signal.
# (SIGINT, SIGTERM and SIGHUP have tests of their own in unsaved.sh and ends.sh.)
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"

level_file 1,1,1,3 >"$WORK/expected.dat"
# No core files from the signals whose default also dumps one.
export TERM_PRELUDE="ulimit -c 0;"

for signal in USR1 USR2 XCPU VTALRM PROF PWR STKFLT SYS TRAP QUIT ALRM IO RTMIN RTMAX; do
  what=SIG$signal
  rm -rf "$XDG_STATE_HOME"
  term_start xterm-256color
  tmux_wait '^9 - Exit this brilliant editor' && tmux_keys 1 Enter &&
    tmux_wait '^Press X to finish editing$' || continue
  tmux_keys 3
  expect_flag "$what: the change" '#{pane_title}' \
    "Tabrixel Level Editor Version 0.2 - level 1 - column 1, row 1: solid - brush solid - 0 normal, 0 double-hit, 1 solid *" ||
    continue
  kill -s "$signal" "$(term_pid)"
  tmux_wait "^exit status $((128 + $(kill -l "$signal")))\$" || continue
  term_given_back "$what"
  kept=("$RECOVERY"/recovered-*.dat)
  if [ ${#kept[@]} = 1 ] && [ -f "${kept[0]}" ]; then
    expect_equal "$what: the recovery file" "$WORK/expected.dat" "${kept[0]}"
  else
    fail "$what: the recovery folder holds: $(ls -A "$RECOVERY" 2>&1)"
  fi
done
finish
