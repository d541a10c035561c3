# The recovery files from the command line: --list-recovered lists them newest first in its
# fixed form (the time of writing, the bricks of each level, the path), --recover opens the
# newest in the menu as a level file named on the command line opens, and keeps it as it was;
# no recovery file is 53, a folder that others may write 70, each told in the line that names
# the folder, and neither writes anything.
source "$TABRXED_TESTLIB"
cd "$WORK"
export TZ=UTC

# put NAME TIME CELLS...: a recovery file written at TIME, with those cells (level_file).
put() {
  local name=$1 time=$2
  shift 2
  level_file "$@" >"$RECOVERY/$name"
  touch -d "$time" "$RECOVERY/$name"
}

# Nothing yet: an empty list, and nothing to recover.
"$TABRXED" --list-recovered >list.out 2>list.err || fail "--list-recovered without a folder: exit status $?"
[ -s list.out ] || [ -s list.err ] && fail "--list-recovered without a folder wrote: $(cat list.out list.err)"
status=0
printf '9\ny\n' | "$TABRXED" --recover >recover.out 2>recover.err || status=$?
[ $status = 53 ] || fail "--recover without a recovery file: exit status $status, not 53"
[ "$(cat recover.err)" = "tabrxed: $RECOVERY: File not found" ] ||
  fail "--recover without a recovery file said '$(cat recover.err)'"
[ -s recover.out ] && fail "--recover without a recovery file showed the menu: $(head -3 recover.out)"
[ -e "$XDG_STATE_HOME" ] && fail "a folder was made: $(find "$XDG_STATE_HOME")"

mkdir -p "$RECOVERY"
chmod 700 "$XDG_STATE_HOME" "$RECOVERY"
put recovered-20261224-180312.dat '2026-12-24 18:03:12' 1,1,1,3 1,2,1,2 2,16,8,1 3,5,5,7
put recovered-20261224-180312-2.dat '2026-12-24 18:03:12.5' 2,1,1,1
put recovered-20250101-000000.dat '2025-01-01 00:00:00' 1,1,1,1
printf ' 3 \r\n' >"$RECOVERY/recovered-20261225-000000.dat"  # too short to load
touch -d '2026-12-25 00:00:00' "$RECOVERY/recovered-20261225-000000.dat"
put notes.dat '2027-01-01 00:00:00' 1,1,1,1  # no recovery file
{
  echo "2026-12-25 00:00:00  bricks   ?   ?   ?  $RECOVERY/recovered-20261225-000000.dat"
  echo "2026-12-24 18:03:12  bricks   0   1   0  $RECOVERY/recovered-20261224-180312-2.dat"
  echo "2026-12-24 18:03:12  bricks   2   1   0  $RECOVERY/recovered-20261224-180312.dat"
  echo "2025-01-01 00:00:00  bricks   1   0   0  $RECOVERY/recovered-20250101-000000.dat"
} >list.expected
"$TABRXED" --list-recovered >list.out 2>list.err || fail "--list-recovered: exit status $?"
expect_equal "the list of recovery files" list.expected list.out
[ -s list.err ] && fail "--list-recovered wrote on standard error: $(cat list.err)"

# The newest does not load: 62, as a level file on the command line would be.
status=0
printf '9\ny\n' | "$TABRXED" --recover >recover.out 2>recover.err || status=$?
[ $status = 62 ] || fail "--recover of a file that does not load: exit status $status, not 62"
[ "$(cat recover.err)" = "tabrxed: $RECOVERY/recovered-20261225-000000.dat: Input past end of file" ] ||
  fail "--recover of a file that does not load said '$(cat recover.err)'"
rm "$RECOVERY/recovered-20261225-000000.dat"

# The newest opens; a save writes its bytes where the user says, and the folder stays as it was.
ls -l --time-style=full-iso "$RECOVERY" >folder.before
cp "$RECOVERY/recovered-20261224-180312-2.dat" newest.expected
printf '5\nSAVED.DAT\n9\ny\n' | "$TABRXED" --recover >recover.out 2>recover.err ||
  fail "--recover: exit status $?: $(cat recover.err)"
expect_equal "the newest recovery file, opened and saved" newest.expected SAVED.DAT
ls -l --time-style=full-iso "$RECOVERY" >folder.after
expect_equal "the recovery folder after --recover" folder.before folder.after
# The menu as after a level file named on the command line.
printf '5\nSAVED.DAT\n9\ny\n' | "$TABRXED" newest.expected >plain.out 2>&1
expect_equal "the session of --recover and of the file named" plain.out recover.out

# A folder that others may write is refused, and nothing is listed or opened.
for mode in 777 770; do
  chmod $mode "$RECOVERY"
  status=0
  "$TABRXED" --list-recovered >list.out 2>list.err || status=$?
  [ $status = 70 ] || fail "--list-recovered, folder $mode: exit status $status, not 70"
  [ -s list.out ] && fail "--list-recovered, folder $mode: listed $(cat list.out)"
  status=0
  printf '9\ny\n' | "$TABRXED" --recover >recover.out 2>recover.err || status=$?
  [ $status = 70 ] || fail "--recover, folder $mode: exit status $status, not 70"
  [ "$(cat recover.err)" = "tabrxed: $RECOVERY: Permission denied" ] ||
    fail "--recover, folder $mode: said '$(cat recover.err)'"
  [ -s recover.out ] && fail "--recover, folder $mode: the menu showed"
done
chmod 700 "$RECOVERY"

# A link to a folder of the user's is followed.
mv "$RECOVERY" "$WORK/kept"
ln -s "$WORK/kept" "$RECOVERY"
"$TABRXED" --list-recovered >list.out 2>list.err || fail "--list-recovered through a link: exit status $?"
sed '1d' list.expected >link.expected
expect_equal "the list through a link" link.expected list.out
finish
