# The picture scaled to sizes where a canvas pixel is not a whole number of window pixels, at
# whole multiples and in full screen: the one-pixel lines of the bricks carry the same light
# wherever they stand, the menu's glyphs read back as the font from 640 pixels across, and below
# that no stroke of a glyph vanishes.
source "$TABRXED_TESTLIB"
SCREEN_SIZE=1680x1050
source "$(dirname "$0")/window_lib.bash"

x_start
app_start
# The largest whole multiple of 640x480 that fits the screen with the decorations.
wait_size 1280 960 || true
wait_menu || { finish; exit 1; }

# Normal bricks in every other column of rows 3 and 6, black all around each.
keys 1 Return Right Down Down 1
for _ in 4 6 8 10 12 14; do keys Right Right 1; done
keys Down Down Down 1
for _ in 12 10 8 6 4 2; do keys Left Left 1; done
keys Up Up Up Up Up Left
bricks=() lines=()
for column in 2 4 6 8 10 12 14; do
  for row in 3 6; do
    bricks+=("$column,$row,1")
    x=$((16 * column)) y=$((10 * row))
    lines+=("v,$x,$((y + 2)),$((y + 7))" "v,$((x + 15)),$((y + 2)),$((y + 7))"
      "h,$y,$((x + 2)),$((x + 13))" "h,$((y + 9)),$((x + 2)),$((x + 13))")
  done
done
grid_canvas "$WORK/bricks.expected" 1 1 "${bricks[@]}"
wait_screen canvas "$WORK/bricks.expected" || { finish; exit 1; }
keys x
wait_menu

# check_size NAME: the editor's lines and the menu's glyphs at the window's size now; it starts
# and ends at the menu.
check_size() {
  window_geometry
  if [ "$WW" -ge 640 ]; then
    wait_menu || return
  else
    # Between blinks of the cursor, the screen shows only the menu.
    menu_screen >"$WORK/menu.rows"
    local deadline=$((SECONDS + 30))
    until shot && perl "$READER" columns "$WORK/shot.ppm" "$WX" "$WY" "$WW" "$WH" \
      "$WORK/menu.rows" >"$WORK/vanished.txt" && [ ! -s "$WORK/vanished.txt" ]; do
      if [ $SECONDS -ge $deadline ]; then
        fail "$1: strokes of the menu's glyphs vanish; the first of them:"
        head -5 "$WORK/vanished.txt" >&2
        break
      fi
      sleep 0.2
    done
  fi
  keys 1 Return
  wait_row gtext 15 '^Use arrow keys to select bricks$' || return
  if [ "$WW" -ge 640 ]; then wait_screen canvas "$WORK/bricks.expected" || return; fi
  shot
  perl "$READER" light "$WORK/shot.ppm" "$WX" "$WY" "$WW" "$WH" "${lines[@]}" >"$WORK/light.txt"
  local off
  off=$(awk '$2 < 0.97 || $2 > 1.03' "$WORK/light.txt")
  if [ -n "$off" ]; then
    fail "$1: lines whose light is off by more than 3% (line, share of one canvas pixel's):"
    echo "$off" | head -10 >&2
  fi
  keys x
  # Below 640 pixels across, the next size reads the menu.
  [ "$WW" -lt 640 ] || wait_menu
}

check_size "the first window, 1280x960"
for size in "555 416" "777 583" "1237 928" "640 480"; do
  # shellcheck disable=SC2086
  xdotool windowsize "$WID" $size
  wait_size $size || continue
  check_size "a window of $size"
done
focus
keys alt+Return
wait_size 1680 1050 || true
check_size "full screen"
keys alt+Return
wait_size 640 480 || true

keys alt+F4
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after closing"
finish
