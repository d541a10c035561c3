# The grid editor in the window: real key events from xdotool under Xvfb and openbox, and the
# window's picture, scaled back to 320x200, compared pixel for pixel with the frame, the bricks
# and the mark that those keys must give.
source "$TABRXED_TESTLIB"
TABRXED=$(realpath "$TABRXED")  # the program runs in its own folder

pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# wait_for SECONDS COMMAND...: until the command succeeds.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

# A display number of our own: Xvfb picks a free one and names it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.err" &
pids+=($!)
wait_for 30 test -s "$WORK/display" || { fail "Xvfb did not start: $(cat "$WORK/xvfb.err")"; exit 1; }
export DISPLAY=":$(head -n 1 "$WORK/display")"
unset WAYLAND_DISPLAY
openbox >"$WORK/openbox.out" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 30 wm_running || { fail "openbox did not start: $(cat "$WORK/openbox.out")"; exit 1; }

# Neither stream redirected (/dev/null is no pipe or file), so the window host is chosen.
(cd "$WORK" && exec "$TABRXED" </dev/null >/dev/null 2>"$WORK/tabrxed.err") &
program=$!
pids+=($program)
window_id() { xdotool search --onlyvisible --name '^Tabrixel Level Editor Version 0\.2$' | head -n 1; }
has_window() { [ -n "$(window_id)" ]; }
wait_for 30 has_window || { fail "no window appeared"; exit 1; }
wid=$(window_id)
xdotool windowactivate --sync "$wid" 2>/dev/null || xdotool windowfocus --sync "$wid"

# Menu choice 1, then: 1 in column 1, 2 in column 2, 3 in column 3, down twice, 2 in row 3,
# right to column 4 and up three times (the third at the top edge).
xdotool type --delay 30 1
xdotool key --delay 30 Return
xdotool type --delay 30 1
xdotool key --delay 30 Right
xdotool type --delay 30 2
xdotool key --delay 30 Right
xdotool type --delay 30 3
xdotool key --delay 30 Down Down
xdotool type --delay 30 2
xdotool key --delay 30 Right Up Up Up

# The 320x200 picture of the window as 200 rows of 320 colour numbers in hex; a colour outside
# the five in use shows as '?'.
canvas_of_window() {
  import -window "$wid" "$WORK/shot.png" 2>/dev/null || return 1
  local size w h rw rh rx ry
  size=$(identify -format '%w %h' "$WORK/shot.png") || return 1
  read -r w h <<<"$size"
  # The largest 4:3 rectangle of the window, centred.
  if [ $((w * 3)) -ge $((h * 4)) ]; then rh=$h rw=$((h * 4 / 3)); else rw=$w rh=$((w * 3 / 4)); fi
  rx=$(((w - rw) / 2)) ry=$(((h - rh) / 2))
  # Each canvas pixel is read at the centre of the area it is shown on.
  convert "$WORK/shot.png" -crop "${rw}x${rh}+${rx}+${ry}" +repage \
    -define sample:offset=50x50 -sample '320x200!' -depth 8 txt:- |
    awk -F'[ ,:]+' '
      BEGIN { n["000000"] = "0"; n["0000AA"] = "1"; n["00AAAA"] = "3"; n["AA5500"] = "6"
              n["FFFFFF"] = "F" }
      NR > 1 {
        hex = toupper(substr($0, index($0, "#") + 1, 6))
        row[$2] = row[$2] ((hex in n) ? n[hex] : "?")
      }
      END { for (y = 0; y < 200; ++y) print row[y] }'
}

# The expected picture outside the text rows: the frame, the cells of level 1 and the mark.
awk 'BEGIN {
  code[1, 1] = 1; code[2, 1] = 2; code[3, 1] = 3; code[3, 3] = 2
  mark_column = 4; mark_row = 1
  for (y = 0; y < 200; ++y) {
    line = ""
    for (x = 0; x < 320; ++x) {
      c = "0"
      if (((x == 15 || x == 272) && y >= 9 && y <= 90) || ((y == 9 || y == 90) && x >= 15 && x <= 272))
        c = "3"
      column = int(x / 16); row = int(y / 10); dx = x % 16; dy = y % 10
      if (column >= 1 && column <= 16 && row >= 1 && row <= 8) {
        k = code[column, row] + 0
        outer = dx == 0 || dx == 15 || dy == 0 || dy == 9
        inner = dx >= 1 && dx <= 14 && dy >= 1 && (dx == 1 || dx == 14 || dy == 1 || dy == 9)
        if ((k == 1 && outer) || (k == 2 && (outer || inner)) || k == 3) c = "1"
        if (column == mark_column && row == mark_row && dx >= 5 && dx <= 9 && dy >= 4 && dy <= 6)
          c = "6"
      }
      line = line c
    }
    print line
  }
}' >"$WORK/expected.map"

# Rows 0 to 111 and 160 to 199 exactly; the help lines only by where their white pixels lie.
outside_text() { sed -n '1,112p;161,200p' "$1"; }
picture_matches() {
  canvas_of_window >"$WORK/shot.map" || return 1
  cmp -s <(outside_text "$WORK/expected.map") <(outside_text "$WORK/shot.map")
}
if ! wait_for 60 picture_matches; then
  fail "the window does not show the expected frame, bricks and mark"
  diff <(outside_text "$WORK/expected.map") <(outside_text "$WORK/shot.map") | head -20 >&2 || true
else
  lengths=(31 25 29 33 28 25)  # "Use arrow keys to select bricks" ... "Press X to finish editing"
  for i in 0 1 2 3 4 5; do
    band=$(sed -n "$((113 + 8 * i)),$((120 + 8 * i))p" "$WORK/shot.map")
    grep -q '[^0F]' <<<"$band" && fail "help line $((i + 1)): colours other than black and white"
    grep -q F <<<"$band" || fail "help line $((i + 1)): no text"
    cut -c "$((8 * lengths[i] + 1))-" <<<"$band" | grep -q F &&
      fail "help line $((i + 1)): white beyond its ${lengths[i]} characters"
  done
fi

# X takes the editor back to the menu, and 9 and y end the program.
xdotool type --delay 30 x
wait_for 30 sh -c "! import -window $wid png:- 2>/dev/null | convert png:- -depth 8 txt:- | grep -q '#00AAAA'" ||
  fail "the frame is still shown after x"
xdotool type --delay 30 9
xdotool key --delay 30 Return
xdotool type --delay 30 y
xdotool key --delay 30 Return
if wait_for 30 sh -c "! kill -0 $program"; then
  status=0
  wait "$program" || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
else
  fail "the program did not end after 9 and y"
fi

finish
