# The grid editor's graphics screen in an 80x25 terminal, written through ncurses in the
# colours that the terminal description offers: the 240 fixed entries of the 256 colours (never
# the themable 16), 24-bit colours where COLORTERM says so and the description has a
# direct-colour twin (xterm-direct), the 8 ANSI colours for GNU screen's description whatever
# COLORTERM says. At 80x25 a brick covers 4x2 cells, the top-left brick columns 5 to 8 and rows
# 2 and 3; the instruction lines are text from row 20. Back at the menu, nothing of the picture
# is left.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"


# brick_colours COLUMN ROW: the colours the cells of brick (COLUMN, ROW) show, by name, sorted
# and without repeats: the background of every cell, the foreground of those with a symbol.
brick_colours() {
  local r first=$((4 * $1 + 1))
  for r in $((2 * $2)) $((2 * $2 + 1)); do
    term_cells "$r" | awk -v a="$first" -v b="$((first + 3))" '$1 >= a && $1 <= b {
      print $4; if ($2 != "blank") print $3 }'
  done | while read -r value; do echo "${name[$value]:-$value}"; done | sort -u | tr '\n' ' '
}

# expect_bricks WHEN COLUMN ROW COLOURS...: brick (COLUMN, ROW) shows exactly those colours.
expect_bricks() {
  local when=$1 column=$2 row=$3 got want
  shift 3
  want="$(printf '%s\n' "$@" | sort -u | tr '\n' ' ')"
  local deadline=$((SECONDS + 10))
  until got=$(brick_colours "$column" "$row"); [ "$got" = "$want" ] || [ $SECONDS -ge $deadline ]; do
    sleep 0.1
  done
  [ "$got" = "$want" ] || fail "$case, $when: brick $column,$row shows '$got', expected '$want'"
}

declare -A name
for case in "xterm-256color 256" "xterm-256color truecolor" "screen 256" "screen truecolor"; do
  read -r term depth <<<"$case"
  name=()
  if [ "$term" = screen ]; then
    name=([30]=black [40]=black [34]=blue [44]=blue [36]=cyan [46]=cyan [33]=brown [43]=brown
      [37]=white [47]=white)
  elif [ "$depth" = 256 ]; then
    name=([5;16]=black [5;19]=blue [5;37]=cyan [5;130]=brown [5;231]=white)
  else
    # The direct-colour description sends the values below 8 as the ANSI colours: black.
    name=([30]=black [40]=black [2;0;0;170]=blue [2;0;170;170]=cyan [2;170;85;0]=brown
      [2;255;255;255]=white)
  fi
  term_start "$term" COLORTERM="${depth/256/}"
  wait_menu || continue

  # An empty level: the cursor mark in the top-left brick, the frame around the grid.
  tmux_keys 1 Enter
  tmux_wait '^Use arrow keys to select bricks$' || continue
  tmux_wait '^Press X to finish editing$' || continue
  [ "$(tmux_row 20)" = "Use arrow keys to select bricks" ] || fail "$case: row 20 is '$(tmux_row 20)'"
  got=$(term_cell 20 1)
  read -r char fg bg <<<"$got"
  [ "$char ${name[$fg]:-$fg} ${name[$bg]:-$bg}" = "U white black" ] ||
    fail "$case: the instructions are drawn as '$got'"
  expect_bricks "empty" 1 1 black brown
  expect_bricks "empty" 2 1 black
  frame=$( { term_cells 1; term_cells 2; } | awk '{ print $3; print $4 }' | while read -r v; do
    echo "${name[$v]:-$v}"; done | sort -u | tr '\n' ' ')
  [[ "$frame" = *cyan* ]] || fail "$case: no frame in cyan above the grid ($frame)"
  [ "$(term_flag '#{cursor_flag}')" = 0 ] || fail "$case: a cursor shows in the grid editor"

  # A solid brick under the mark, then the mark one brick to the right.
  tmux_keys 3
  expect_bricks "after 3" 1 1 blue brown
  tmux_keys Right
  expect_bricks "after Right" 1 1 blue
  expect_bricks "after Right" 2 1 black brown

  # Back at the menu, the text screen is whole again: the menu and blank rows only.
  tmux_keys x
  wait_menu || continue
  [ "$(tmux_screen | grep -c .)" = 12 ] || fail "$case: rows besides the menu's remain:
$(tmux_screen)"
  if screen_has '[▀-▟]'; then fail "$case: block symbols remain on the text screen"; fi
  tmux_keys 9 Enter
  tmux_wait '^Do you really want' || continue
  tmux_keys y Enter
  term_given_back "$case"
done
finish
