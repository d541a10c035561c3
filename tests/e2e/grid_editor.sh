# The grid editor through a script: piped keys (NUL and a scan code for the arrows) place bricks
# on level 2 of a loaded level file; the saved file holds exactly those codes, with the other
# levels and a code outside 0 to 3 kept; the end of the keys is "Input past end of file".
source "$TABRXED_TESTLIB"
cd "$WORK"

help_lines() {
  crlf "Use arrow keys to select bricks" "Press 0 to remove a brick" \
    "Press 1 to put a normal brick" "Press 2 to put a double-hit brick" \
    "Press 3 to put a solid brick" "Press X to finish editing"
}

# Level 1 a mix of all codes, level 3 solid, level 2 nearly empty with a 9 and a -7 in row 1.
loaded() {
  case $1 in
    1) echo $(((($2 * 5) + $3) % 4)) ;;
    3) echo 3 ;;
    2) case "$2,$3" in 5,1) echo 9 ;; 6,1) echo -7 ;; 4,8) echo 2 ;; *) echo 0 ;; esac ;;
  esac
}
# After the two visits below.
edited() {
  if [ "$1" -ne 2 ]; then loaded "$@"; return; fi
  case "$2,$3" in
    1,1) echo 3 ;; 2,1) echo 2 ;; 3,1) echo 3 ;; 5,1) echo 9 ;; 6,1) echo 1 ;;
    6,8) echo 3 ;; 4,8) echo 2 ;; *) echo 0 ;;
  esac
}
level_file --each loaded >IN.DAT
level_file --each edited >expected.dat
[ "$(wc -l <expected.dat)" -eq 384 ] || fail "the expected file has not 384 lines"

# First visit: bricks in row 1, over the 9 without storing, down to the bottom edge and one
# more, keys that do nothing, X. Second visit starts again at the top left: 3 there, then x.
first_visit=(1 R 2 R 3 R R R 1 D D D D D D D D 3 L L 2 HOME 4 ' ' ESC U X)
second_visit=(3 L U x)
{
  printf '4\r\nIN.DAT\r\n2\r\n'
  key_bytes "${first_visit[@]}"
  printf '2\r\n'
  key_bytes "${second_visit[@]}"
  printf '5\r\nLEVELS.DAT\r\n9\r\ny\r\n'
} >keys.in
status=0
"$TABRXED" <keys.in >run.out 2>run.err || status=$?
[ "$status" -eq 0 ] || fail "exit status $status, expected 0: $(tail -c 300 run.out)"
if [ -e LEVELS.DAT ]; then
  expect_equal "the saved level file" expected.dat LEVELS.DAT
else
  fail "no level file was saved"
fi
# The editor's key presses are not echoed; its help lines are console text.
{
  menu; printf '4\r\nFile name : IN.DAT\r\n'
  menu; printf '2\r\n'; help_lines
  menu; printf '2\r\n'; help_lines
  menu; printf '5\r\nFile name : LEVELS.DAT\r\n'
  menu; printf '9\r\n'; crlf "Do you really want to leave this excellent program?"
  printf '? y\r\n'
} >expected.out
expect_equal "the console output of the editing run" expected.out run.out

# Keys that run out before X: the report names the editor's call, status 62, nothing saved.
{ printf '1\r\n'; key_bytes 1 R 2; } | "$TABRXED" >cut.out 2>cut.err && status=0 || status=$?
[ "$status" -eq 62 ] || fail "keys cut off: exit status $status, expected 62"
tail -n 1 cut.out | grep -qaxE "Input past end of file in module TABRXED  at address 1030:[0-9A-F]{4}"$'\r' ||
  fail "keys cut off: last line is not the report: $(tail -n 2 cut.out | od -c | head -5)"
grep -q 'Hit any key' cut.out && fail "keys cut off: a key prompt although the input is a script"

finish
