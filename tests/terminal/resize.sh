# A terminal smaller than 80x25 shows what fits, with the rows around the cursor. At 80x24 and
# at 60x20 the menu fits and shows without a notice; where it does not (80x10, 24x8), a notice
# says so on the last rows, whole, wrapped to the width. The graphics screen shrinks to the
# terminal; growing the terminal again redraws it whole.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"

expect_row() {  # N TEXT
  [ "$(tmux_row "$1")" = "$2" ] || fail "$case: row $1 is '$(tmux_row "$1")', expected '$2'"
}
# menu_back SIZE: whether the window is SIZE (COLUMNSxROWS) and the menu shows without a notice.
menu_back() {
  [ "$(term_flag '#{window_width}x#{window_height}')" = "$1" ] && ! screen_has '^This terminal' &&
    [ "$(tmux_row 12)" = "?" ]
}
# no_notice SIZE: the menu whole, on the rows it has at 80x25, and nothing else.
no_notice() {
  # The rows are checked below either way; what the timeout alone tells is a window not resized.
  wait_until 10 menu_back "$1" || [ "$(term_flag '#{window_width}x#{window_height}')" = "$1" ] ||
    fail "$case: the window is $(term_flag '#{window_width}x#{window_height}'), not $1"
  if screen_has 'This terminal|needs'; then fail "$case: a notice:
$(tmux_screen)"; fi
  expect_row 1 "Tabrixel Level Editor Version 0.2"
  expect_row 11 "9 - Exit this brilliant editor"
  expect_row 12 "?"
  [ "$(tmux_screen | grep -c .)" = 12 ] || fail "$case: more than the menu is shown"
}

for term in xterm-256color screen; do
  case=$term
  term_start "$term"
  tmux_wait '^9 - Exit this brilliant editor' || continue

  for size in 80x24 60x20; do
    case="$term at $size"
    resize "${size%x*}" "${size#*x}"
    no_notice "$size"
  done

  # A notice that does not fit in a row: wrapped at the blanks, every word of it there.
  resize 24 8
  tmux_wait '^This terminal is 24x8;$' || continue
  case="$term at 24x8"
  expect_row 6 "This terminal is 24x8;"
  expect_row 7 "tabrxed needs 33x12 and"
  expect_row 8 "shows what fits"
  expect_row 5 "?"

  # Too few rows for the prompt on row 12: the rows up to it are shown.
  resize 80 10
  tmux_wait '^This terminal is 80x10' || continue
  case="$term at 80x10"
  expect_row 10 "This terminal is 80x10; tabrxed needs 33x12 and shows what fits"
  expect_row 1 "2 - Edit second level"
  expect_row 9 "?"
  [ "$(term_cursor)" = "2 8" ] || fail "$case: the cursor is at $(term_cursor)"
  tmux_keys 4
  tmux_wait '^\? 4$' || continue
  tmux_keys BSpace

  # The graphics screen in 80x10: the grid squeezed into the rows above the six
  # instructions, which stay text.
  tmux_keys 1 Enter
  tmux_wait '^Use arrow keys to select bricks$' || continue
  tmux_wait '^Press X to finish editing$' || continue
  [ "$(tmux_row 5)" = "Use arrow keys to select bricks" ] || fail "$case: row 5 is '$(tmux_row 5)'"
  [ -n "$(tmux_row 1 | tr -d ' ')" ] || fail "$case: no picture of the grid above the instructions"
  tmux_keys x
  tmux_wait '^This terminal is 80x10' || continue
  expect_row 9 "?"

  # Full size again: the whole menu, no hint.
  resize 80 25
  case="$term at 80x25 again"
  deadline=$((SECONDS + 20))
  while screen_has '^This terminal' && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  if screen_has '^This terminal'; then fail "$case: the hint stayed"; fi
  expect_row 1 "Tabrixel Level Editor Version 0.2"
  expect_row 12 "?"
  [ "$(tmux_screen | grep -c .)" = 12 ] || fail "$case: more than the menu is shown"
  tmux_keys 9 Enter
  tmux_wait '^Do you really want' || continue
  tmux_keys y Enter
  term_given_back "$term"
done
finish
