# Typed characters in a UTF-8 terminal become code page 437 bytes: é is byte 130 in the file
# that an export writes and is shown as é; a character the code page lacks rings the bell and
# is dropped; a line takes 255 bytes and refuses the 256th with the bell.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"

bells() { cat "$WORK/bells" 2>/dev/null | wc -l; }
listen_for_bells() {
  rm -f "$WORK/bells"
  tmux -L "$TMUX_SOCKET" set-hook -g alert-bell "run-shell 'echo bell >>$WORK/bells'"
}
wait_bells() {  # COUNT: until that many bells have rung
  local deadline=$((SECONDS + 20))
  while [ "$(bells)" -lt "$1" ] && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  [ "$(bells)" -ge "$1" ] || fail "no bell rang (expected $1, heard $(bells))"
}

for term in xterm-256color screen; do
  term_start "$term"
  listen_for_bells
  wait_menu || continue

  # é in the title and in the start-up message of a Usgard source; € in the title is dropped.
  rm -f "$WORK/OUT.ASM"
  tmux_keys 6 Enter
  tmux_wait '^File name :' || continue
  tmux_keys OUT.ASM Enter
  tmux_wait 'Usgard menu\) :' || continue
  tmux_keys -l 'Aé€b'
  wait_bells 1
  tmux_wait 'Usgard menu\) : Aéb$' || continue
  tmux_keys Enter
  tmux_wait '^Startup message \(ENTER for none\) :' || continue
  tmux_keys -l 'é'
  tmux_wait ' : é$' || continue
  tmux_keys Enter
  wait_menu || continue
  LC_ALL=C grep -q $'^ \\.db "A\x82b"\r$' "$WORK/OUT.ASM" ||
    fail "$term: the title line does not hold A, byte 130, b"
  LC_ALL=C grep -q $'^ \\.db 130 \r$' "$WORK/OUT.ASM" || fail "$term: the message is not byte 130"

  # 255 bytes: "9" and 254 blanks, which still read as 9. The 256th byte rings the bell and is
  # not taken: Enter then brings the exit question, where "9 ... x" would be refused.
  listen_for_bells
  tmux_keys -l "9$(printf '%254s' '')"
  deadline=$((SECONDS + 20))
  while [ "$(term_cursor)" != "17 14" ] && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  [ "$(term_cursor)" = "17 14" ] || fail "$term: after 255 bytes the cursor is at $(term_cursor)"
  [ "$(bells)" = 0 ] || fail "$term: the bell rang before the line was full"
  tmux_keys x
  wait_bells 1
  [ -z "$(tmux_row 15)" ] || fail "$term: the 256th byte was shown: '$(tmux_row 15)'"
  tmux_keys Enter
  tmux_wait '^Do you really want to leave this excellent program\?' || continue
  tmux_keys y Enter
  term_given_back "$term"
done
finish
