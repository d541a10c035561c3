# The picture drawn through a renderer's texture, as on a display whose windows have more pixels
# than their size in points (here asked for by TABRXED_WINDOW_RENDERER): the menu, a typed line
# with its blinking cursor (a changed rectangle at a time), the grid editor, and a resize.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/window_lib.bash"

export TABRXED_WINDOW_RENDERER=1
# SDL's software renderer: the same texture, and no GL driver loaded, whose memory the leak
# checker of the sanitizer build would count.
export SDL_RENDER_DRIVER=software
x_start
app_start
wait_menu || { finish; exit 1; }
type_text 'abc'
keys Left Left
type_text 'X'
wait_row text 12 '^\? aXc$'
keys Escape
keys 1 Return Right 3
grid_canvas "$WORK/solid.expected" 2 1 2,1,3
wait_screen canvas "$WORK/solid.expected"
xdotool windowsize "$WID" 777 583
wait_size 777 583
wait_screen canvas "$WORK/solid.expected"
keys x
wait_menu
keys alt+F4
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after closing"
finish
