# Standard input a terminal, standard output a file or a pipe: the terminal is the keyboard.
# Keys are read one by one, without Enter and without echo, and decoded as in the full-screen
# terminal; the console text goes to the output exactly as for a script; the terminal's
# settings come back at every end.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"

log=$WORK/log
bells=$WORK/bells

# keyboard_start [REDIRECTION]: the program in tmux with its output redirected (to $log by
# default), and the pane's bytes in $bells: the program shows nothing there but the bell.
keyboard_start() {
  rm -f "$log" "$bells"
  TERM_PRELUDE="exec ${1:->\"$log\"};" term_start xterm-256color
  pane_bytes "$bells"
}

# bell_count: the bells rung on the terminal so far.
bell_count() { tr -cd '\a' <"$bells" | wc -c; }

keyboard_start
log_wait '^9 - Exit this brilliant editor' || { finish; exit 1; }
mode=$(term_mode)
for flag in -icanon -echo -isig -icrnl -ixon; do
  grep -qx -- "$flag" <<<"$mode" || fail "while the program runs the terminal is not $flag"
done

# A failed load: the report, and a space alone answers "Hit any key to return to menu".
tmux_keys 4 Enter
log_wait '^File name : ' || { finish; exit 1; }
tmux_keys NOSUCH.DAT Enter
log_wait '^Hit any key to return to menu' || { finish; exit 1; }
grep -q '^File not found in module TABRXED  at address ' <<<"$(tr -d '\r' <"$log")" ||
  fail "no report of the failed load"
# Keys typed during the pause after the prompt are dropped, as typed ahead.
wait_awaiting_input "$(term_pid)"
tmux_keys Space
log_wait '^9 - Exit this brilliant editor' 2

# The grid editor: Right moves to column 2, 1 puts a brick there, x leaves without Enter.
tmux_keys 1 Enter
log_wait '^Press X to finish editing' && tmux_keys Right 1 x
log_wait '^9 - Exit this brilliant editor' 3

# Right at the end of the empty line enters a blank: " 9" is 9, the exit question. Read as Esc
# and "[C" it would be refused.
tmux_keys Right 9 Enter
log_wait '^Do you really want to leave' && tmux_keys n Enter
log_wait '^9 - Exit this brilliant editor' 4

# Alt+A rings the bell and leaves the line as it was; a lone Esc still erases it.
before=$(bell_count)
tmux_keys a b M-a c Enter
log_wait '^\? abc$' && log_wait '^Redo from start'
[ "$(bell_count)" -gt "$before" ] || fail "Alt+A did not ring the bell"
# The Esc is sent once x and y are taken, and 5 once the Esc has been read and taken as a key
# of its own: the program then waits for input again with no time limit.
reads=$(read_calls "$(term_pid)")
tmux_keys x y
wait_input_taken "$(term_pid)" "$reads"
reads=$(read_calls "$(term_pid)")
tmux_keys Escape
wait_input_taken "$(term_pid)" "$reads"
tmux_keys 5 Enter
log_wait '^\? 5$' || fail "a lone Esc did not erase the line"
log_wait '^File name : ' && tmux_keys OUT.DAT Enter
log_wait '^9 - Exit this brilliant editor' 5 && tmux_keys 9 Enter
log_wait '^Do you really want to leave' 2 && tmux_keys y Enter
tmux_wait '^exit status 0$'
term_given_back "the keyboard with output to a file"
grep -qx echo <<<"$(term_mode)" || fail "echo is not back on"
level_file 1,2,1,1 >"$WORK/expected.dat"
expect_equal "the level set edited in the grid editor" "$WORK/expected.dat" "$WORK/OUT.DAT"

# The output is exactly what a script's output is for the same lines.
keyboard_start
log_wait '^\? $' && tmux_keys Right 9 Enter
log_wait '^Do you really want to leave' && tmux_keys y Enter
tmux_wait '^exit status 0$' && term_given_back "the keyboard's confirmed end"
printf ' 9\ny\n' | "$TABRXED" >"$WORK/script.out"
expect_equal "the keyboard's output beside a script's" "$WORK/script.out" "$log"

# Ctrl+C at a prompt is a break, also into a pipe: "*Break*" ends the output and no key is
# asked for, since the output is redirected.
keyboard_start "> >(cat >\"$log\")"
log_wait '^\? $' && tmux_keys 1 2 C-c
tmux_wait '^exit status 0$' && term_given_back "Ctrl+C at the keyboard"
log_wait '^\? 12\*Break\*$'
[ "$(tail -c 13 "$log")" = $'\r\n? 12*Break*' ] ||
  fail "the break's output ends with '$(tail -c 20 "$log")'"

# A dumb terminal stays line by line: an editor's shell buffer sends whole lines ended by LF.
rm -f "$log"
TERM_PRELUDE="exec >\"$log\";" term_start dumb
log_wait '^\? $'
grep -qx icanon <<<"$(term_mode)" || fail "a dumb terminal was read key by key"
tmux_keys 9 Enter
log_wait '^Do you really want to leave' && tmux_keys y Enter
tmux_wait '^exit status 0$' && term_given_back "a dumb terminal"

# Signals give the terminal back too, and say which one ended the program.
for signal in TERM INT HUP; do
  keyboard_start
  log_wait '^\? $' && tmux_keys 4 Enter
  log_wait '^File name : ' || continue
  kill -s "$signal" "$(term_pid)"
  tmux_wait "^exit status $((128 + $(kill -l "$signal")))\$" && term_given_back "SIG$signal at the keyboard"
done

# The terminal goes away while the hangup signal is ignored: the program ends, it does not
# spin on a keyboard that is gone.
rm -f "$log"
TERM_PRELUDE="trap \"\" HUP; exec >\"$log\";" term_start xterm-256color "$NO_LEAK_CHECK"
log_wait '^\? $'
term_vanishes "the keyboard"
finish
