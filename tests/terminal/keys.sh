# The menu and the line editor in a real terminal, for a terminal description with every key
# (xterm-256color) and one without the modified keys (screen): the rows, where typing starts,
# the editing keys as the terminal sends them (Alt with a letter too), the refusal rows and the
# function-key line.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"

menu_rows=("${MENU_LINES[@]}")


for term in xterm-256color screen; do
  term_start "$term"
  wait_menu || continue

  # The eleven rows, then "? " on row 12 with the cursor behind it, shown.
  for i in "${!menu_rows[@]}"; do
    row=$(tmux_row $((i + 1)))
    [ "$row" = "${menu_rows[$i]}" ] || fail "$term: row $((i + 1)) is '$row'"
  done
  [ "$(tmux_row 12)" = "?" ] || fail "$term: row 12 is '$(tmux_row 12)'"
  # Light grey on black: the fixed 256-colour entries where the terminal has them, else the
  # basic colours.
  expected="T 5;248 5;16"
  [ "$term" = screen ] && expected="T 37 40"
  [ "$(term_cell 1 1)" = "$expected" ] || fail "$term: the text is drawn as '$(term_cell 1 1)'"
  [ "$(term_cursor)" = "2 11" ] || fail "$term: the cursor is at $(term_cursor), not behind '? '"
  [ "$(term_flag '#{cursor_flag}')" = 1 ] || fail "$term: no cursor while a line is edited"

  # "abc" is refused: the typed row, an empty row, "Redo from start" and the prompt again.
  tmux_keys a b c Enter
  tmux_wait '^Redo from start' || continue
  [ "$(tmux_row 12)" = "? abc" ] || fail "$term: row 12 is '$(tmux_row 12)'"
  [ "$(tmux_row 13)" = "" ] || fail "$term: row 13 is '$(tmux_row 13)'"
  [ "$(tmux_row 15)" = "?" ] || fail "$term: row 15 is '$(tmux_row 15)'"
  [ "$(term_cursor)" = "2 14" ] || fail "$term: after the refusal the cursor is at $(term_cursor)"

  # Ctrl+T shows the numbers 1 to 10 on row 25 and hides them again.
  tmux_keys C-t
  tmux_wait '^1 +2 +3 +4 +5 +6 +7 +8 +9 +10' || continue
  [ "$(tmux_row 25 | tr -s ' ')" = "1 2 3 4 5 6 7 8 9 10" ] ||
    fail "$term: the function-key line is '$(tmux_row 25)'"
  tmux_keys C-t
  deadline=$((SECONDS + 20))
  while [ -n "$(tmux_row 25)" ] && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  [ -z "$(tmux_row 25)" ] || fail "$term: the function-key line stayed: '$(tmux_row 25)'"

  # Ctrl+Left goes to the start of the word "9" and Ctrl+End cuts it off: "1 " opens the
  # editor of level 1. Were either key lost, "1 9" would read as 19, which does nothing.
  tmux_keys 1 Space 9
  tmux_wait '^\? 1 9$' || continue
  tmux_keys C-Left
  tmux_keys C-End
  tmux_keys Enter
  tmux_wait 'Use arrow keys' || continue
  tmux_keys x
  wait_menu || continue

  # Insert mode: "9", Left, Ins and a blank make " 9", which is 9: the exit question. In
  # overwrite mode the blank would replace the 9 and give a blank line, which is no choice.
  tmux_keys 9
  tmux_wait '^\? 9$' || continue
  tmux_keys Left
  tmux_keys IC
  tmux_wait '^\? 9$' || continue
  tmux_keys Space
  tmux_wait '^\?  9$' || continue
  tmux_keys Enter
  tmux_wait '^Do you really want to leave this excellent program\?' || continue

  # Backspace (the terminal's ^?), Home, End and Esc at the exit question: "nyx", Backspace,
  # Home, Del gives "y", which ends. Esc first erases a line that would not.
  tmux_keys n o
  tmux_wait '^\? no$' || continue
  tmux_keys Escape
  tmux_wait '^\?$' || continue

  # Alt+A, which the terminal sends as Esc and a in one write, rings the bell and leaves the
  # line as it was; Esc alone, after it, still erases.
  rm -f "$WORK/pane"
  pane_bytes "$WORK/pane"
  tmux_keys a b M-a c
  tmux_wait '^\? abc$' || continue
  deadline=$((SECONDS + 20))
  until [ "$(count_of "$WORK/pane" $'\a')" -ge 1 ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
  [ "$(count_of "$WORK/pane" $'\a')" = 1 ] || fail "$term: Alt+A rang $(count_of "$WORK/pane" $'\a') bells"
  tmux_keys Escape
  tmux_wait '^\?$' || continue
  tmux_keys n y x
  tmux_wait '^\? nyx$' || continue
  tmux_keys BSpace
  tmux_wait '^\? ny$' || continue
  tmux_keys Home
  tmux_keys DC
  tmux_wait '^\? y$' || continue
  tmux_keys End Enter
  tmux_wait '^exit status 0' || continue
  term_given_back "$term: the confirmed end"
done
finish
