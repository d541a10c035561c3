# At the keyboard a failed step costs no work: the report, "Hit any key to return to menu", and
# the menu comes back with the level set as it was.
source "$TABRXED_TESTLIB"
zeros() { for _ in $(seq "$1"); do printf ' 0 \r\n'; done; }
zeros 383 >"$WORK/SHORT.DAT"
{ zeros 100; printf ' 40000 \r\n'; zeros 283; } >"$WORK/BIG.DAT"
printf 'read only\r\n' >"$WORK/LOCKED.DAT"
chmod a-w "$WORK/LOCKED.DAT"

tmux_start "$TABRXED"
tmux_wait '^9 - Exit this brilliant editor' || { finish; exit 1; }

# Edit level 1: a solid brick in the top-left cell, a normal one to its right.
tmux_keys 1 Enter
tmux_keys 3 Right 1 x
tmux_wait '^Tabrixel Level Editor Version 0.2'

fails_then_menu() {  # CHOICE NAME MESSAGE
  tmux_keys "$1" Enter
  tmux_wait '^File name :' || return
  tmux_keys "$2" Enter
  tmux_wait "^$3 in module TABRXED  at address [0-9A-F]{4}:[0-9A-F]{4}" || return
  tmux_wait '^Hit any key to return to menu' || return
  tmux_keys Space
  tmux_wait '^9 - Exit this brilliant editor' || return
  if grep -q 'Hit any key' <<<"$(tmux_screen)"; then fail "$2: the key prompt stayed on the menu"; fi
}
fails_then_menu 4 NOSUCH.DAT "File not found"
fails_then_menu 4 NODIR/LEVELS.DAT "Path not found"
fails_then_menu 4 SHORT.DAT "Input past end of file"
fails_then_menu 4 BIG.DAT "Overflow"
fails_then_menu 5 NODIR/LEVELS.DAT "Path not found"
fails_then_menu 5 LOCKED.DAT "Path/File access error"

tmux_keys 5 Enter
tmux_wait '^File name :'
tmux_keys GOOD.DAT Enter
tmux_wait '^9 - Exit this brilliant editor'
tmux_keys 9 Enter
tmux_wait '^Do you really want to leave this excellent program\?'
tmux_keys y Enter
tmux_wait '^exit status 0'

{ printf ' 3 \r\n 1 \r\n'; zeros 382; } >"$WORK/expected.dat"
expect_equal "the edited level set, saved after the failures" "$WORK/expected.dat" "$WORK/GOOD.DAT"
grep -q 'read only' "$WORK/LOCKED.DAT" || fail "the read-only file changed"
finish
