# Helpers for the window tests, sourced after tests/lib.sh: a private X server (Xvfb) with a
# window manager (openbox), the program in it, real key events from xdotool, and the window read
# back from screenshots (ImageMagick's import) by screen_reader.pl.
READER="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/screen_reader.pl"
TABRXED=$(realpath "$TABRXED")  # the program runs in $WORK
SCREEN_SIZE=${SCREEN_SIZE:-1600x1000}
XVFB_PID=
WM_PID=
APP_PID=
APP_STATUS=
WID=
TMUX_SOCKET="tabrxed-window-$$-$RANDOM"
IN_TERMINAL=0

# Ends what the test started, whatever state it is in; a kill of something already gone is fine.
x_cleanup() {
  set +e
  if [ "$failures" -ne 0 ]; then
    for log in "$WORK"/*.err "$WORK"/*.log; do
      [ -s "$log" ] && { echo "--- $(basename "$log"):"; cat "$log"; } >&2
    done
  fi
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  [ "$IN_TERMINAL" = 1 ] && tmux -L "$TMUX_SOCKET" kill-server 2>/dev/null
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap x_cleanup EXIT
trap 'exit 1' INT TERM HUP

# A display number of our own: one whose lock file names our server.
x_start() {
  local attempt n i
  for attempt in $(seq 40); do
    n=$((100 + RANDOM % 800))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${SCREEN_SIZE}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for i in $(seq 300); do
      kill -0 "$XVFB_PID" 2>/dev/null || break
      if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$XVFB_PID" ] &&
        xdpyinfo -display ":$n" >/dev/null 2>&1; then
        export DISPLAY=":$n"
        unset WAYLAND_DISPLAY
        x_start_window_manager
        return
      fi
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
  done
  echo "FAIL: no X server would start" >&2
  exit 1
}

# Openbox runs its --startup command once it is up, its key bindings (Alt+F4) included.
x_start_window_manager() {
  local starts=0 deadline=$((SECONDS + 60))
  # A server started again (after a test ended the last one) gets a window manager of its own.
  rm -f "$WORK/openbox.ready"
  until [ -e "$WORK/openbox.ready" ]; do
    if [ -z "$WM_PID" ] || ! kill -0 "$WM_PID" 2>/dev/null; then
      starts=$((starts + 1))
      [ $starts -le 3 ] || deadline=0
    fi
    if [ $SECONDS -ge $deadline ]; then
      echo "FAIL: the window manager did not start:" >&2
      cat "$WORK/openbox.log" >&2
      exit 1
    fi
    if [ -z "$WM_PID" ] || ! kill -0 "$WM_PID" 2>/dev/null; then
      openbox --sm-disable --startup "touch '$WORK/openbox.ready'" >>"$WORK/openbox.log" 2>&1 &
      WM_PID=$!
    fi
    sleep 0.1
  done
}

# app_start [ARGUMENT...]: the program with standard input and output on /dev/null (neither
# counts as redirected), in $WORK, with those arguments; waits for its window.
APP_RUNS=0
app_start() {
  APP_RUNS=$((APP_RUNS + 1))
  APP_ERR="$WORK/app$APP_RUNS.err"
  (cd "$WORK" && exec "$TABRXED" "$@" </dev/null >/dev/null 2>"$APP_ERR") &
  APP_PID=$!
  APP_STATUS=
  app_window
}

# The program on a pseudo-terminal (a tmux pane), which shows what it writes to standard output
# and then "exit status N".
app_start_in_terminal() {
  IN_TERMINAL=1
  APP_RUNS=$((APP_RUNS + 1))
  APP_ERR="$WORK/app$APP_RUNS.err"
  tmux -L "$TMUX_SOCKET" -f /dev/null new-session -d -s t -x 80 -y 25 \
    "cd '$WORK' && stty -g >stty.before; env -u WAYLAND_DISPLAY DISPLAY=$DISPLAY '$TABRXED' 2>'$APP_ERR'; echo \"exit status \$?\"; stty -g >stty.after; sleep 600"
  APP_PID=
  app_window
}
# wait_pane REGEX [SECONDS]: until a row of the pane matches.
wait_pane() {
  WAIT_EVERY=0.2 wait_until "${2:-30}" screen_has "$1" && return 0
  fail "timed out waiting for /$1/ in the terminal; it shows:"
  tmux_screen >&2
  return 1
}

app_window() {
  local deadline=$((SECONDS + 60))
  WID=
  until [ -n "$WID" ]; do
    # The menu's title, with the name of the file named on the command line after it, if any.
    WID=$(xdotool search --onlyvisible --name '^Tabrixel Level Editor Version 0\.2( - |$)' 2>/dev/null |
      head -n 1) || true
    if [ -z "$WID" ]; then
      if [ $SECONDS -ge $deadline ]; then
        echo "FAIL: the window did not open; the program said:" >&2
        cat "$APP_ERR" >&2
        # What was there instead, for a failure that does not come again.
        { [ -n "$APP_PID" ] && ! kill -0 "$APP_PID" 2>/dev/null && echo "(it has ended)"
          echo "the windows of $DISPLAY:"
          xwininfo -root -tree 2>&1 | grep -E '"[^"]+"' | head -20; } >&2 || true
        exit 1
      fi
      sleep 0.1
    fi
  done
  focus
}

focus() { xdotool windowactivate --sync "$WID" >/dev/null 2>&1 || xdotool windowfocus "$WID"; }
# wait_window_manager: until openbox has framed the window and holds it as the active one, as it
# must before its own key bindings (Alt+F4) act on it.
framed_and_active() {
  xprop -id "$WID" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = ' &&
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$WID" ]
}
wait_window_manager() {
  wait_until 30 framed_and_active && return 0
  fail "openbox has not taken the window; active: $(xdotool getactivewindow 2>&1)"
  return 1
}
keys() { xdotool key --delay 40 "$@"; }
# keyboard_layout LAYOUT [KEYSYM...]: the X server's keyboard on that layout (setxkbmap), read
# back to prove that the server's map is now that layout's and holds those keysyms. (The window
# manager stays connected, so the server keeps the map: a server whose last client leaves starts
# again with its own.)
keyboard_layout() {
  local layout=$1 keysym
  shift
  setxkbmap -layout "$layout" || { fail "setxkbmap -layout $layout"; return 1; }
  xkbcomp -w 0 "$DISPLAY" "$WORK/keymap.xkb" 2>/dev/null ||
    { fail "the keymap of $DISPLAY could not be read back"; return 1; }
  if ! grep -Eq "^xkb_symbols \"[^\"]*\\+$layout\\+" "$WORK/keymap.xkb"; then
    fail "the server's keymap is not the $layout layout: $(grep '^xkb_symbols' "$WORK/keymap.xkb")"
    return 1
  fi
  for keysym in "$@"; do
    grep -Eq "\\<$keysym\\>" "$WORK/keymap.xkb" ||
      { fail "the $layout keymap has no $keysym"; return 1; }
  done
}
# keyboard_with_keysyms KEYSYM...: the server's keymap as it is, with each keysym added on a
# keycode that had none, read back to prove that the server holds them. xdotool then types
# those characters with the server's own keys: a character missing from the map it binds to a
# spare key only for a moment, and a program that reads the key after that has lost it.
# keyboard_layout puts a layout back.
keyboard_with_keysyms() {
  local keysym spare
  xkbcomp -w 0 "$DISPLAY" "$WORK/keymap.xkb" 2>/dev/null ||
    { fail "the keymap of $DISPLAY could not be read"; return 1; }
  # The keycodes that no symbols use, an alias's target counted through its alias.
  read -ra spare < <(awk '
    /^xkb_keycodes/ { section = "codes" }
    /^xkb_symbols/ { section = "symbols" }
    /^};/ { section = "" }
    section == "codes" && /^ *<[^>]+> *= *[0-9]+;/ { split($0, f, /[<>=; ]+/); code[f[2]] = f[3] }
    section == "codes" && /^ *alias +<[^>]+> *= *<[^>]+>;/ {
      split($0, f, /[<>=; ]+/)
      target[f[3]] = f[4]
    }
    section == "symbols" && /^ *key +<[^>]+>/ {
      name = substr($0, index($0, "<") + 1)
      name = substr(name, 1, index(name, ">") - 1)
      used[name in target ? target[name] : name] = 1
    }
    END { for (name in code) if (!(name in used)) print code[name], name }' "$WORK/keymap.xkb" |
    sort -rn | awk '{ printf "%s ", $2 } END { print "" }')
  [ ${#spare[@]} -ge $# ] || { fail "the keymap has ${#spare[@]} spare keys, not $#"; return 1; }
  local i=0 keys_text=''
  for keysym in "$@"; do
    keys_text+="    key <${spare[i]}> { [ $keysym ] };"$'\n'
    i=$((i + 1))
  done
  awk -v keys="$keys_text" '
    /^xkb_symbols/ { symbols = 1 }
    symbols && /^};/ { printf "%s", keys; symbols = 0 }
    { print }' "$WORK/keymap.xkb" >"$WORK/keymap-added.xkb"
  xkbcomp -w 0 "$WORK/keymap-added.xkb" "$DISPLAY" 2>"$WORK/xkbcomp.log" ||
    { fail "xkbcomp could not upload the keymap: $(cat "$WORK/xkbcomp.log")"; return 1; }
  xkbcomp -w 0 "$DISPLAY" "$WORK/keymap.xkb" 2>/dev/null ||
    { fail "the keymap of $DISPLAY could not be read back"; return 1; }
  i=0
  for keysym in "$@"; do
    grep -Eq "^ *key <${spare[i]}> *\\{ *\\[ *$keysym *\\] *\\};" "$WORK/keymap.xkb" ||
      { fail "the server's keymap has no $keysym on <${spare[i]}>"; return 1; }
    i=$((i + 1))
  done
}
# xdotool reads the text in the locale's encoding: this file's text is UTF-8, whatever the
# caller's locale (C.UTF-8 is always there).
type_text() { LC_ALL=C.UTF-8 xdotool type --delay 40 "$1"; }

# The bell is a short tone through SDL audio; listen_for_bells, before app_start, sends it to
# SDL's disk driver, which writes what it plays to $SOUND (16-bit samples): silence, and each
# tone a run of samples that are not zero, its first and last zero.
SOUND="$WORK/sound.raw"
listen_for_bells() { export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$SOUND"; }
sound_bytes() { stat -c %s "$SOUND" 2>/dev/null || echo 0; }
# tones_after OFFSET: how many whole tones the sound file holds after byte OFFSET, or from its
# start when it is shorter (the device has opened again, and the file begun anew).
tones_after() {
  [ -e "$SOUND" ] || { echo 0; return; }
  perl -e '
    open my $f, "<:raw", $ARGV[0] or die; local $/; my $data = <$f>;
    my $from = $ARGV[1] <= length $data ? $ARGV[1] & ~1 : 0;
    # A tone counts from a silent sample before it to one after it: a tone already sounding
    # at OFFSET is not counted.
    my ($tones, $state) = (0, "before");
    for my $sample (unpack "s<*", substr($data, $from)) {
      if ($sample == 0) { $tones++ if $state eq "tone"; $state = "silent"; }
      elsif ($state eq "silent") { $state = "tone"; }
    }
    print $tones' "$SOUND" "$1"
}
tone_after() { [ "$(tones_after "$1")" -ge 1 ]; }
# wait_bell OFFSET WHAT: until a whole tone has sounded after byte OFFSET of the sound file, the
# bell for WHAT.
wait_bell() {
  wait_until 30 tone_after "$1" && return 0
  fail "no bell rang for $2 (the sound file holds $(sound_bytes) bytes, $(tones_after 0) tones)"
  return 1
}

# WX WY WW WH: where the window's inside is on the screen, and its size.
window_geometry() {
  read -r WX WY WW WH < <(xwininfo -id "$WID" | awk '
    /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /^  Width:/ { w = $2 } /^  Height:/ { h = $2 } END { print x, y, w, h }')
}

# size_is W H: whether the window's inside has that size (its geometry in WX WY WW WH).
size_is() { window_geometry && [ "$WW" = "$1" ] && [ "$WH" = "$2" ]; }
# wait_size W H: until the window's inside has that size.
wait_size() {
  wait_until 30 size_is "$1" "$2" && return 0
  fail "the window is ${WW}x$WH, not $1x$2"
  return 1
}

shot() { import -window root -depth 8 "$WORK/shot.ppm" 2>/dev/null; }

# read_screen KIND: the window's picture into $WORK/screen.txt: "text" the text screen,
# "gtext" the text on the graphics screen, "canvas" the graphics screen's pixels.
read_screen() {
  window_geometry
  shot && perl "$READER" "$1" "$WORK/shot.ppm" "$WX" "$WY" "$WW" "$WH" >"$WORK/screen.txt" ||
    : >"$WORK/screen.txt"
}

# screen_is KIND EXPECTED_FILE: whether the window shows exactly that (read into screen.txt).
screen_is() { read_screen "$1" && cmp -s "$2" "$WORK/screen.txt"; }
# wait_screen KIND EXPECTED_FILE [SECONDS]: until the window shows exactly that.
wait_screen() {
  WAIT_EVERY=0.2 wait_until "${3:-30}" screen_is "$1" "$2" && return 0
  fail "timed out waiting for the $1 of $(basename "$2"); rows that differ (expected, shown):"
  diff "$2" "$WORK/screen.txt" | head -20 >&2 || true
  return 1
}

# row_matches KIND ROW REGEX: whether row ROW (1-based) of the screen matches.
row_matches() { read_screen "$1" && sed -n "${2}p" "$WORK/screen.txt" | grep -E "$3" >/dev/null; }
# wait_row KIND ROW REGEX [SECONDS]: until row ROW of the screen matches.
wait_row() {
  WAIT_EVERY=0.2 wait_until "${4:-30}" row_matches "$1" "$2" "$3" && return 0
  fail "timed out waiting for row $2 to match /$3/; the screen:"
  cat "$WORK/screen.txt" >&2
  return 1
}

# The text of the menu and its prompt (the cursor may show as an underline after "? ").
menu_screen() {
  printf '%s\n' "${MENU_LINES[@]}" "? "
  for _ in $(seq 13); do echo; done
}
wait_menu() {
  menu_screen | sed '12s/ $//' >"$WORK/menu.expected"
  # Between blinks the cursor is dark: then the screen is exactly the menu.
  wait_screen text "$WORK/menu.expected" "${1:-30}"
}

# grid_canvas FILE CURSOR_COLUMN CURSOR_ROW [COLUMN,ROW,CODE...]: what the grid editor shows.
grid_canvas() {
  local file=$1
  shift
  perl "$READER" grid "$@" >"$file"
}

# title_is TITLE: whether the window's title is exactly that.
title_is() { [ "$(xdotool getwindowname "$WID" 2>/dev/null)" = "$1" ]; }
# wait_title TITLE [SECONDS]: until the window's title is exactly that.
wait_title() {
  wait_until "${2:-20}" title_is "$1" && return 0
  fail "the window's title is '$(xdotool getwindowname "$WID")', not '$1'"
  return 1
}

# app_wait_exit [SECONDS]: until the program ends; its exit status in APP_STATUS.
app_wait_exit() {
  if ! wait_until "${1:-30}" process_ended "$APP_PID"; then
    fail "the program did not end"
    kill "$APP_PID" 2>/dev/null
  fi
  APP_STATUS=0
  wait "$APP_PID" || APP_STATUS=$?
  APP_PID=
}

# The question before the window closes on unsaved levels: a window of the program's own,
# named "tabrxed". (xwininfo, since this xdotool does not list the windows of SDL's question.)
# (awk reads to the end: an early exit would end xwininfo by SIGPIPE, a failure under pipefail.)
question_box_id() { xwininfo -root -tree | awk '$2 == "\"tabrxed\":" && !id { id = $1 } END { print id }'; }
# question_shows: whether the question shows; its window in BOX.
question_shows() { BOX=$(question_box_id) && [ -n "$BOX" ]; }
# wait_question_box [SECONDS]: until the question shows; its window in BOX.
wait_question_box() {
  BOX=
  if ! wait_until "${1:-30}" question_shows; then
    fail "timed out waiting for the question before closing; the windows:"
    xwininfo -root -tree | grep '"' >&2
    return 1
  fi
  xdotool windowactivate --sync "$BOX" >/dev/null 2>&1 || true
}
# question_gone: whether no question shows.
question_gone() { [ -z "$(question_box_id)" ]; }
# wait_no_question_box [SECONDS]: until no question shows.
wait_no_question_box() {
  wait_until "${1:-30}" question_gone && return 0
  fail "the question before closing stayed"
  return 1
}
# click_question_button N: clicks the Nth button of the question, from the left (its buttons are
# drawn in the PC's blue, 0000AA).
click_question_button() {
  local at= deadline=$((SECONDS + 30))
  until [ -n "$at" ] || [ $SECONDS -ge $deadline ]; do
    # Until the question is drawn.
    import -window "$BOX" -depth 8 "$WORK/box.ppm" 2>/dev/null && at=$(question_button_at "$1")
    [ -n "$at" ] || sleep 0.2
  done
  [ -n "$at" ] || { fail "no button $1 in the question"; return 1; }
  # shellcheck disable=SC2086
  xdotool mousemove --window "$BOX" $at click 1
}
# question_button_at N: "X Y" of the middle of button N in $WORK/box.ppm, or nothing.
question_button_at() {
  perl -e '
    local $/; open my $f, "<:raw", $ARGV[0] or die; my $data = <$f>;
    $data =~ s/^P6\s+(\d+)\s+(\d+)\s+\d+\s//s or die "not a PPM";
    my ($w, $h) = ($1, $2);
    # The columns and rows of each button: the runs of columns that hold blue.
    my (@rows_of, @column_blue);
    for my $y (0 .. $h - 1) {
      for my $x (0 .. $w - 1) {
        next unless substr($data, 3 * ($y * $w + $x), 3) eq "\x00\x00\xaa";
        $column_blue[$x] = 1;
        push @{$rows_of[$x]}, $y;
      }
    }
    my ($runs, $start) = (0, -1);
    for my $x (0 .. $w) {
      my $in = $x < $w && $column_blue[$x];
      $start = $x if $in && $start < 0;
      next if $in || $start < 0;
      if ($x - $start > 10 && ++$runs == $ARGV[1]) {
        my $middle = int(($start + $x) / 2);
        my @rows = sort { $a <=> $b } @{$rows_of[$middle]};
        print "$middle ", int(($rows[0] + $rows[-1]) / 2);
        exit;
      }
      $start = -1;
    }' "$WORK/box.ppm" "$1"
}
# close_without_saving: closes the window over unsaved levels and leaves them (the question's
# first button).
close_without_saving() {
  focus
  keys alt+F4
  wait_question_box && click_question_button 1
}

# The grid editor with the mouse.
# canvas_point X Y: PX PY, the window point over canvas pixel (X, Y), through the 4:3 picture
# centred in the window; cell_point COLUMN ROW: the one over the middle of that cell of the grid
# (the canvas pixel 16 * COLUMN + 8, 10 * ROW + 5).
canvas_point() {
  local fw fh
  window_geometry
  if [ $((WW * 3)) -ge $((WH * 4)) ]; then fh=$WH fw=$((WH * 4 / 3)); else fw=$WW fh=$((WW * 3 / 4)); fi
  PX=$(((WW - fw) / 2 + (2 * $1 + 1) * fw / 640))
  PY=$(((WH - fh) / 2 + (2 * $2 + 1) * fh / 400))
}
cell_point() { canvas_point $((16 * $1 + 8)) $((10 * $2 + 5)); }
click() {  # BUTTON COLUMN ROW (1 left, 3 right)
  cell_point "$2" "$3"
  xdotool mousemove --window "$WID" "$PX" "$PY" click "$1"
}
drag() {  # BUTTON COLUMN ROW COLUMN ROW: pressed over the first cell, released over the second
  cell_point "$2" "$3"
  xdotool mousemove --window "$WID" "$PX" "$PY" mousedown "$1"
  cell_point "$4" "$5"
  xdotool mousemove --window "$WID" "$PX" "$PY" mouseup "$1"
}

# The model of level 1: cells "COLUMN,ROW,CODE" as grid_canvas takes them.
declare -A level
cells() {
  local key
  for key in "${!level[@]}"; do [ "${level[$key]}" = 0 ] || echo "$key,${level[$key]}"; done | sort
}
expect_level() {  # NAME CURSOR_COLUMN CURSOR_ROW
  # shellcheck disable=SC2046
  grid_canvas "$WORK/expected.txt" "$2" "$3" $(cells)
  wait_screen canvas "$WORK/expected.txt" || fail "$1: the canvas is not the level's"
}
