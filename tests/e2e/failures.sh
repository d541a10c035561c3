# Failed steps in a script: the report line, no key prompt, the error's number as exit status,
# and files on disk left as they were.
source "$TABRXED_TESTLIB"
cd "$WORK"

# stops NAME INPUT STATUS MESSAGE SEGMENT: the run ends with the report of MESSAGE from SEGMENT.
stops() {
  run "$1" "$2" "$3"
  expect_report "$1" "$4" "$5"
  grep -q 'Hit any key' "$1.out" && fail "$1: a key prompt although the input is a script"
  return 0
}

zeros() { for _ in $(seq "$1"); do printf ' 0 \r\n'; done; }
zeros 383 >SHORT.DAT
{ zeros 100; printf ' 40000 \r\n'; zeros 283; } >BIG.DAT
printf 'old contents\r\n' >KEEP.DAT
cp KEEP.DAT KEEP.ORIG
printf 'read only\r\n' >LOCKED.DAT
chmod a-w LOCKED.DAT
cp LOCKED.DAT LOCKED.ORIG

stops missing_file '4\nNOSUCH.DAT\n' 53 "File not found" 1020
stops missing_folder '4\nNODIR/LEVELS.DAT\n' 76 "Path not found" 1020
stops short_file '4\nSHORT.DAT\n' 62 "Input past end of file" 1020
stops overflow '4\nBIG.DAT\n' 6 "Overflow" 1020
stops save_missing_folder '5\nNODIR/LEVELS.DAT\n' 76 "Path not found" 1020
stops save_read_only '5\nLOCKED.DAT\n' 75 "Path/File access error" 1020
cmp -s LOCKED.DAT LOCKED.ORIG || fail "a refused save changed the read-only file"
stops empty_name '5\n\n' 52 "Bad file name or number" 1020
stops bad_name '5\nMYLEVELS1.DAT\n' 64 "Bad file name" 1020
# A printer port without its device node (only where the machine has none: no test opens a
# real printer).
if [ ! -e /dev/lp0 ]; then
  run no_printer '5\nLPT1:\n' 68 "Device unavailable" 1020
fi

# The input ends while an export asks for the start-up message: the file it would replace keeps
# its old bytes and no temporary file stays behind.
stops export_cut_off '6\nKEEP.DAT\nBricks\n' 62 "Input past end of file" 1040
cmp -s KEEP.DAT KEEP.ORIG || fail "an export cut off before its end changed the old file"
# The same for a new name: no partial file appears.
stops export_new_cut_off '7\nNEW.ASM\nBricks\n' 62 "Input past end of file" 1040
[ -e NEW.ASM ] && fail "an export cut off before its end left a partial new file"
leftovers=$(ls -A | grep -vE '^(SHORT|BIG|KEEP|LOCKED)\.(DAT|ORIG)$|\.(out|err)$' || true)
[ -z "$leftovers" ] || fail "files left behind: $leftovers"

finish
