# Errors of the command line as GNU tools tell theirs: one line "tabrxed: NAME: message" on
# standard error, ended by LF, and the error's number as exit status. A standard output that
# takes nothing (closed, a pipe whose reader has gone, a file size limit) is error 57 for every
# command that writes there, never 0 and never a silent end.
source "$TABRXED_TESTLIB"
cd "$WORK"
level_file >EMPTY.DAT

# expect NAME STATUS LINE: the exit status in NAME.status, and NAME.err is exactly LINE.
expect() {
  local status
  status=$(cat "$1.status")
  [ "$status" = "$2" ] || fail "$1: exit status $status, expected $2"
  printf '%s\n' "$3" >"$1.expected"
  expect_equal "$1: standard error" "$1.expected" "$1.err"
}

# A file that exists but may not be read (as the user nobody where the test runs as root,
# whom no mode bits stop), and names that need quotes to stay one line.
chmod 755 "$WORK"
printf ' 1 \r\n' >LOCKED.DAT
chmod 000 LOCKED.DAT
as_user=()
[ "$(id -u)" = 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
files=(LOCKED.DAT "my levels.dat" $'a\nb.dat' "it's.dat")
statuses=(75 53 53 53)
lines=(
  "LOCKED.DAT: Path/File access error"
  "'my levels.dat': File not found"
  "'a'\$'\\n''b.dat': File not found"
  "'it'\\''s.dat': File not found"
)
for i in "${!files[@]}"; do
  status=0
  printf '9\ny\n' | "${as_user[@]}" "$TABRXED" "${files[i]}" >"name_$i.out" 2>"name_$i.err" ||
    status=$?
  echo "$status" >"name_$i.status"
  expect "name_$i" "${statuses[i]}" "tabrxed: ${lines[i]}"
  [ -s "name_$i.out" ] && fail "name_$i: standard output is not empty"
done

# A pipe whose reader has gone: the FIFO opened for reading and writing (so that the second
# open does not wait), a writing end of its own taken, then the only reader closed.
mkfifo GONE.FIFO
exec 5<>GONE.FIFO 6>GONE.FIFO 5<&-

# Each command that writes to standard output, into each sink that takes nothing.
commands=(
  "help|--help"
  "version|--version"
  "export|--export usgard --title Bricks EMPTY.DAT"
  "picture|--picture - --level 2 EMPTY.DAT"
  "stats|--stats EMPTY.DAT"
)
for case in "${commands[@]}"; do
  IFS='|' read -r label args <<<"$case"
  read -ra argv <<<"$args"
  for sink in closed gone limit; do
    name=${label}_$sink
    status=0
    case $sink in
      closed) "$TABRXED" "${argv[@]}" </dev/null >&- 2>"$name.err" || status=$? ;;
      gone) "$TABRXED" "${argv[@]}" </dev/null >&6 2>"$name.err" || status=$? ;;
      # Standard error through a pipe, which the limit spares.
      limit) (ulimit -f 0 && exec "$TABRXED" "${argv[@]}") </dev/null 2>&1 >"$name.out" |
        cat >"$name.err" || status=$? ;;
    esac
    echo "$status" >"$name.status"
    expect "$name" 57 "tabrxed: standard output: Device I/O error"
    [ -s "$name.out" ] && fail "$name: the file under the limit holds $(wc -c <"$name.out") bytes"
  done
done
exec 6>&-

# A closed standard output that the command does not write to is no failure, and a piped menu
# session after FILE writes its console text into nothing, as every menu session does.
"$TABRXED" --export usgard --title Bricks -o BRICKS.ASM EMPTY.DAT >&- 2>to_file.err &&
  status=0 || status=$?
[ "$status" = 0 ] || fail "an export to a file with standard output closed: exit status $status"
[ -s BRICKS.ASM ] && [ ! -s to_file.err ] || fail "an export to a file with standard output closed"
printf '5\nCOPY.DAT\n9\ny\n' | "$TABRXED" EMPTY.DAT >&- 2>menu.err && status=0 || status=$?
[ "$status" = 0 ] && [ ! -s menu.err ] || fail "a menu session with standard output closed: $status"
expect_equal "the level file saved with standard output closed" EMPTY.DAT COPY.DAT

finish
