# Unsaved levels in the window: the title says so, and closing the window asks first. Keep
# editing carries on where the program was; after a save the window closes at once; Leave
# without saving ends with status 0 and keeps nothing. Ends that no one chose (the window
# destroyed, SIGTERM, the X server gone) keep the levels in a recovery file, once.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/window_lib.bash"

TITLE="Tabrixel Level Editor Version 0.2"
close_window() {
  focus
  keys alt+F4
}
# A solid brick in the top-left cell of level 1, a double-hit one to its right: the level file.
level_file 1,1,1,3 1,2,1,2 >"$WORK/levels.expected"
edit() {
  keys 1 Return
  wait_screen canvas "$WORK/entry.expected" || return
  keys 3 Right 2 x
  wait_menu
}

x_start

# Keep editing, in the grid editor (Esc) and with a file name half typed (Enter).
app_start
wait_menu || { finish; exit 1; }
wait_title "$TITLE"
keys 1 Return
grid_canvas "$WORK/entry.expected" 1 1
wait_screen canvas "$WORK/entry.expected"
keys 3
wait_title "$TITLE - level 1 - column 1, row 1: solid - brush solid - 0 normal, 0 double-hit, 1 solid *"
close_window
wait_question_box && keys Escape && wait_no_question_box
kill -0 "$APP_PID" 2>/dev/null || fail "Esc in the question ended the program"
keys Right 2
grid_canvas "$WORK/two.expected" 2 1 1,1,3 2,1,2
wait_screen canvas "$WORK/two.expected"
keys x
wait_menu
keys 5 Return
wait_row text 13 '^File name :( _)?$'
type_text 'LEV'
wait_row text 13 '^File name : LEV(_)?$'
close_window
wait_question_box && keys Return && wait_no_question_box
type_text 'ELS.DAT'
wait_row text 13 '^File name : LEVELS\.DAT(_)?$'
keys Return
wait_menu
wait_title "$TITLE - LEVELS.DAT"  # the file saved names the title
expect_equal "the levels saved after Keep editing" "$WORK/levels.expected" "$WORK/LEVELS.DAT"
# Saved: the window closes at once.
close_window
app_wait_exit 10
[ "$APP_STATUS" = 0 ] || fail "closed after the save: exit status $APP_STATUS"
[ -n "$(question_box_id)" ] && fail "the question was asked after the save"
[ -e "$XDG_STATE_HOME" ] && fail "a recovery folder was made: $(find "$XDG_STATE_HOME")"

# Leave without saving: status 0, nothing kept.
rm -f "$WORK/LEVELS.DAT"
app_start
wait_menu && edit && wait_title "$TITLE *"
close_window
wait_question_box && click_question_button 1
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "Leave without saving: exit status $APP_STATUS"
[ -e "$XDG_STATE_HOME" ] && fail "Leave without saving made $(find "$XDG_STATE_HOME")"

# kept WHAT: the recovery folder holds one file, the level file of the edit; it is removed.
kept() {
  local files=("$RECOVERY"/recovered-*.dat)
  if [ ${#files[@]} = 1 ] && [ -f "${files[0]}" ]; then
    expect_equal "$1: the recovery file" "$WORK/levels.expected" "${files[0]}"
  else
    fail "$1: the recovery folder holds: $(ls -A "$RECOVERY" 2>&1)"
  fi
  rm -rf "$XDG_STATE_HOME"
}

# The window destroyed by another X client.
app_start
wait_menu && edit
xdotool windowclose "$WID"
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "window destroyed: exit status $APP_STATUS"
kept "the window destroyed"

# SIGTERM while the question shows (a logout): the question goes, the levels are kept.
app_start
wait_menu && edit
close_window
wait_question_box
kill -TERM "$APP_PID"
app_wait_exit
[ "$APP_STATUS" = 143 ] || fail "SIGTERM: exit status $APP_STATUS, not 143"
[ -n "$(question_box_id)" ] && fail "SIGTERM: the question stayed"
kept "SIGTERM while the question shows"

# The X server gone, while the question shows and while the program waits for a key: the
# process ends as Xlib ends it, the levels kept first, once.
for when in question wait; do
  app_start
  wait_menu && edit
  if [ $when = question ]; then close_window && wait_question_box; fi
  kill "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
  app_wait_exit
  [ "$APP_STATUS" != 0 ] || fail "the X server gone ($when): exit status 0"
  kept "the X server gone ($when)"
  [ $when = question ] && x_start
done
finish
