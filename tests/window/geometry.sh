# The picture stays 4:3, centred with black borders, whatever the window's size; Alt+Enter fills
# the screen with it and gives the window back.
source "$TABRXED_TESTLIB"
SCREEN_SIZE=1600x1000
source "$(dirname "$0")/window_lib.bash"

x_start
app_start
wait_menu || { finish; exit 1; }

# The menu read through the letterbox of the window's size (each at least 640x480, so that no
# pixel of the text screen is lost), and nothing but black around it.
expect_picture() {
  wait_menu || return
  local lit
  lit=$(perl "$READER" border "$WORK/shot.ppm" "$WX" "$WY" "$WW" "$WH")
  [ "$lit" = 0 ] || fail "$1: $lit pixels outside the 4:3 picture are not black"
}

# The largest whole multiple of 640x480 that fits the screen with the decorations: one.
wait_size 640 480 || true
expect_picture "the first window"
for size in "1000 500" "700 900" "777 600"; do
  # shellcheck disable=SC2086
  xdotool windowsize "$WID" $size
  wait_size $size || continue
  expect_picture "a window of $size"
done

# The window somewhere of its own, to come back to after full screen.
window_geometry
centred="$WX,$WY"
xdotool windowmove "$WID" 123 77
deadline=$((SECONDS + 30))
until window_geometry && [ "$WX,$WY" != "$centred" ]; do
  [ $SECONDS -lt $deadline ] || break
  sleep 0.1
done
before_x=$WX before_y=$WY
focus
keys alt+Return
wait_size 1600 1000
[ "$WX" = 0 ] && [ "$WY" = 0 ] || fail "the full screen window stands at $WX,$WY"
expect_picture "full screen"
# The graphics screen fills it too.
keys 1 Return
grid_canvas "$WORK/entry.expected" 1 1
wait_screen canvas "$WORK/entry.expected"
keys x
wait_menu
keys alt+Return
wait_size 777 600
deadline=$((SECONDS + 30))
until window_geometry && [ "$WX,$WY" = "$before_x,$before_y" ]; do
  if [ $SECONDS -ge $deadline ]; then
    fail "after full screen the window stands at $WX,$WY, not $before_x,$before_y"
    break
  fi
  sleep 0.1
done
expect_picture "the window again"

keys alt+F4
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after closing"
finish
