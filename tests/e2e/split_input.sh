# Keys piped in pieces, each written once the program has taken the last and waits for more, so
# that each piece starts a new read: an extended key is NUL and the byte after it even when its
# NUL is the first byte of a read. Each run's saved or exported file is compared byte for byte.
source "$TABRXED_TESTLIB"
cd "$WORK"

# run_in_pieces NAME PIECE...: the pieces (printf formats) into the program through a FIFO;
# status 0 expected.
run_in_pieces() {
  local name=$1 status=0 pid writer piece reads=''
  shift
  mkfifo "$name.in"
  "$TABRXED" <"$name.in" >"$name.out" 2>"$name.err" &
  pid=$!
  exec {writer}>"$name.in"
  for piece in "$@"; do
    [ -z "$reads" ] || wait_input_taken "$pid" "$reads" || break
    reads=$(read_calls "$pid")
    # shellcheck disable=SC2059
    printf "$piece" >&"$writer"
  done
  exec {writer}>&-
  wait "$pid" || status=$?
  rm -f "$name.in"
  [ "$status" -eq 0 ] || fail "$name: exit status $status, expected 0: $(tail -c 200 "$name.out")"
}

# expect_file NAME EXPECTED FILE: the file exists and holds the expected bytes.
expect_file() {
  if [ -e "$3" ]; then expect_equal "$1" "$2" "$3"; else fail "$1: no file $3"; fi
}

# The first bytes of the input: Right at the end of the empty menu line enters a blank, so the
# choice " 5" saves.
run_in_pieces right_first '\000M5\n' 'RIGHT.DAT\n9\ny\n'
level_file >empty.expected
expect_file "the right arrow as the first bytes" empty.expected RIGHT.DAT
# The same as the exit choice: " 9", and y leaves.
run_in_pieces right_exit '\000M9\n' 'y\n'

# In the grid editor, a right arrow that starts a read: the brick lands in column 2.
run_in_pieces grid_right '1\n' '\000M1x' '5\nGRID.DAT\n9\ny\n'
level_file 1,2,1,1 >grid_right.expected
expect_file "the right arrow at the start of a read" grid_right.expected GRID.DAT

# A down arrow behind a brick: the 2 goes into row 2 and the 1 stays.
run_in_pieces grid_down '2\n1' '\000P2x' '5\nDOWN.DAT\n9\ny\n'
level_file 2,1,1,1 2,1,2,2 >grid_down.expected
expect_file "the down arrow at the start of a read" grid_down.expected DOWN.DAT

# At the title prompt a left arrow goes back over the x, which the k then overwrites.
level_file 1,1,1,1 1,2,1,1 1,3,1,2 1,4,1,3 >WORKED.DAT
run_in_pieces title_left '4\nWORKED.DAT\n6\nOUT.ASM\nBricx' '\000Kks\n' '\n9\ny\n'
expect_file "the left arrow in the title" "$TABRXED_FIXTURES/exports/USGARD.ASM" OUT.ASM

finish
