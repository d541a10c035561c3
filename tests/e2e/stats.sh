# --stats through the real binary: the counts of each level on standard output, status 0 for a
# set that every level of can be cleared, 1 with a warning line for a level that cannot or for
# a code outside 0 to 3, and the load's errors as every command has them.
source "$TABRXED_TESTLIB"
cd "$WORK"

# stats NAME STATUS FILE: runs --stats on FILE into NAME.out and NAME.err, checks the status.
stats() {
  local status=0
  "$TABRXED" --stats "$3" </dev/null >"$1.out" 2>"$1.err" || status=$?
  [ "$status" -eq "$2" ] || fail "$1: exit status $status, expected $2: $(head -c 300 "$1.err")"
}
# expect_out NAME LINE...: NAME.out is exactly those lines, ended by LF; NAME.err is empty.
expect_out() {
  local name=$1
  shift
  printf '%s\n' "$@" >"$name.expected"
  expect_equal "$name: standard output" "$name.expected" "$name.out"
  [ -s "$name.err" ] && fail "$name: standard error: $(head -c 300 "$name.err")"
  return 0
}

level_file 1,1,1,1 1,2,1,2 1,3,1,3 2,16,8,2 3,8,4,1 3,9,4,1 >GOOD.DAT
stats good 0 GOOD.DAT
expect_out good "level 1: 1 normal, 1 double-hit, 1 solid; 3 hits to clear" \
  "level 2: 0 normal, 1 double-hit, 0 solid; 2 hits to clear" \
  "level 3: 2 normal, 0 double-hit, 0 solid; 2 hits to clear"

# Solid bricks only in level 2, nothing in level 3, a code no brick has in level 1.
level_file 1,1,1,1 1,5,2,7 2,1,1,3 2,2,1,3 >WARN.DAT
stats warn 1 WARN.DAT
expect_out warn "level 1: 1 normal, 0 double-hit, 0 solid; 1 hit to clear" \
  "level 2: 0 normal, 0 double-hit, 2 solid; 0 hits to clear" \
  "level 3: 0 normal, 0 double-hit, 0 solid; 0 hits to clear" \
  "warning: level 1 holds codes outside 0 to 3, which the editor and the exports take as empty cells: 7 at column 5, row 2" \
  "warning: level 2 has no brick that a ball can break" \
  "warning: level 3 has no brick that a ball can break"

# The load's errors: the error's line and number, nothing on standard output.
head -n 383 GOOD.DAT >SHORT.DAT
stats short 62 SHORT.DAT
stats missing 53 MISSING.DAT
printf 'tabrxed: SHORT.DAT: %s\n' 'Input past end of file (a level file of 384 numbers, a source that tabrxed exported or a TI-86 program file that it wrote was expected)' >short.expected
expect_equal "a short file: standard error" short.expected short.err
[ -s short.out ] || [ -s missing.out ] && fail "a failed --stats wrote to standard output"

finish
