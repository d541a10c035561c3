# The prompts in the window: the title names the file named on the command line (in UTF-8),
# at the menu and before the grid editor's status; 5, Up, Enter saves back to it; a typed Linux name with
# blanks from ~/ is saved and becomes the current file; a folder that does not exist is 76.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/window_lib.bash"

opened="$HOME/My Level Sets/château walls.dat"  # a with circumflex is byte 83
mkdir -p "$(dirname "$opened")"
level_file 1,1,1,3 >"$opened"
level_file 1,1,1,3 1,2,1,2 >"$WORK/edited.dat"
program="Tabrixel Level Editor Version 0.2"
# file_name_shows TEXT: row 13, "File name : " and the line (the cursor may show behind it).
file_name_shows() { wait_row text 13 "^File name : ?$1(_)?\$"; }

x_start
app_start "$opened"
wait_title "$program - château walls.dat"
wait_menu || { finish; exit 1; }

keys 1 Return
wait_title "$program - château walls.dat - level 1 - column 1, row 1: solid - brush normal - 0 normal, 0 double-hit, 1 solid"
keys Right 2
wait_title "$program - château walls.dat - level 1 - column 2, row 1: double-hit - brush double-hit - 0 normal, 1 double-hit, 1 solid *"
keys x
wait_menu && wait_title "$program - château walls.dat *"

keys 5 Return
file_name_shows ''
keys Up
file_name_shows '~/My Level Sets/ch\{83\}teau walls\.dat'
keys Return
wait_menu && wait_title "$program - château walls.dat"
expect_equal "5, Up, Enter after tabrxed PATH" "$WORK/edited.dat" "$opened"

keys 5 Return
file_name_shows ''
type_text '~/My Level Sets/second copy.dat'
keys Return
wait_menu && wait_title "$program - second copy.dat"
expect_equal "a typed name with blanks from ~/" "$WORK/edited.dat" "$HOME/My Level Sets/second copy.dat"

keys 4 Return
file_name_shows ''
type_text '~/No Such Folder/castle-walls.dat'
keys Return
wait_row text 15 '^Path not found in module TABRXED  at address 1020:[0-9A-F]{4}$'
wait_row text 17 '^Hit any key to return to menu$'
keys space
wait_menu
keys alt+F4
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after Alt+F4"
[ "$(ls "$HOME")" = "My Level Sets" ] || fail "the home holds: $(ls -R "$HOME")"
finish
