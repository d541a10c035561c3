# The grid editor in the window: the canvas pixel for pixel in the standard colours (frame cyan,
# bricks blue, cursor mark brown, text bright white on black), moved and edited with real keys.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/window_lib.bash"

x_start
app_start
wait_menu || { finish; exit 1; }

keys 1 Return
grid_canvas "$WORK/entry.expected" 1 1
wait_screen canvas "$WORK/entry.expected" || { finish; exit 1; }

# The arrows move the cursor mark; the digits store bricks under it.
keys Right 3
grid_canvas "$WORK/solid.expected" 2 1 2,1,3
wait_screen canvas "$WORK/solid.expected"
keys Down 1 Down 2
grid_canvas "$WORK/three.expected" 2 3 2,1,3 2,2,1 2,3,2
wait_screen canvas "$WORK/three.expected"
# The keypad's arrows with Num Lock off; the edge stops the cursor; other keys change nothing.
keys KP_Left Left KP_Up Up Up End Prior Next 4 space
grid_canvas "$WORK/home.expected" 1 1 2,1,3 2,2,1 2,3,2
wait_screen canvas "$WORK/home.expected"

# X leaves for the menu; coming back shows the bricks kept, the cursor on the first cell.
keys x
wait_menu
keys 1 Return
wait_screen canvas "$WORK/home.expected"
keys Right Right Right 0 shift+x
wait_menu
keys 1 Return
wait_screen canvas "$WORK/home.expected"
keys X
wait_menu

type_text '9'
keys Return
wait_row text 13 '^Do you really want to leave this excellent program\?$'
type_text 'y'
keys Return
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after leaving"
finish
