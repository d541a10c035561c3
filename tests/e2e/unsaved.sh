# A script's run keeps no recovery file, however it ends with its changes unsaved: it can run
# again. Neither the recovery folder nor the folders above it are made, and the program writes
# nothing it would not write without changes.
source "$TABRXED_TESTLIB"
cd "$WORK"

# The grid editor on level 1: a solid brick, right, a double-hit brick, back to the menu.
edits='1\n3\0M2x'
for state_home in set unset; do
  for end in error input_end break confirmed; do
    case $end in
      error) input="$edits"'4\nMISSING.DAT\n' status=53 ;;
      input_end) input="$edits" status=62 ;;
      break) input="$edits"'\003' status=0 ;;
      confirmed) input="$edits"'9\ny\n' status=0 ;;
    esac
    got=0
    if [ $state_home = set ]; then
      printf "$input" | "$TABRXED" >out 2>err || got=$?
      printf "${input#"$edits"}" | "$TABRXED" >plain.out 2>&1 || true
    else
      printf "$input" | env -u XDG_STATE_HOME "$TABRXED" >out 2>err || got=$?
    fi
    [ "$got" = "$status" ] || fail "$end ($state_home): exit status $got, not $status"
    [ -e "$XDG_STATE_HOME" ] || [ -e "$HOME" ] &&
      fail "$end ($state_home): a folder was made: $(find "$XDG_STATE_HOME" "$HOME" 2>/dev/null)"
    [ -s err ] && fail "$end ($state_home): standard error: $(cat err)"
    # The same ending without the edits: the same last line.
    [ $state_home = set ] && [ "$(tail -n 1 out)" != "$(tail -n 1 plain.out)" ] &&
      fail "$end: the last line differs from a run without changes: $(tail -n 1 out | od -c | head -3)"
  done
done
finish
