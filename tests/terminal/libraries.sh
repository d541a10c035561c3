# A terminal run loads neither SDL nor the X libraries. Where the window module is missing or
# does not load (as on a machine without SDL2), a run that names a display comes up in the
# terminal, as one without a display does.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"

wait_menu() { tmux_wait '^9 - Exit this brilliant editor' && tmux_wait '^\? ?$'; }
leave() {
  tmux_keys 9 Enter
  tmux_wait '^Do you really want' || return
  tmux_keys y Enter
  tmux_wait '^exit status 0'
}

term_start xterm-256color
if wait_menu; then
  libraries=$(window_libraries "$(term_pid)")
  [ -z "$libraries" ] || fail "a terminal run mapped the window's libraries: $libraries"
  leave
fi

mkdir "$WORK/alone"
cp "$TABRXED" "$WORK/alone/"
program=$TABRXED
TABRXED=$WORK/alone/tabrxed
for module in missing broken; do
  [ "$module" = broken ] && printf 'not a library\n' >"$WORK/alone/tabrxed-window.so"
  term_start xterm-256color DISPLAY=:0
  wait_menu || { fail "the module $module: no menu in the terminal"; continue; }
  libraries=$(window_libraries "$(term_pid)")
  [ -z "$libraries" ] || fail "the module $module: mapped $libraries"
  leave
done
TABRXED=$program

finish
