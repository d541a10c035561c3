# A window run loads SDL (through the window module), which an installed program finds in its
# library folder; the same program without a window module that loads falls back to the
# terminal, full screen, on the same display, as where SDL2 is not installed.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/window_lib.bash"

x_start
app_start
wait_menu || { finish; exit 1; }
grep -q '^libSDL2' <<<"$(window_libraries "$APP_PID")" ||
  fail "the window run maps no SDL: $(window_libraries "$APP_PID")"
keys 9 Return
wait_row text 13 '^Do you really want'
keys y Return
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after leaving"

# Installed: the module comes from lib/tabrxed/ beside bin/.
build_dir=$(dirname "$TABRXED")
cmake --install "$build_dir" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$WORK/install.log")"
program=$TABRXED
TABRXED=$WORK/prefix/bin/tabrxed
app_start
wait_menu && grep -q "$WORK/prefix/lib/tabrxed/tabrxed-window.so" "/proc/$APP_PID/maps" ||
  fail "the installed program does not run its own window module"
keys 9 Return
wait_row text 13 '^Do you really want'
keys y Return
app_wait_exit
TABRXED=$program

mkdir "$WORK/alone"
cp "$TABRXED" "$(dirname "$TABRXED")/tabrxed-terminal.so" "$WORK/alone/"
printf 'not a library\n' >"$WORK/alone/tabrxed-window.so"
tmux -L "$TMUX_SOCKET" -f /dev/null new-session -d -s t -x 80 -y 25 \
  "cd '$WORK' && env -u WAYLAND_DISPLAY DISPLAY=$DISPLAY TERM=xterm-256color '$WORK/alone/tabrxed'; echo \"exit status \$?\"; sleep 600"
IN_TERMINAL=1
wait_pane '^9 - Exit this brilliant editor' && wait_pane '^\? ?$' && {
  [ -z "$(xdotool search --name '^Tabrixel' 2>/dev/null)" ] || fail "a window opened all the same"
  [ "$(tmux -L "$TMUX_SOCKET" display -p -t t '#{alternate_on}')" = 1 ] ||
    fail "the terminal it fell back to is not used full screen"
  tmux -L "$TMUX_SOCKET" send-keys -t t 9 Enter
  wait_pane '^Do you really want'
  tmux -L "$TMUX_SOCKET" send-keys -t t y Enter
  wait_pane '^exit status 0'
}
finish
