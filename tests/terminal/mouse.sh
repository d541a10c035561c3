# The grid editor with the mouse in a terminal: the program asks for mouse reports (button
# events in the SGR form) only while the grid editor shows, so that the terminal's own selection
# works at the menu and the prompts; reports sent there as the terminal sends them (clicks, a
# drag, the right button) store bricks in the cells under the pointer, and reports that come at
# the menu do nothing. The saved level file holds exactly those bricks.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"

wait_menu() { tmux_wait '^9 - Exit this brilliant editor' && tmux_wait '^\? ?$'; }

# mouse_flags: the pane's mouse modes: any reporting, button events, the SGR form.
mouse_flags() { term_flag '#{mouse_any_flag} #{mouse_button_flag} #{mouse_sgr_flag}'; }
expect_mouse() {  # WHERE FLAGS
  local deadline=$((SECONDS + 10))
  until [ "$(mouse_flags)" = "$2" ]; do
    if [ $SECONDS -ge $deadline ]; then
      fail "$case: $1: the mouse modes are '$(mouse_flags)', not '$2'"
      return 1
    fi
    sleep 0.1
  done
}

# The terminal cell over the middle of a grid cell (canvas pixel 16 * COLUMN + 8, 10 * ROW + 5)
# in the 80x25 terminal, where a brick covers 4x2 cells: those of COLUMN from 4 * COLUMN + 1,
# those of ROW from 2 * ROW (1-based), the frame's top row on row 1.
term_column() { echo $((4 * $1 + 3)); }
term_row() { echo $((2 * $1 + 1)); }
# report CODE COLUMN ROW FINAL: one SGR mouse report over the middle of a grid cell.
report() { printf '\033[<%d;%d;%d%s' "$1" "$(term_column "$2")" "$(term_row "$3")" "$4"; }
send() { tmux_keys -l "$1"; }
click() {  # BUTTON COLUMN ROW (0 left, 2 right)
  send "$(report "$1" "$2" "$3" M)$(report "$1" "$2" "$3" m)"
}

# level_file COLUMN,ROW,CODE...: the level file with those cells of level 1 set.
level_file() {
  local -A code
  local cell column row level value
  for cell in "$@"; do code[${cell%,*}]=${cell##*,}; done
  for level in 1 2 3; do
    for row in {1..8}; do
      for column in {1..16}; do
        value=0
        [ "$level" = 1 ] && value=${code[$column,$row]:-0}
        printf ' %s \r\n' "$value"
      done
    done
  done
}

for case in xterm-256color screen; do
  term_start "$case"
  wait_menu || continue
  expect_mouse "at the menu" "0 0 0"
  # A click at the menu is no key: the choice typed after it is read as it stands.
  click 0 2 1
  tmux_keys 1 Enter
  tmux_wait '^Press X to finish editing$' || continue
  expect_mouse "in the grid editor" "1 1 1"

  click 0 2 1  # the brush before any digit: a normal brick
  # Pressed over (4,2), moved over (8,2) in one report, released: the cells between too.
  send "$(report 0 4 2 M)$(report 32 8 2 M)$(report 0 8 2 m)"
  click 2 6 2  # the right button removes
  tmux_keys 3  # stored under the cursor, (6,2), and the brush from now on
  click 0 16 8
  send "$(report 2 1 8 M)$(report 34 1 6 M)$(report 2 1 6 m)"  # a right drag up column 1
  click 0 5 5
  tmux_keys u  # takes back the last click
  # A wheel turn, the middle button and moves without a button do nothing.
  send "$(report 64 9 4 M)$(report 1 9 4 M)$(report 1 9 4 m)$(report 35 10 4 M)"
  tmux_keys x
  wait_menu || continue
  expect_mouse "back at the menu" "0 0 0"
  tmux_keys 5 Enter
  tmux_wait '^File name :' || continue
  expect_mouse "at a prompt" "0 0 0"
  click 0 3 3
  tmux_keys OUT.DAT Enter
  wait_menu || continue
  tmux_keys 9 Enter
  tmux_wait '^Do you really want' || continue
  tmux_keys y Enter
  term_given_back "$case"
  expect_mouse "after the end" "0 0 0"

  level_file 2,1,1 4,2,1 5,2,1 7,2,1 8,2,1 6,2,3 16,8,3 >"$WORK/expected.dat"
  if [ -e "$WORK/OUT.DAT" ]; then
    expect_equal "$case: the saved level file" "$WORK/expected.dat" "$WORK/OUT.DAT"
  else
    fail "$case: no level file was saved"
  fi
  rm -f "$WORK/OUT.DAT"
done
finish
