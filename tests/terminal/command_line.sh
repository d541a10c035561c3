# The command line at a terminal: an export and a failed load write to the terminal as any
# command does, never taking it over (the normal screen, the settings untouched); a level file
# named on the command line is in the menu's level set.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"
cd "$WORK"
level_file 1,1,1,1 1,2,1,1 1,3,1,2 1,4,1,3 >WORKED.DAT

with_arguments --export usgard --title Bricks --message Hi WORKED.DAT
term_start xterm-256color
if tmux_wait '^exit status 0'; then
  term_given_back "an export"
  # The terminal keeps no blanks at the ends of rows.
  tail -n 6 "$TABRXED_FIXTURES/exports/USGARD_HI.ASM" | tr -d '\r' | sed 's/ *$//' >tail.expected
  tmux_screen | grep -v '^exit status' | grep . | tail -n 6 >tail.shown
  expect_equal "the export's last lines on the terminal" tail.expected tail.shown
fi

with_arguments NOSUCH.DAT
term_start xterm-256color
if tmux_wait '^exit status 53'; then
  term_given_back "a failed load"
  screen_has '^tabrxed: NOSUCH.DAT: File not found$' || fail "a failed load: no error line"
  screen_has '^[0-9] - ' && fail "a failed load showed the menu"
fi

with_arguments WORKED.DAT
term_start xterm-256color
if tmux_wait '^9 - Exit this brilliant editor'; then
  tmux_keys 5 Enter
  tmux_wait '^File name :' && tmux_keys S A V E D . D A T Enter
  tmux_wait '^\? ?$' && tmux_keys 9 Enter
  tmux_wait '^Do you really want' && tmux_keys y Enter
  term_given_back "the menu after a level file"
  expect_equal "the level file named, saved from the menu" WORKED.DAT SAVED.DAT
fi
finish
