# A terminal run loads the terminal module, and with it ncursesw and chafa, but neither SDL nor
# the X libraries; the keyboard alone (the console text to a file) loads only the C and C++
# runtimes. Where the window module is missing or does not load (as on a machine without
# SDL2), a run that names a display comes up in the terminal, as one without a display does;
# where the terminal module is missing or does not load, the run says why and goes on line by
# line in the same terminal.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"

leave() {
  tmux_keys 9 Enter
  tmux_wait '^Do you really want' || return
  tmux_keys y Enter
  tmux_wait '^exit status 0'
}

term_start xterm-256color
if wait_menu; then
  pid=$(term_pid)
  libraries=$(window_libraries "$pid")
  [ -z "$libraries" ] || fail "a terminal run mapped the window's libraries: $libraries"
  grep -q "$(dirname "$TABRXED")/tabrxed-terminal\.so$" "/proc/$pid/maps" ||
    fail "a terminal run did not load the terminal module beside the program"
  libraries=$(terminal_libraries "$pid")
  grep -q '^libncursesw' <<<"$libraries" && grep -q '^libchafa' <<<"$libraries" ||
    fail "a terminal run maps no ncursesw or chafa: $libraries"
  leave
fi

# Installed: the module comes from lib/tabrxed/ beside bin/.
cmake --install "$(dirname "$TABRXED")" --prefix "$WORK/prefix" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$WORK/install.log")"
program=$TABRXED
TABRXED=$WORK/prefix/bin/tabrxed
term_start xterm-256color
if wait_menu; then
  grep -q "$WORK/prefix/lib/tabrxed/tabrxed-terminal\.so$" "/proc/$(term_pid)/maps" ||
    fail "the installed program does not run its own terminal module"
  leave
fi
TABRXED=$program

# The keyboard alone: the keys read from the terminal without ncurses.
TERM_PRELUDE="exec >\"$WORK/keyboard.out\";" term_start xterm-256color
keyboard_at_prompt() { grep -q '^? $' <(tr '\r' '\n' 2>/dev/null <"$WORK/keyboard.out"); }
WAIT_EVERY=0.05 wait_until 20 keyboard_at_prompt ||
  fail "the keyboard alone never showed the menu's prompt: $(tail -c 200 "$WORK/keyboard.out" 2>&1 | cat -v)"
libraries=$(libraries_beyond_runtimes "$(term_pid)")
[ -z "$libraries" ] || fail "the keyboard alone mapped more than the runtimes: $libraries"
tmux_keys 9 Enter y Enter
tmux_wait '^exit status 0'

mkdir "$WORK/alone"
cp "$TABRXED" "$(dirname "$TABRXED")/tabrxed-terminal.so" "$WORK/alone/"
TABRXED=$WORK/alone/tabrxed
for module in missing broken; do
  [ "$module" = broken ] && printf 'not a library\n' >"$WORK/alone/tabrxed-window.so"
  term_start xterm-256color DISPLAY=:0
  wait_menu || { fail "the window module $module: no menu in the terminal"; continue; }
  libraries=$(window_libraries "$(term_pid)")
  [ -z "$libraries" ] || fail "the window module $module: mapped $libraries"
  [ "$(term_flag '#{alternate_on}')" = 1 ] || fail "the window module $module: not full screen"
  leave
done

# Without the terminal module: one line that says why, then the menu line by line.
rm "$WORK/alone/tabrxed-terminal.so"
for module in missing broken; do
  [ "$module" = broken ] && printf 'not a library\n' >"$WORK/alone/tabrxed-terminal.so"
  term_start xterm-256color
  wait_menu || { fail "the terminal module $module: no menu"; continue; }
  # The line as one, however the terminal wrapped it.
  grep -qE "^tabrxed: the terminal cannot be used full screen: .*tabrxed-terminal\.so" \
    <<<"$(joined_screen)" ||
    fail "the terminal module $module: the run does not say why it is not full screen"
  [ "$(term_flag '#{alternate_on}')" = 0 ] || fail "the terminal module $module: full screen"
  libraries=$(terminal_libraries "$(term_pid)")
  [ -z "$libraries" ] || fail "the terminal module $module: mapped $libraries"
  leave
done
TABRXED=$program

finish
