# The grid editor's design keys and its status in a terminal: mirror mode, the flips, copy,
# paste and empty, the brush on b and on the wheel, Shift-drag rectangles, undo after a stroke
# and the key list, sent as a terminal sends them (SGR mouse reports included); the saved level
# file holds exactly what they made. While the grid editor shows, its status is the terminal's
# title, and the title found is given back at the menu and at the end; where the picture leaves
# rows free (80x30) the status stands on the last row too, and at 80x25 it does not. A signal
# that ends the program in the grid editor gives the title back too. The Linux console gets no
# title at all. The runs are in tmux as TERM=screen, whose smcup and rmcup, unlike xterm's, do
# not save and take back the title themselves.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"

pane_cells() { term_picture; }

# expect_title WHERE TITLE: until the pane's title is TITLE; the test goes on either way.
expect_title() { expect_flag "$case: $1" '#{pane_title}' "$2" || true; }
# status LEVEL "COLUMN, ROW: KIND" "BRUSH[ - mirror]" "N, D, S" [" *"]: the grid editor's
# status, the last part while there are unsaved changes.
status() {
  local counts
  IFS=', ' read -r -a counts <<<"$4"
  printf 'Tabrixel Level Editor Version 0.2 - level %s - column %s - brush %s - %s normal, %s double-hit, %s solid%s' \
    "$1" "$2" "$3" "${counts[0]}" "${counts[1]}" "${counts[2]}" "${5:-}"
}
# until_cells CELLS: until the pane's cells and colours are CELLS.
until_cells() {
  local deadline=$((SECONDS + 10))
  while [ "$(pane_cells)" != "$1" ] && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  [ "$(pane_cells)" = "$1" ]
}
# until_changed CELLS: until the pane's cells are no longer CELLS.
until_changed() {
  local deadline=$((SECONDS + 10))
  while [ "$(pane_cells)" = "$1" ] && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  [ "$(pane_cells)" != "$1" ]
}

SHELL_TITLE=the-shell-title
export TERM_PRELUDE="printf \"\\033]2;%s\\007\" $SHELL_TITLE;"

