# Closing the window (the window manager's close, Alt+F4 in openbox) without unsaved changes
# ends the program at once with exit status 0, wherever it is waiting, writes nothing and leaves
# the terminal as it was. (With unsaved changes it asks first: unsaved.sh.)
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/window_lib.bash"

x_start

# close_and_expect_zero WHERE: closes the window, then the program must end with status 0. Openbox
# just started on a loaded machine may not yet have taken the window as its active one, and then
# its Alt+F4 closes nothing: the key waits for that.
close_and_expect_zero() {
  focus
  wait_window_manager
  keys alt+F4
  app_wait_exit
  [ "$APP_STATUS" = 0 ] || fail "closed $1: exit status $APP_STATUS"
  if [ -e "$XDG_STATE_HOME" ]; then fail "closed $1: $(find "$XDG_STATE_HOME") was made"; fi
}

app_start
wait_menu
close_and_expect_zero "at the menu"

app_start
wait_menu
keys 1 Return
grid_canvas "$WORK/entry.expected" 1 1
wait_screen canvas "$WORK/entry.expected"
keys Right 3 0
grid_canvas "$WORK/moved.expected" 2 1
wait_screen canvas "$WORK/moved.expected"
close_and_expect_zero "in the grid editor"

app_start
wait_menu
keys 4 Return
wait_row text 13 '^File name :( _)?$'
type_text 'NOSUCH.DAT'
keys Return
wait_row text 17 '^Hit any key to return to menu$'
close_and_expect_zero "at the key prompt after an error"

# The window destroyed by another X client (xdotool windowclose) ends the program the same way.
app_start
wait_menu
xdotool windowclose "$WID"
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "window destroyed: exit status $APP_STATUS"
grep -q 'X Error' "$APP_ERR" && fail "window destroyed: $(cat "$APP_ERR")"

# A half-typed file name is not taken: nothing is saved.
app_start
wait_menu
keys 5 Return
wait_row text 13 '^File name :( _)?$'
type_text 'LEVELS.DAT'
wait_row text 13 '^File name : LEVELS\.DAT(_)?$'
close_and_expect_zero "while a file name is typed"
[ -e "$WORK/LEVELS.DAT" ] && fail "closing the window saved the levels"

# A signal is not a close of the window: SIGTERM ends the program by that signal, and the exit
# status says so.
app_start
wait_menu
kill -TERM "$APP_PID"
app_wait_exit
[ "$APP_STATUS" = 143 ] || fail "after SIGTERM: exit status $APP_STATUS, not 143"

# On a terminal: nothing written to it, its settings as they were.
app_start_in_terminal
wait_menu
focus
keys alt+F4
wait_pane '^exit status 0$'
tmux_screen | grep -vE '^(exit status 0)?$' | grep . >/dev/null &&
  { fail "the program wrote to the terminal:"; tmux_screen >&2; }
wait_until 30 test -s "$WORK/stty.after" || fail "no stty -g after the program"
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "the terminal's settings changed"
finish
