# A script's run keeps no recovery file, however it ends with its changes unsaved and whatever
# choice (0, a load, a confirmed 9) throws them away: it can run again. Neither the recovery
# folder nor the folders above it are made, and the program writes the very bytes of the same
# run whose keys change nothing.
source "$TABRXED_TESTLIB"
cd "$WORK"
level_file >EMPTY.DAT

# The grid editor on level 1: a solid brick, right, a double-hit brick, back to the menu; and
# the same keys storing empty cells, which change nothing.
edits='1\n3\0M2x'
no_edits='1\n0\0M0x'
for state_home in set unset; do
  for end in error input_end break confirmed clear load; do
    case $end in
      error) tail='4\nMISSING.DAT\n' status=53 ;;
      input_end) tail='' status=62 ;;
      break) tail='\003' status=0 ;;
      confirmed) tail='9\ny\n' status=0 ;;
      clear) tail='0\n9\ny\n' status=0 ;;
      load) tail='4\nEMPTY.DAT\n9\ny\n' status=0 ;;
    esac
    got=0
    if [ $state_home = set ]; then
      printf "$edits$tail" | "$TABRXED" >out 2>err || got=$?
      printf "$no_edits$tail" | "$TABRXED" >plain.out 2>&1 || true
    else
      printf "$edits$tail" | env -u XDG_STATE_HOME "$TABRXED" >out 2>err || got=$?
    fi
    [ "$got" = "$status" ] || fail "$end ($state_home): exit status $got, not $status"
    [ -e "$XDG_STATE_HOME" ] || [ -e "$HOME" ] &&
      fail "$end ($state_home): a folder was made: $(find "$XDG_STATE_HOME" "$HOME" 2>/dev/null)"
    [ -s err ] && fail "$end ($state_home): standard error: $(cat err)"
    [ $state_home = set ] && ! cmp -s out plain.out &&
      fail "$end: the output differs from the run without changes: $(cmp out plain.out)"
  done
done
finish
