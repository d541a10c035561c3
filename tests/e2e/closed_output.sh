# Standard output whose reader goes away: the next console text is error 57 "Device I/O error",
# the program's own stop (never death by SIGPIPE), with the report on standard error; files on
# disk are left as they were and no temporary file stays behind.
source "$TABRXED_TESTLIB"
cd "$WORK"

# run_cut_off NAME BYTES FIRST_INPUT LATER_INPUT: the program's output goes to a reader that takes
# BYTES bytes and leaves; LATER_INPUT follows FIRST_INPUT once the reader has gone. The writers'
# own ends by SIGPIPE are no failure of the test.
run_cut_off() {
  local reader
  mkfifo "$1.pipe"
  head -c "$2" <"$1.pipe" >"$1.out" &
  reader=$!
  {
    printf "$3"
    wait_ended "$reader"
    printf "$4"
  } | {
    local status=0
    "$TABRXED" >"$1.pipe" 2>"$1.err" || status=$?
    echo "$status" >"$1.status"
  } || true
  wait "$reader" || true
  rm -f "$1.pipe"
}

# expect_stop NAME SEGMENT: status 57, the report alone on standard error.
expect_stop() {
  local status
  status=$(cat "$1.status")
  [ "$status" -eq 57 ] || fail "$1: exit status $status, expected 57"
  printf '\r\nDevice I/O error in module TABRXED  at address %s:XXXX\r\n' "$2" >"$1.expected"
  sed -E 's/(at address [0-9A-F]{4}:)[0-9A-F]{4}/\1XXXX/' "$1.err" >"$1.actual"
  expect_equal "$1: the report on standard error" "$1.expected" "$1.actual"
}

# A reader that takes five bytes; the menu drawn after choice 0 finds it gone.
run_cut_off five_bytes 5 '0\n' '9\ny\n'
expect_stop five_bytes 1010

# An export stopped where it asks for the start-up message: the reader took exactly what came
# before. The file it would replace keeps its old bytes, and a new name gets no file.
printf 'old source\r\n' >OLD.ASM
cp OLD.ASM OLD.ORIG
export_prefix() {  # NAME: the output up to the message prompt
  menu
  printf '6\r\nFile name : %s\r\n' "$1"
  printf 'Title (as it will appear in the Usgard menu) : Bricks\r\n'
  printf 'Startup message (ENTER for none) : '
}
for name in OLD.ASM NEW.ASM; do
  run_cut_off "export_$name" "$(export_prefix "$name" | wc -c)" "6\n$name\nBricks\n" 'Hi\n9\ny\n'
  export_prefix "$name" >"export_$name.seen"
  expect_equal "export to $name: what the reader took" "export_$name.seen" "export_$name.out"
  expect_stop "export_$name" 1040
done
expect_equal "the old file after the stopped export" OLD.ORIG OLD.ASM
[ -e NEW.ASM ] && fail "the stopped export left a partial new file"

# Saved before the reader left: the file is complete.
save_prefix() { menu; printf '5\r\nFile name : LEVELS.DAT\r\n'; menu; }
run_cut_off after_save "$(save_prefix | wc -c)" '5\nLEVELS.DAT\n' '9\ny\n'
expect_stop after_save 1010
level_file >levels.expected
expect_equal "the file saved before the reader left" levels.expected LEVELS.DAT

leftovers=$(ls -A | grep -vE '^(OLD\.ASM|OLD\.ORIG|LEVELS\.DAT|levels\.expected)$|\.(out|err|status|expected|actual|seen)$' || true)
[ -z "$leftovers" ] || fail "files left behind: $leftovers"

finish
