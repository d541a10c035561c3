# The error report, "*Break*" and both key prompts show in the window on the screen it shows;
# after the program ends, the report is on standard output.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/window_lib.bash"

x_start

# A failed load at the keyboard: the report and "Hit any key to return to menu", then the menu.
app_start
wait_menu || { finish; exit 1; }
keys 4 Return
wait_row text 13 '^File name :( _)?$'
type_text 'NOSUCH.DAT'
keys Return
wait_row text 15 '^File not found in module TABRXED  at address [0-9A-F]{4}:[0-9A-F]{4}$'
wait_row text 17 '^Hit any key to return to menu$'
keys space
wait_menu
keys alt+F4
app_wait_exit

# Ctrl+Break at the menu prompt, on a terminal: "*Break*" behind the typed text and the key
# prompt in the window; after a key the window closes, "*Break*" is left on the terminal and the
# exit status is 0.
app_start_in_terminal
wait_menu
type_text '12'
keys ctrl+Pause
wait_row text 12 '^\? 12\*Break\*$'
wait_row text 13 '^Hit any key to return to system$'
screen_has 'Break' && fail "*Break* on the terminal before the window closed"
keys space
wait_pane '^exit status 0$'
screen_has '^\*Break\*$' || { fail "no *Break* on the terminal:"; tmux_screen >&2; }
tmux -L "$TMUX_SOCKET" kill-server
IN_TERMINAL=0

# Ctrl+Break in the grid editor: the same lines on the graphics screen, below the help text.
app_start
wait_menu
keys 1 Return
grid_canvas "$WORK/entry.expected" 1 1
wait_screen canvas "$WORK/entry.expected"
keys ctrl+Pause
wait_row gtext 21 '^\*Break\*$'
wait_row gtext 22 '^Hit any key to return to system$'
wait_row gtext 20 '^Press X to finish editing$'
keys Return
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after Ctrl+Break"
finish
