# The grid editor's graphics screen in an 80x25 terminal: half blocks in the PC colours, as
# 256-colour entries or true colour (never the terminal's themed 16), the canvas shrunk so that
# the frame and the cursor mark still show, and its instruction lines readable as text. Back
# at the menu, nothing of the picture is left.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"

wait_menu() { tmux_wait '^9 - Exit this brilliant editor' && tmux_wait '^\? ?$'; }

# expect_cell ROW COLUMN CHAR FG BG (colour names; "any" matches every colour)
expect_cell() {
  local got want_fg=${colour[$4]:-$4} want_bg=${colour[$5]:-$5}
  got=$(term_cell "$1" "$2")
  read -r char fg bg <<<"$got"
  if [ "$char" != "$3" ] || { [ "$4" != any ] && [ "$fg" != "$want_fg" ]; } ||
    [ "$bg" != "$want_bg" ]; then
    fail "$case: row $1 column $2 is '$got', expected '$3 $want_fg $want_bg'"
  fi
}

declare -A colour
for case in "xterm-256color 256" "xterm-256color truecolor" "screen 256" "screen truecolor"; do
  read -r term depth <<<"$case"
  if [ "$depth" = 256 ]; then
    colour=([black]="5;16" [blue]="5;19" [cyan]="5;37" [brown]="5;130" [white]="5;231")
    term_start "$term" COLORTERM=
  else
    colour=([black]="2;0;0;0" [blue]="2;0;0;170" [cyan]="2;0;170;170" [brown]="2;170;85;0"
      [white]="2;255;255;255")
    term_start "$term" COLORTERM=truecolor
  fi
  wait_menu || continue

  # An empty level: the frame (x 15 to 272, y 9 to 90) and the cursor mark in the top-left cell
  # (x 21 to 25, y 14 to 16); each terminal cell shows 4x4 pixels in each half.
  tmux_keys 1 Enter
  tmux_wait '^Use arrow keys to select bricks$' || continue
  tmux_wait '^Press X to finish editing$' || continue
  expect_cell 2 4 blank any cyan  # the frame's corner: cyan above and below
  expect_cell 2 5 ▀ cyan black
  expect_cell 2 6 ▀ cyan brown  # the frame above the cursor mark
  expect_cell 3 6 ▀ brown black
  expect_cell 2 69 blank any cyan  # the right edge, x 272
  expect_cell 12 5 ▀ cyan black  # the bottom edge, y 90
  expect_cell 15 1 U white black
  expect_cell 15 2 s white black
  [ "$(term_flag '#{cursor_flag}')" = 0 ] || fail "$case: a cursor shows in the grid editor"

  # A solid brick in the top-left cell: blue under the frame and the mark. Then the mark moves
  # one cell to the right, and the brick shows without it.
  tmux_keys 3
  deadline=$((SECONDS + 20))
  until [ "$(term_cell 3 5)" = "▀ ${colour[blue]} ${colour[black]}" ] || [ $SECONDS -ge $deadline ]; do
    sleep 0.1
  done
  expect_cell 2 5 ▀ cyan blue
  expect_cell 3 5 ▀ blue black
  expect_cell 2 6 ▀ cyan brown
  tmux_keys Right
  deadline=$((SECONDS + 20))
  until [ "$(term_cell 2 10)" = "▀ ${colour[cyan]} ${colour[brown]}" ] || [ $SECONDS -ge $deadline ]; do
    sleep 0.1
  done
  expect_cell 2 10 ▀ cyan brown
  expect_cell 2 6 ▀ cyan blue
  expect_cell 3 6 ▀ blue black

  # Back at the menu, the text screen is whole again: the menu and blank rows only.
  tmux_keys x
  wait_menu || continue
  [ "$(tmux_screen | grep -c .)" = 12 ] || fail "$case: rows besides the menu's remain:
$(tmux_screen)"
  if screen_has '▀'; then fail "$case: half blocks remain on the text screen"; fi
  tmux_keys 9 Enter
  tmux_wait '^Do you really want' || continue
  tmux_keys y Enter
  term_given_back "$case"
done
finish
