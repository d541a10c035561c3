# The grid editor with the mouse in the window: clicks and drags of the left button store the
# last brick kind typed (1 before any), the right button removes bricks, at several window sizes
# (letterboxed wide and tall, a scale that is no whole number, full screen); Ctrl+Z and Ctrl+Y
# undo and redo. The canvas is read back pixel for pixel, the title names the level, the saved
# level file is the one that the same edits by piped keys give, and the same edits by keys in
# the window give the same picture.
source "$TABRXED_TESTLIB"
SCREEN_SIZE=1600x1000
source "$(dirname "$0")/window_lib.bash"

x_start
app_start
wait_menu || { finish; exit 1; }
wait_title "Tabrixel Level Editor Version 0.2"
# A click at the menu is nothing, here or later: the editor comes up with an empty level.
click 1 2 1
keys 1 Return
wait_title "Tabrixel Level Editor Version 0.2 - level 1 - column 1, row 1: empty - brush normal - 0 normal, 0 double-hit, 0 solid"
expect_level "entry" 1 1

# 640x480, twice the canvas: a click, a drag along row 2 in one move (every cell on the way gets
# the brick), a right click on the first brick.
wait_size 640 480 || true
click 1 2 1
level[2,1]=1
expect_level "a click at 640x480" 2 1
drag 1 4 2 9 2
for column in 4 5 6 7 8 9; do level[$column,2]=1; done
expect_level "a drag at 640x480" 9 2
click 3 2 1
level[2,1]=0
expect_level "a right click at 640x480" 2 1

# Typing 3 stores it under the cursor and makes it the kind that clicks store.
keys 3
level[2,1]=3
xdotool windowsize "$WID" 1000 500
wait_size 1000 500
click 1 16 8
level[16,8]=3
expect_level "a click letterboxed across" 16 8
drag 3 5 2 7 2
for column in 5 6 7; do level[$column,2]=0; done
expect_level "a right drag letterboxed across" 7 2

xdotool windowsize "$WID" 700 900
wait_size 700 900
keys 2
level[7,2]=2
drag 1 12 1 12 8
for row in 1 2 3 4 5 6 7 8; do level[12,$row]=2; done
expect_level "a drag down, letterboxed above and below" 12 8
# Undo and redo take a whole action: the drag goes at once, then the 2 typed before it; the
# redo brings the 2 back. The cursor goes where each action left it.
keys ctrl+z
for row in 1 2 3 4 5 6 7 8; do level[12,$row]=0; done
expect_level "an undo of the drag" 12 8
keys ctrl+z
level[7,2]=0
expect_level "an undo of the key" 7 2
keys ctrl+y
level[7,2]=2
expect_level "a redo" 7 2

xdotool windowsize "$WID" 777 583
wait_size 777 583
click 1 1 1
level[1,1]=2
expect_level "a click where a canvas pixel is no whole number of window pixels" 1 1

keys alt+Return
wait_size 1600 1000
drag 1 14 3 16 4
level[14,3]=2 level[15,3]=2 level[16,4]=2
# From the middle of (14,3) to the middle of (16,4) the way crosses into row 4 in column 15.
level[15,4]=2
expect_level "a drag in full screen" 16 4
click 3 9 2
level[9,2]=0
expect_level "a right click in full screen" 9 2

# Clicks beside the grid (the border, the frame) change nothing.
xdotool mousemove --window "$WID" 5 5 click 1
cell_point 0 0
xdotool mousemove --window "$WID" "$PX" "$PY" click 1
keys Right
expect_level "clicks beside the grid" 10 2
cp "$WORK/screen.txt" "$WORK/by_mouse.txt"

keys x
wait_menu
wait_title "Tabrixel Level Editor Version 0.2 *"
type_text '5'
keys Return
wait_row text 13 '^File name : ' || true
type_text 'MOUSE.DAT'
keys Return
wait_menu
wait_title "Tabrixel Level Editor Version 0.2 - MOUSE.DAT"  # the file saved

# The same bricks by keys: from the top-left cell, row by row, then the cursor to where the
# mouse left it. Through piped keys into the file, and by keys in the window (level 2).
by_keys=()
for cell in $(cells); do
  IFS=, read -r column row code <<<"$cell"
  by_keys+=("$column,$row,$code")
done
piped_keys() {
  local at_column=1 at_row=1 cell column row code
  for cell in "$@"; do
    IFS=, read -r column row code <<<"$cell"
    while [ $at_row -lt "$row" ]; do printf '\000P'; at_row=$((at_row + 1)); done
    while [ $at_row -gt "$row" ]; do printf '\000H'; at_row=$((at_row - 1)); done
    while [ $at_column -lt "$column" ]; do printf '\000M'; at_column=$((at_column + 1)); done
    while [ $at_column -gt "$column" ]; do printf '\000K'; at_column=$((at_column - 1)); done
    printf '%s' "$code"
  done
}
{
  printf '1\r\n'
  piped_keys "${by_keys[@]}"
  printf 'X5\r\nKEYS.DAT\r\n9\r\ny\r\n'
} >"$WORK/keys.in"
(cd "$WORK" && env -u DISPLAY "$TABRXED" <keys.in >keys.out 2>keys.err) ||
  fail "the piped run ended with $?"
expect_equal "the level file saved after the mouse's edits" "$WORK/KEYS.DAT" "$WORK/MOUSE.DAT"

keys 2 Return
wait_title "Tabrixel Level Editor Version 0.2 - MOUSE.DAT - level 2 - column 1, row 1: empty - brush double-hit - 0 normal, 0 double-hit, 0 solid"
window_keys=()
at_column=1 at_row=1
for cell in "${by_keys[@]}" "10,2,-"; do
  IFS=, read -r column row code <<<"$cell"
  while [ $at_row -lt "$row" ]; do window_keys+=(Down); at_row=$((at_row + 1)); done
  while [ $at_row -gt "$row" ]; do window_keys+=(Up); at_row=$((at_row - 1)); done
  while [ $at_column -lt "$column" ]; do window_keys+=(Right); at_column=$((at_column + 1)); done
  while [ $at_column -gt "$column" ]; do window_keys+=(Left); at_column=$((at_column - 1)); done
  [ "$code" = - ] || window_keys+=("$code")
done
keys "${window_keys[@]}"
expect_level "the same edits by keys" 10 2
cmp -s "$WORK/by_mouse.txt" "$WORK/screen.txt" ||
  fail "the picture after the edits by keys is not the one after the edits by the mouse"

close_without_saving
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after closing"
finish
