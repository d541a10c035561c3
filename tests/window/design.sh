# The grid editor's design tools in the window, with real key, button and wheel events: the
# status in the title following the cursor by keys and by the mouse, the wheel turning the brush
# (each notch, and no cell), Shift-drag rectangles (left fills with the brush, right empties, the
# release clamped to the grid, nothing but the cursor shown until the release), one undo for a
# whole rectangle or drag, the key overlay (the canvas pixel for pixel as before once it goes,
# and the key, wheel or click that hides it does nothing else), and mirror mode.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/window_lib.bash"

kinds=(empty normal double-hit solid)
brush=1 mirror='' unsaved=''
# status COLUMN ROW: the title for the model with the cursor there.
status() {
  local code counts=(0 0 0 0)
  for code in "${level[@]}"; do counts[code]=$((counts[code] + 1)); done
  printf 'Tabrixel Level Editor Version 0.2 - level 1 - column %s, row %s: %s - brush %s%s - %s normal, %s double-hit, %s solid%s' \
    "$1" "$2" "${kinds[${level[$1,$2]:-0}]}" "${kinds[brush]}" "$mirror" \
    "${counts[1]}" "${counts[2]}" "${counts[3]}" "$unsaved"
}
# expect NAME COLUMN ROW: the title and the canvas of the model with the cursor there.
expect() {
  wait_title "$(status "$2" "$3")" || fail "$1: the title is not the level's"
  expect_level "$1" "$2" "$3"
}
# expect_somewhere NAME: the same where the editor leaves the cursor unsaid (after an undo, a
# release beside the grid): the title's cursor, which the canvas must show.
expect_somewhere() {
  local deadline=$((SECONDS + 20)) title
  until title=$(xdotool getwindowname "$WID") &&
    [[ $title =~ column\ ([0-9]+),\ row\ ([0-9]+): ]] &&
    [ "$title" = "$(status "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}")" ]; do
    if [ $SECONDS -ge $deadline ]; then
      fail "$1: the title '$title' is not the level's"
      return 1
    fi
    sleep 0.1
  done
  expect_level "$1" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
}
# fill COLUMN1 ROW1 COLUMN2 ROW2 CODE: the model's rectangle.
fill() {
  local column row
  for column in $(seq "$1" "$3"); do
    for row in $(seq "$2" "$4"); do level[$column,$row]=$5; done
  done
}
declare -A saved
save_level() {
  local key
  saved=()
  for key in "${!level[@]}"; do saved[$key]=${level[$key]}; done
}
restore_level() {
  local key
  level=()
  for key in "${!saved[@]}"; do level[$key]=${saved[$key]}; done
}
# shift_drag BUTTON COLUMN ROW X Y: with Shift held, pressed over the cell and released over
# canvas pixel (X, Y).
shift_drag() {
  cell_point "$2" "$3"
  xdotool keydown shift mousemove --window "$WID" "$PX" "$PY" mousedown "$1"
  canvas_point "$4" "$5"
  xdotool mousemove --window "$WID" "$PX" "$PY" mouseup "$1" keyup shift
}
# overlay_hidden_by NAME ACTION...: the overlay shows after the key pressed before, and after
# the action the canvas is again the one in $WORK/expected.txt.
overlay_hidden_by() {
  local name=$1 deadline=$((SECONDS + 20))
  shift
  cp "$WORK/expected.txt" "$WORK/before_overlay.txt"
  while read_screen canvas && cmp -s "$WORK/before_overlay.txt" "$WORK/screen.txt"; do
    if [ $SECONDS -ge $deadline ]; then
      fail "$name: no overlay came"
      return 1
    fi
    sleep 0.1
  done
  "$@"
  wait_screen canvas "$WORK/before_overlay.txt" || fail "$name: the canvas is not as before"
}

x_start
app_start
wait_menu || { finish; exit 1; }
keys 1 Return
expect "entry" 1 1

# The title follows the cursor by keys; a digit stores and becomes the brush.
keys Right Down 3
level[2,2]=3 brush=3 unsaved=' *'
expect "keys" 2 2
# The wheel over the grid: each notch turns the brush (up 3 -> 1, down 1 -> 3 -> 2), no cell.
cell_point 9 6
xdotool mousemove --window "$WID" "$PX" "$PY" click 4
brush=1
expect "a notch up" 2 2
xdotool click --repeat 2 --delay 60 5
brush=2
expect "two notches down" 2 2
# The title follows the mouse.
click 1 5 3
level[5,3]=2
expect "a click" 5 3

# A Shift-drag shows only the cursor until the release, then fills the rectangle.
save_level
cell_point 4 1
xdotool keydown shift mousemove --window "$WID" "$PX" "$PY" mousedown 1
cell_point 7 3
xdotool mousemove --window "$WID" "$PX" "$PY"
expect "a rectangle being dragged" 7 3
xdotool mouseup 1 keyup shift
fill 4 1 7 3 2
expect "a rectangle" 7 3
keys u
restore_level
expect_somewhere "a rectangle undone"
keys ctrl+y
fill 4 1 7 3 2
expect_somewhere "a rectangle redone"
# Released beside the grid (below and right of it; right of it): clamped to the grid.
shift_drag 1 12 6 310 150
fill 12 6 16 8 2
expect_somewhere "a rectangle dragged past the corner"
shift_drag 3 14 7 300 75
fill 14 7 16 7 0
expect_somewhere "an empty rectangle dragged past the edge"

# The overlay, on ? and on F1; the key, the notch or the click that hides it does nothing else.
keys question
overlay_hidden_by "the overlay hidden by a key" keys 3
keys F1
overlay_hidden_by "the overlay hidden by the wheel" xdotool click 4
keys question
overlay_hidden_by "the overlay hidden by a click" click 1 1 8
expect_somewhere "after the overlays"

# Mirror mode: a click, a drag and a rectangle change column 17 - column too; one undo takes
# the whole drag.
keys m
mirror=' - mirror'
expect_somewhere "mirror on"
click 1 2 5
level[2,5]=2 level[15,5]=2
expect "a mirrored click" 2 5
save_level
drag 1 2 4 4 4
fill 2 4 4 4 2
fill 13 4 15 4 2
expect "a mirrored drag" 4 4
keys u
restore_level
expect_somewhere "a mirrored drag undone"
shift_drag 1 6 6 120 75
fill 6 6 7 7 2
fill 10 6 11 7 2
expect_somewhere "a mirrored rectangle"
keys M
mirror=''
expect_somewhere "mirror off"
click 1 1 4
level[1,4]=2
expect "a click after mirror mode" 1 4

close_without_saving
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after closing"
finish
