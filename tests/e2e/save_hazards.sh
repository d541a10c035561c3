# What gets in a save's way from outside the program: a file size limit (ulimit -f) makes the
# write fail, "Disk full", instead of a SIGXFSZ ending the program; another program that
# deletes the temporary file while an export waits for its message makes the export a device
# I/O error, not a missing path. Either way the old file keeps its bytes and nothing is left.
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

# The temporary file deleted while the export waits for its message. The keys come through a
# FIFO, so that the deletion happens exactly then.
trap '' PIPE
for target in old.dat new.asm; do
  name=deleted_${target%.*}
  mkdir "$name"
  printf '%s' "$OLD" >"$name/old.dat"
  mkfifo "$name.keys"
  (
    cd "$name"
    status=0
    "$TABRXED" <"../$name.keys" >"../$name.out" || status=$?
    echo "$status" >"../$name.status"
  ) &
  exec 3>"$name.keys"
  printf '6\r%s\rBricks\r' "$target" >&3 || true
  tries=0
  until compgen -G "$name/.tabrxed-*" >/dev/null; do
    tries=$((tries + 1))
    [ $tries -le 200 ] || break
    sleep 0.05
  done
  rm -f "$name"/.tabrxed-*
  printf 'Hi\r9\ry\r' >&3 || true
  exec 3>&-
  wait
  expect_stop "$name" 57 "Device I/O error"
  expect_only_old "$name" "$name"
done

finish
