# A script never loads SDL or the X libraries, even where a display is named, and it runs the
# same without the window module beside the program (as on a machine without SDL2).
source "$TABRXED_TESTLIB"
cd "$WORK"

# A run waiting at the menu prompt, its input a FIFO that stays open.
mkfifo keys
DISPLAY=:0 "$TABRXED" <keys >waiting.out 2>waiting.err &
pid=$!
exec 3>keys
deadline=$((SECONDS + 20))
until grep -qa '^? $' <(tr '\r' '\n' <waiting.out) || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
libraries=$(window_libraries "$pid")
[ -z "$libraries" ] || fail "a script mapped the window's libraries: $libraries"
grep -qE '/libc[.-]' "/proc/$pid/maps" || fail "the check reads no libraries of the run"
printf '9\ny\n' >&3
exec 3>&-
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the waiting run ended with $status"

mkdir alone
cp "$TABRXED" alone/
status=0
printf '5\nLEVELS.DAT\n9\ny\n' | DISPLAY=:0 alone/tabrxed >alone.out 2>alone.err || status=$?
[ "$status" -eq 0 ] || fail "without the window module: exit status $status"
[ "$(stat -c %s LEVELS.DAT 2>/dev/null)" = 1920 ] || fail "without the window module: no save"

finish
