# The picture stays 4:3, centred with black borders, whatever the window's size; Alt+Enter fills
# the screen with it and gives the window back.
source "$TABRXED_TESTLIB"
SCREEN_SIZE=1600x1000
source "$(dirname "$0")/window_lib.bash"

x_start
app_start
wait_menu || { finish; exit 1; }

# wait_size W H: until the window's inside has that size.
wait_size() {
  local deadline=$((SECONDS + 30))
  until window_geometry && [ "$WW" = "$1" ] && [ "$WH" = "$2" ]; do
    if [ $SECONDS -ge $deadline ]; then
      fail "the window is ${WW}x$WH, not $1x$2"
      return 1
    fi
    sleep 0.1
  done
}

# The menu read through the letterbox of the window's size (each at least 640x480, so that no
# pixel of the text screen is lost), and nothing but black around it.
expect_picture() {
  wait_menu || return
  local lit
  lit=$(perl "$READER" border "$WORK/shot.ppm" "$WX" "$WY" "$WW" "$WH")
  [ "$lit" = 0 ] || fail "$1: $lit pixels outside the 4:3 picture are not black"
}

expect_picture "the first window"
for size in "1000 500" "700 900" "777 600"; do
  # shellcheck disable=SC2086
  xdotool windowsize "$WID" $size
  wait_size $size || continue
  expect_picture "a window of $size"
done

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
expect_picture "the window again"

keys alt+F4
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after closing"
finish
