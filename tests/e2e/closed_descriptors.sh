# Standard input, output or error closed by whoever started the program: each is /dev/null
# for it, so that no file it opens can take its place. Console text never lands in an export,
# and a closed input reads as an empty one.
source "$TABRXED_TESTLIB"
cd "$WORK"

EXPORT_KEYS='1\r1x6\rexp.asm\rTitle\rHello\r9\ry\r'

# The export with standard output closed is the export made with it going nowhere.
mkdir closed reference
(cd closed && printf "$EXPORT_KEYS" | "$TABRXED" >&-) && status=0 || status=$?
[ "$status" = 0 ] || fail "export with standard output closed: exit status $status"
(cd reference && printf "$EXPORT_KEYS" | "$TABRXED" >/dev/null)
expect_equal "the export made with standard output closed" reference/exp.asm closed/exp.asm
grep -q 'Startup message' closed/exp.asm && fail "a prompt was written into the export"

# Where the descriptors lead while the export waits for its message, its file open: the keys
# come through a FIFO so that the moment can be waited for.
mkfifo keys
trap '' PIPE  # a program that has ended already is a failed check, not the end of the test
# watch NAME DESCRIPTOR: runs the export with that descriptor closed and checks that it leads
# to /dev/null while the export's file is open.
watch() {
  local name=$1 closed_fd=$2 pid status=0
  mkdir "$name"
  (
    cd "$name"
    case $closed_fd in
      1) exec "$TABRXED" <../keys >&- 2>../"$name.err" ;;
      2) exec "$TABRXED" <../keys >../"$name.out" 2>&- ;;
    esac
  ) &
  pid=$!
  exec 3>keys
  printf '6\rexp.asm\rTitle\r' >&3 || true
  WAIT_EVERY=0.05 wait_until 10 has_temporary_file "$name" || fail "$name: the export's file never appeared"
  local target
  target=$(readlink "/proc/$pid/fd/$closed_fd" || echo closed)
  [ "$target" = /dev/null ] || fail "$name: descriptor $closed_fd leads to $target"
  printf 'Hello\r9\ry\r' >&3 || true
  exec 3>&-
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "$name: exit status $status"
  [ -s "$name/exp.asm" ] || fail "$name: no export"
}
watch no_output 1
watch no_error 2

# Standard input closed: an empty input, whose end stops the program at the first prompt.
"$TABRXED" <&- >no_input.out 2>no_input.err && status=0 || status=$?
[ "$status" = 62 ] || fail "standard input closed: exit status $status, expected 62"
{
  menu
  printf '\r\nInput past end of file in module TABRXED  at address 1010:XXXX\r\n'
} >no_input.expected
sed -E 's/(at address [0-9A-F]{4}:)[0-9A-F]{4}/\1XXXX/' no_input.out >no_input.actual
expect_equal "standard input closed" no_input.expected no_input.actual

finish
