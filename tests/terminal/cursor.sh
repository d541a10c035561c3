# The cursor in a terminal: its shape shows the insert mode while a line is edited, and the
# terminal gets back the cursor style it had. A terminal that reports its style (asked with
# DECRQSS) gets the underline and block shapes and its own style back; one that does not, as
# tmux, never has its style changed, and insert mode shows as the very visible cursor.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"

esc=$'\e'
query="${esc}P\$q q${esc}\\${esc}[16t${esc}[?2;1S${esc}[c"  # no kitty question inside tmux
underline="${esc}[3 q"
block="${esc}[1 q"
pane=$WORK/pane

# bytes_wait FILE STRING [COUNT]: until STRING has occurred COUNT times (1) in FILE.
bytes_wait() {
  local deadline=$((SECONDS + 20))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(count_of "$1" "$2")" -ge "${3:-1}" ] && return 0
    sleep 0.1
  done
  fail "timed out waiting for $(printf %q "$2") (${3:-1} times); the bytes end: $(tail -c 300 "$1" | od -c | tail -8)"
  return 1
}

# tmux does not report its style: the shape is never set, Ins switches to the very visible
# cursor (cvvis) and back (cnorm), while the line is edited.
rm -f "$pane" "$WORK/go"
TERM_PRELUDE="until [ -e \"$WORK/go\" ]; do sleep 0.05; done;" term_start xterm-256color
pane_bytes "$pane"
touch "$WORK/go"
if tmux_wait '^\? ?$'; then
  bytes_wait "$pane" "$query" || true
  tmux_keys a b
  tmux_wait '^\? ab$'
  visible=$(count_of "$pane" "${esc}[?12;25h")
  tmux_keys IC
  bytes_wait "$pane" "${esc}[?12;25h" $((visible + 1)) || true
  normal=$(count_of "$pane" "${esc}[?12l${esc}[?25h")
  tmux_keys IC
  bytes_wait "$pane" "${esc}[?12l${esc}[?25h" $((normal + 1)) || true
  tmux_keys Escape
  tmux_wait '^\?$' && tmux_keys 9 Enter
  tmux_wait '^Do you really' && tmux_keys y Enter
  tmux_wait '^exit status 0$' && term_given_back "the cursor in tmux"
  [ "$(grep -acE "${esc}\[[0-9]* q" "$pane")" = 0 ] || fail "the cursor style was set in tmux"
fi

# A terminal that reports its style, here the steady underline (4), played by `script` with
# the answers already typed, after a 9 that must still count as typed: the underline while
# overwriting, the block while inserting, and the steady underline again at the end, also
# when a signal ends the program.
for end in exit signal; do
  rm -f "$WORK/keys" "$WORK/out" "$WORK/pid"
  mkfifo "$WORK/keys"
  exec 5<>"$WORK/keys"
  printf '9%s' "${esc}P1\$r4 q${esc}\\${esc}[?1;2c" >&5
  script -qfec "sh -c 'echo \$\$ >$WORK/pid; exec env TERM=xterm-256color LINES=25 COLUMNS=80 $TABRXED'" \
    /dev/null <"$WORK/keys" >"$WORK/out" 2>&1 &
  script_pid=$!
  bytes_wait "$WORK/out" "Exit this brilliant editor" && printf '\r' >&5
  bytes_wait "$WORK/out" "Do you really want" || { kill "$script_pid"; exec 5>&-; continue; }
  bytes_wait "$WORK/out" "$underline" || true
  printf '%s' "${esc}[2~" >&5  # Ins
  bytes_wait "$WORK/out" "$block" || true
  if [ "$end" = signal ]; then
    kill -TERM "$(cat "$WORK/pid")"
  else
    printf '%s' "${esc}[2~" >&5
    bytes_wait "$WORK/out" "$underline" 2 || true
    printf 'y\r' >&5
  fi
  deadline=$((SECONDS + 20))
  while kill -0 "$script_pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
  if kill -0 "$script_pid" 2>/dev/null; then
    fail "the program did not end at the $end"
    kill "$(cat "$WORK/pid")" "$script_pid" 2>/dev/null || true
  fi
  wait "$script_pid" || true
  exec 5>&-
  # The last style set is the one found, after the normal screen is back.
  last=$(grep -aoE "${esc}\[[0-9]* q|${esc}\[\?1049l" "$WORK/out" | tail -2 | tr -d '\n')
  [ "$last" = "${esc}[?1049l${esc}[4 q" ] || [ "$end" = signal -a "$last" = "${esc}[4 q${esc}[?1049l" ] ||
    fail "at the $end the cursor styles end with $(printf %q "$last")"
done
finish
