# Ends that the user did not choose keep unsaved changes in a recovery file: Ctrl+C at a prompt,
# SIGTERM and the terminal closed (SIGHUP). The file holds exactly the level set, as a save
# would write it, opens again, and is written only when there are changes; the terminal is
# given back in every case.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/terminal_helpers.bash"

# A level file with codes that the grid editor never writes; the top-left cell of level 2 is 0.
codes=(0 1 2 3 7 -5 12 -32768 32767 -1)
for k in $(seq 0 383); do
  code=${codes[$((k * 7 % 10))]}
  [ "$k" = 128 ] && code=0
  if [ "$code" -lt 0 ]; then printf '%s \r\n' "$code"; else printf ' %s \r\n' "$code"; fi
done >"$WORK/START.DAT"

# edit CHANGES: loads START.DAT, then in level 2 either changes three cells (yes) or changes the
# top-left cell and back (no); ends at the menu.
edit() {
  tmux_keys 4 Enter
  tmux_wait '^File name :' || return
  tmux_keys START.DAT Enter
  wait_menu || return
  tmux_keys 2 Enter
  tmux_wait 'Use arrow keys' || return
  if [ "$1" = yes ]; then tmux_keys 3 Right 1 Down 2; else tmux_keys 3 0; fi
  tmux_keys x
  wait_menu
}

# The twin run: the same changes, saved just before the end.
term_start xterm-256color
wait_menu && edit yes && tmux_keys 5 Enter && tmux_wait '^File name :' &&
  tmux_keys TWIN.DAT Enter && wait_menu && tmux_keys 9 Enter && tmux_wait '^Do you really' &&
  tmux_keys y Enter && tmux_wait '^exit status 0$'
[ -s "$WORK/TWIN.DAT" ] || fail "the twin run saved nothing"
[ -e "$RECOVERY" ] && fail "a confirmed exit after a save kept a recovery file"

for end in ctrl_c sigterm sighup; do
  for changes in yes no; do
    what="$end, changes: $changes"
    rm -rf "$XDG_STATE_HOME"
    if [ $end = sighup ]; then term_start xterm-256color "$NO_LEAK_CHECK"; else term_start xterm-256color; fi
    wait_menu && edit "$changes" || continue
    pid=$(term_pid)
    start=$(process_start "$pid")
    case $end in
      ctrl_c)
        tmux_keys a b C-c
        tmux_wait '^Hit any key to return to system' || continue
        tmux_keys Space
        tmux_wait '^exit status 0$' && term_given_back "$what"
        ;;
      sigterm)
        kill -TERM "$pid"
        tmux_wait '^exit status 143$' && term_given_back "$what"
        ;;
      sighup)
        tmux -L "$TMUX_SOCKET" kill-pane -t t
        ;;
    esac
    wait_process_end "$pid" "$start" 20 || { fail "$what: the program did not end"; continue; }

    if [ "$changes" = no ]; then
      [ -e "$XDG_STATE_HOME" ] && fail "$what: $(find "$XDG_STATE_HOME") was made"
      [ "$end" != sighup ] && grep -q 'unsaved' <<<"$(joined_screen)" &&
        fail "$what: the program told of unsaved levels"
      continue
    fi
    kept=("$RECOVERY"/recovered-*.dat)
    if [ ${#kept[@]} != 1 ] || [ ! -f "${kept[0]}" ]; then
      fail "$what: the recovery folder holds: $(ls -A "$RECOVERY" 2>&1)"
      continue
    fi
    [ "$(stat -c %a "${kept[0]}") $(stat -c %a "$RECOVERY")" = "600 700" ] ||
      fail "$what: modes $(stat -c %a "${kept[0]}") and $(stat -c %a "$RECOVERY")"
    expect_equal "$what: the recovery file and the twin's save" "$WORK/TWIN.DAT" "${kept[0]}"
    if [ "$end" != sighup ]; then
      grep -qF "The unsaved levels are kept in ${kept[0]}; to open them again: tabrxed ${kept[0]}" \
        <<<"$(joined_screen)" || { fail "$what: the screen does not say where:"; joined_screen >&2; }
    fi
  done
done

# The keyboard with the console text going to a file: the same ends keep the levels, and the
# line that says where ends the file.
log=$WORK/log
level_file 1,1,1,3 1,2,1,2 >"$WORK/edited.dat"
for end in ctrl_c sigterm; do
  rm -rf "$XDG_STATE_HOME" "$log"
  TERM_PRELUDE="exec >\"$log\";" term_start xterm-256color
  log_wait '^9 - Exit this brilliant editor' && tmux_keys 1 Enter &&
    log_wait '^Press X to finish editing' || continue
  tmux_keys 3 Right 2 x
  log_wait '^9 - Exit this brilliant editor' 2 || continue
  if [ $end = ctrl_c ]; then
    tmux_keys C-c
    tmux_wait '^exit status 0$' && term_given_back "the keyboard, $end"
  else
    kill -TERM "$(term_pid)"
    tmux_wait '^exit status 143$' && term_given_back "the keyboard, $end"
  fi
  kept=("$RECOVERY"/recovered-*.dat)
  expect_equal "the keyboard, $end: the recovery file" "$WORK/edited.dat" "${kept[0]}"
  [ "$(tail -n 1 "$log" | tr -d '\r')" = \
    "The unsaved levels are kept in ${kept[0]}; to open them again: tabrxed ${kept[0]}" ] ||
    fail "the keyboard, $end: the output ends '$(tail -n 1 "$log")'"
done

# The recovered file opens again as the line told, and saves to the same bytes.
kept=("$RECOVERY"/recovered-*.dat)
if [ -f "${kept[0]:-}" ]; then
  (cd "$WORK" && printf '5\nAGAIN.DAT\n9\ny\n' | "$TABRXED" "${kept[0]}" >/dev/null)
  expect_equal "the recovered file opened and saved" "${kept[0]}" "$WORK/AGAIN.DAT"
fi
finish
