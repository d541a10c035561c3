# The grid editor with the mouse in a terminal: the program asks for mouse reports (button
# events in the SGR form) only while the grid editor shows, so that the terminal's own selection
# works at the menu and the prompts; reports sent there as the terminal sends them (clicks, a
# drag, the right button) store bricks in the cells under the pointer, and reports that come at
# the menu do nothing. The saved level file holds exactly those bricks.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"


# expect_mouse WHERE FLAGS: the pane's mouse modes: any reporting, button events, the SGR form.
expect_mouse() {
  expect_flag "$case: $1" '#{mouse_any_flag} #{mouse_button_flag} #{mouse_sgr_flag}' "$2"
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
  # A wheel turn (it turns the brush alone), the middle button and moves without a button
  # store nothing.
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

  level_file 1,2,1,1 1,4,2,1 1,5,2,1 1,7,2,1 1,8,2,1 1,6,2,3 1,16,8,3 >"$WORK/expected.dat"
  if [ -e "$WORK/OUT.DAT" ]; then
    expect_equal "$case: the saved level file" "$WORK/expected.dat" "$WORK/OUT.DAT"
  else
    fail "$case: no level file was saved"
  fi
  rm -f "$WORK/OUT.DAT"
done
finish
