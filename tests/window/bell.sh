# The bell, through SDL's disk driver, which writes what it plays to a file: nothing before a
# bell, the tone when the line editor refuses a key, and the sound device closed again soon after.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/window_lib.bash"

listen_for_bells
x_start
app_start
wait_menu || { finish; exit 1; }
type_text '7'
wait_row text 12 '^\? 7(_)?$'
[ -e "$SOUND" ] && fail "the sound device opened before any bell"

keys Up  # refused at a prompt: the bell
wait_bell 0 "the up arrow"

# Idle again, the device closes: the program lets go of the file.
wait_closed "$APP_PID" "$SOUND" 30
# The line is as it was.
wait_row text 12 '^\? 7(_)?$'

keys alt+F4
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS"
finish
