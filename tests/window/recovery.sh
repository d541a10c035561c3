# Choices that throw the levels away keep unsaved changes first, in the window: choice 0, a
# choice 4 that loads and a confirmed 9 each leave a recovery file that holds what choice 5
# saves, and only when there are changes; 0 and 4 show nothing of it, and the exit says where
# on the terminal that started the window, or on standard error when standard output is not a
# terminal.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/window_lib.bash"

level_file >"$WORK/EMPTY.DAT"
grid_canvas "$WORK/entry.expected" 1 1
# The edit: level 1 gets a solid brick and a double-hit one to its right.
edit() {
  keys 1 Return
  wait_screen canvas "$WORK/entry.expected" || return
  keys 3 Right 2 x
  wait_menu
}
# answer TEXT: types TEXT and Enter at the prompt on row 13.
answer() {
  wait_row text 13 '^(File name :|Do you really)' || return
  type_text "$1"
  keys Return
}
line_for() { echo "The unsaved levels are kept in $1; to open them again: tabrxed $1"; }

x_start

# Started from a terminal: a save and a load of the empty set keep nothing, then the same edit
# before 0, before a load and before the exit keeps three files.
app_start_in_terminal
wait_menu && edit && keys 5 Return && answer TWIN.DAT && wait_menu
keys 4 Return && answer EMPTY.DAT && wait_menu
keys 0 Return && wait_menu && edit
[ -e "$XDG_STATE_HOME" ] && fail "choices without changes made $(find "$XDG_STATE_HOME")"
keys 0 Return && wait_recovery_files 1 && wait_menu
edit && keys 4 Return && answer EMPTY.DAT && wait_recovery_files 2 && wait_menu
edit && keys 9 Return && answer y && wait_pane '^exit status 0$' && wait_recovery_files 3
for file in $(recovery_files); do expect_equal "$file and what choice 5 saved" "$WORK/TWIN.DAT" "$file"; done
newest=$(ls -t "$RECOVERY"/recovered-*.dat | head -n 1)
grep -qxF "$(line_for "$newest")" <<<"$(joined_screen)" ||
  { fail "the terminal given back does not say where:"; tmux_screen >&2; }
grep -q unsaved "$APP_ERR" && fail "standard error told of the file with a terminal as standard output"
tmux -L "$TMUX_SOCKET" kill-server
IN_TERMINAL=0

# Without changes: nothing kept, nothing said.
rm -rf "$XDG_STATE_HOME"
app_start
wait_menu && keys 0 Return && wait_menu && keys 4 Return && answer EMPTY.DAT && wait_menu &&
  keys 9 Return && answer y && app_wait_exit
[ -e "$XDG_STATE_HOME" ] && fail "the run without changes made $(find "$XDG_STATE_HOME")"
[ -s "$APP_ERR" ] && fail "the run without changes wrote on standard error: $(cat "$APP_ERR")"

# Standard output not a terminal (/dev/null): standard error says where.
app_start
wait_menu && edit && keys 9 Return && answer y && app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "the exit with changes: exit status $APP_STATUS"
newest=$(ls -t "$RECOVERY"/recovered-*.dat | head -n 1)
[ "$(cat "$APP_ERR")" = "$(line_for "$newest")" ] ||
  fail "standard error is '$(cat "$APP_ERR")', not the line that says where"
finish
