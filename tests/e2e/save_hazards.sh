# What gets in a save's way from outside the program: a file size limit (ulimit -f) makes the
# write fail, "Disk full", instead of a SIGXFSZ ending the program; another program that
# deletes the temporary file while an export waits for its message makes the export a device
# I/O error, not a missing path. Either way the old file keeps its bytes and nothing is left.
# Another program saving the same name at the same time: one of the two stops with 70 (the
# lock), or both complete on a new name; the file is always one of them, whole.
source "$TABRXED_TESTLIB"
cd "$WORK"

OLD=$'old bytes\r\n'

# expect_stop NAME STATUS MESSAGE: the exit status and the report line on standard output.
expect_stop() {
  local status
  status=$(cat "$1.status")
  [ "$status" = "$2" ] || fail "$1: exit status $status, expected $2"
  grep -q "^$3 in module TABRXED  at address [0-9A-F]\{4\}:[0-9A-F]\{4\}"$'\r$' "$1.out" ||
    fail "$1: no '$3' report: $(tail -c 200 "$1.out" | od -c | tail -5)"
}

# expect_only_old NAME FOLDER: the folder holds old.dat with its old bytes, and nothing else.
expect_only_old() {
  [ "$(cat "$2/old.dat")" = "$(printf '%s' "$OLD")" ] || fail "$1: old.dat lost its bytes"
  local left
  left=$(ls -A "$2")
  [ "$left" = old.dat ] || fail "$1: left in the folder: $left"
}

# A file size limit of 1 KiB: the 1920 bytes of the level file do not fit, nor does the export.
# The limit is set in a subshell of its own; the output goes through a pipe, which it spares.
for choice in '5\rold.dat\r9\ry\r' '6\rold.dat\rBricks\rHi\r9\ry\r'; do
  name=limit_${choice:0:1}
  mkdir "$name"
  printf '%s' "$OLD" >"$name/old.dat"
  (
    cd "$name"
    ulimit -f 1
    status=0
    printf "$choice" | "$TABRXED" || status=$?
    echo "$status" >"../$name.status"
  ) | cat >"$name.out"
  expect_stop "$name" 61 "Disk full"
  expect_only_old "$name" "$name"
done

# begin_export FOLDER TARGET: a menu session in FOLDER (its output and exit status in
# FOLDER.out and FOLDER.status) exports to TARGET and waits at the start-up message, its
# replacement begun. Its keys come through a FIFO on descriptor 3, so that what happens next
# happens exactly then; end_export types the message and leaves.
begin_export() {
  mkfifo "$1.keys"
  (
    cd "$1"
    status=0
    "$TABRXED" <"../$1.keys" >"../$1.out" || status=$?
    echo "$status" >"../$1.status"
  ) &
  exec 3>"$1.keys"
  printf '6\r%s\rBricks\r' "$2" >&3 || true
  WAIT_EVERY=0.05 wait_until 10 has_temporary_file "$1" || fail "$1: no temporary file appeared"
}
end_export() {
  printf 'Hi\r9\ry\r' >&3 || true
  exec 3>&-
  wait
}

# The temporary file deleted while the export waits for its message.
trap '' PIPE
for target in old.dat new.asm; do
  name=deleted_${target%.*}
  mkdir "$name"
  printf '%s' "$OLD" >"$name/old.dat"
  begin_export "$name" "$target"
  rm -f "$name"/.tabrxed-*
  end_export
  expect_stop "$name" 57 "Device I/O error"
  expect_only_old "$name" "$name"
done

# Two programs saving the same name at once. The first is an export from the menu that waits
# for its message, its replacement begun; the second saves while it waits. An existing file is
# locked by the first: a save from the command line or the menu, and a load, stop with 70
# "Permission denied" and change nothing. A new name has nothing to lock: the second save
# completes. Either way the first then completes, and the file is its whole source.
level_file >EMPTY.DAT
"$TABRXED" --export usgard --title Bricks --message Hi EMPTY.DAT >first.expected
"$TABRXED" --export usgard --title Second EMPTY.DAT >second.expected
for target in old.asm new.asm; do
  name=both_${target%.*}
  mkdir "$name"
  [ "$target" = old.asm ] && printf '%s' "$OLD" >"$name/old.asm"
  begin_export "$name" "$target"
  cd "$name"
  status=0
  "$TABRXED" --export usgard --title Second -o "$target" ../EMPTY.DAT 2>../second.err || status=$?
  if [ "$target" = old.asm ]; then
    [ "$status" = 70 ] || fail "$name: the second export's exit status $status, not 70"
    [ "$(cat ../second.err)" = "tabrxed: old.asm: Permission denied" ] ||
      fail "$name: the second export said '$(cat ../second.err)'"
    [ "$(cat old.asm)" = "$(printf '%s' "$OLD")" ] || fail "$name: the locked file changed"
    status=0
    "$TABRXED" old.asm </dev/null 2>../load.err || status=$?
    [ "$status:$(cat ../load.err)" = "70:tabrxed: old.asm: Permission denied" ] ||
      fail "$name: a load while it is saved: $status, '$(cat ../load.err)'"
    status=0
    printf '5\rold.asm\r9\ry\r' | "$TABRXED" >../menu_save.out || status=$?
    [ "$status" = 70 ] || fail "$name: the menu's save: exit status $status, not 70"
    expect_report ../menu_save "Permission denied" 1020
  else
    [ "$status" = 0 ] || fail "$name: the second export's exit status $status: $(cat ../second.err)"
    expect_equal "$name: the second export" ../second.expected "$target"
  fi
  cd ..
  end_export
  status=$(cat "$name.status")
  [ "$status" = 0 ] || fail "$name: the first export's exit status $status"
  expect_equal "$name: the file once the first export is done" first.expected "$name/$target"
  [ "$(ls -A "$name")" = "$target" ] || fail "$name: left in the folder: $(ls -A "$name")"
done

finish
