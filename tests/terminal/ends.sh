# Every way the program ends gives the terminal back as it was found: the same stty settings,
# the normal screen, the cursor shown, and what the program wrote last readable there.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"


for term in xterm-256color screen; do
  # Ctrl+C at a prompt: "*Break*" right behind the typed text, the key prompt on the next row;
  # one more key ends the program with status 0, and "*Break*" stays readable afterwards.
  term_start "$term"
  wait_menu || continue
  tmux_keys 1 2
  tmux_wait '^\? 12$' || continue
  tmux_keys C-c
  tmux_wait '^Hit any key to return to system' || continue
  [ "$(tmux_row 12)" = "? 12*Break*" ] || fail "$term: row 12 is '$(tmux_row 12)'"
  [ "$(tmux_row 13)" = "Hit any key to return to system" ] ||
    fail "$term: row 13 is '$(tmux_row 13)'"
  [ "$(term_flag '#{alternate_on}')" = 1 ] || fail "$term: the program did not use the alternate screen"
  [ "$(term_flag '#{cursor_flag}')" = 0 ] || fail "$term: a cursor shows while no line is edited"
  tmux_keys Space
  tmux_wait '^exit status 0' || continue
  term_given_back "$term: Ctrl+C"
  screen_has '^\*Break\*$' || fail "$term: '*Break*' is not left on the normal screen"

  # A confirmed end writes nothing more.
  term_start "$term"
  wait_menu || continue
  tmux_keys 9 Enter
  tmux_wait '^Do you really want' || continue
  tmux_keys y Enter
  tmux_wait '^exit status 0' || continue
  term_given_back "$term: the confirmed end"
  [ "$(tmux_screen | grep -c .)" = 2 ] || fail "$term: the confirmed end left more than its status"
done

# Signals, at a prompt and on the graphics screen: the terminal comes back, and the status says
# which signal ended the program.
for signal in TERM HUP INT QUIT SEGV ABRT; do
  for where in prompt graphics; do
    term_start xterm-256color
    wait_menu || continue
    if [ "$where" = graphics ]; then
      tmux_keys 1 Enter
      tmux_wait 'Use arrow keys' || continue
    else
      tmux_keys a b
      tmux_wait '^\? ab$' || continue
      tmux_keys IC  # the insert-mode cursor shape, which must be undone as well
    fi
    kill -s "$signal" "$(term_pid)"
    status=$((128 + $(kill -l "$signal")))
    # Under the address sanitizer a crash signal ends with the sanitizer's report and status.
    [ "$signal" = SEGV ] && status='[1-9][0-9]*'
    tmux_wait "^exit status $status\$" || continue
    term_given_back "SIG$signal at the $where"
  done
done

# A signal while an export waits for its start-up message, with the file open: the old file
# stays as it was and no half-written file is left beside it.
printf 'old\r\n' >"$WORK/OLD.ASM"
files() { ls -A "$WORK" | grep -v -e '^run.sh$' -e '^pid$' -e '^stty\.' | sort; }
files_before=$(files)
term_start xterm-256color
if wait_menu; then
  tmux_keys 6 Enter
  tmux_wait '^File name :' && tmux_keys OLD.ASM Enter
  tmux_wait 'Usgard menu\) :' && tmux_keys Title Enter
  if tmux_wait '^Startup message'; then
    kill -s TERM "$(term_pid)"
    tmux_wait '^exit status 143$' && term_given_back "SIGTERM during an export"
    [ "$(files)" = "$files_before" ] || fail "files left after SIGTERM during an export: $(files)"
    [ "$(cat "$WORK/OLD.ASM")" = $'old\r' ] || fail "SIGTERM during an export changed the old file"
  fi
fi

# The terminal goes away while the program ignores the hangup signal (as under nohup): the
# program ends instead of spinning on a dead terminal.
TERM_PRELUDE='trap "" HUP;' term_start xterm-256color "$NO_LEAK_CHECK"
wait_menu
term_vanishes "the full-screen terminal"
finish