case=keys
term_start screen
if wait_menu && expect_title "before the grid editor" "$SHELL_TITLE"; then
  tmux_keys 1 Enter
  tmux_wait '^Press X to finish editing$'
  expect_title "on entry" \
    "Tabrixel Level Editor Version 0.2 - level 1 - column 1, row 1: empty - brush normal - 0 normal, 0 double-hit, 0 solid"
  tmux_keys 3
  title=$(status 1 "1, row 1: solid" solid "0, 0, 1" " *")
  expect_title "after 3" "$title"
  ! screen_has 'Version 0\.2 - level' || fail "$case: a status line at 80x25"

  # Rows to spare: the status line on the last row, cut to the width, following the status.
  resize 80 30
  tmux_wait "^${title:0:80}\$" || true
  [ "$(tmux_row 30)" = "${title:0:80}" ] || fail "$case: at 80x30 the last row is '$(tmux_row 30)'"
  tmux_keys m Right 1  # (2,1) and its mirror cell (15,1)
  title=$(status 1 "2, row 1: normal" "normal - mirror" "2, 0, 1" " *")
  expect_title "mirror mode" "$title"
  tmux_wait "^${title:0:80}\$"
  resize 80 25
  deadline=$((SECONDS + 10))
  while screen_has 'Version 0\.2 - level' && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  ! screen_has 'Version 0\.2 - level' || fail "$case: back at 80x25 the status line stayed"

  # (2,2) alone; flipped left to right: (16,1) 3, (15,1) 1, (2,1) 1, (15,2) 2; top to bottom:
  # rows 1 and 2 to 8 and 7. Copied, emptied; the brush from double-hit to solid.
  tmux_keys m Down 2 h v c e b
  expect_title "after the flips, an empty and b" "$(status 1 "2, row 2: empty" solid "0, 0, 0")"

  # The wheel turns the brush (up as b, down back) and changes no cell; two notches are two.
  before=$(pane_cells)
  send "$(report 64 5 5 M)"
  expect_title "wheel up" "$(status 1 "2, row 2: empty" normal "0, 0, 0")"
  send "$(report 65 5 5 M)$(report 65 5 5 M)"
  expect_title "wheel down twice" "$(status 1 "2, row 2: empty" double-hit "0, 0, 0")"
  [ "$(pane_cells)" = "$before" ] || fail "$case: the wheel changed the picture"

  # Shift+left from (3,3) to (5,4) fills the rectangle with the brush; a plain stroke over
  # (7,6) to (9,6) is undone whole by u; Shift+right empties (5,3) to (5,4).
  send "$(report 4 3 3 M)$(report 36 5 4 M)$(report 4 5 4 m)"
  expect_title "a rectangle" "$(status 1 "5, row 4: double-hit" double-hit "0, 6, 0" " *")"
  send "$(report 0 7 6 M)$(report 32 9 6 M)$(report 0 9 6 m)"
  expect_title "a stroke" "$(status 1 "9, row 6: double-hit" double-hit "0, 9, 0" " *")"
  tmux_keys u
  expect_title "the stroke undone" "$(status 1 "9, row 6: empty" double-hit "0, 6, 0" " *")"
  send "$(report 6 5 3 M)$(report 38 5 4 M)$(report 6 5 4 m)"
  title=$(status 1 "5, row 4: empty" double-hit "0, 4, 0" " *")
  expect_title "an emptied rectangle" "$title"

  # The key list over the grid; the next key hides it, does nothing else, and the picture is
  # as it was.
  before=$(pane_cells)
  tmux_keys '?'
  until_changed "$before" || fail "$case: ? showed no key list"
  tmux_keys 3
  until_cells "$before" || { fail "$case: after the key list the picture is not as before"; diff <(echo "$before") <(pane_cells) | cat -v | head -20 >&2; }
  expect_title "after the key list" "$title"

  tmux_keys x
  wait_menu
  expect_title "back at the menu" "$SHELL_TITLE"
  # The clipboard, kept across visits, pasted over level 2.
  tmux_keys 2 Enter
  tmux_wait '^Press X to finish editing$'
  tmux_keys p
  expect_title "the paste" "$(status 2 "1, row 1: empty" double-hit "2, 1, 1" " *")"
  tmux_keys x
  wait_menu
  expect_title "at the menu again" "$SHELL_TITLE"
  tmux_keys 5 Enter
  tmux_wait '^File name :'
  tmux_keys OUT.DAT Enter
  wait_menu
  tmux_keys 9 Enter
  tmux_wait '^Do you really want'
  tmux_keys y Enter
  term_given_back "$case"
  expect_title "after the end" "$SHELL_TITLE"

  level_file 1,3,3,2 1,4,3,2 1,3,4,2 1,4,4,2 \
    2,2,8,1 2,15,8,1 2,16,8,3 2,15,7,2 >"$WORK/expected.dat"
  if [ -e "$WORK/OUT.DAT" ]; then
    expect_equal "$case: the saved level file" "$WORK/expected.dat" "$WORK/OUT.DAT"
  else
    fail "$case: no level file was saved"
  fi
fi

# An end by a signal, by the program's own restore and by the emergency one.
for signal in TERM SEGV; do
  case=SIG$signal
  term_start screen
  wait_menu || continue
  tmux_keys 1 Enter
  tmux_wait '^Press X to finish editing$' || continue
  expect_title "in the grid editor" \
    "Tabrixel Level Editor Version 0.2 - level 1 - column 1, row 1: empty - brush normal - 0 normal, 0 double-hit, 0 solid"
  kill -s "$signal" "$(term_pid)"
  term_given_back "$case"
  expect_title "after the end" "$SHELL_TITLE"
done

# The Linux console has no title: none is sent, nor saved or taken back.
case=linux
term_start linux
bytes=$WORK/bytes
pane_bytes "$bytes"
if wait_menu; then
  tmux_keys 1 Enter
  tmux_wait '^Press X to finish editing$'
  tmux_keys x
  wait_menu
  expect_title "after the grid editor" "$SHELL_TITLE"
  for sequence in $'\e]2;' $'\e[22;' $'\e[23;'; do
    [ "$(count_of "$bytes" "$sequence")" = 0 ] || fail "$case: sent ${sequence#?}"
  done
  tmux_keys 9 Enter
  tmux_wait '^Do you really want' && tmux_keys y Enter && term_given_back "$case"
fi
finish
