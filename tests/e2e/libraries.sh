# A script loads only the C and C++ runtimes: none of SDL and the X libraries, ncursesw, chafa,
# GLib, libpng or zlib, not even the program's modules, even where a display is named; and it
# runs the same with the program alone, without its modules (as on a machine without SDL2).
source "$TABRXED_TESTLIB"
cd "$WORK"

# A run waiting at the menu prompt, its input a FIFO that stays open.
mkfifo keys
DISPLAY=:0 "$TABRXED" <keys >waiting.out 2>waiting.err &
pid=$!
exec 3>keys
at_prompt() { grep -qa '^? $' <(tr '\r' '\n' <waiting.out); }
WAIT_EVERY=0.05 wait_until 20 at_prompt ||
  fail "the waiting run never showed the menu's prompt: $(tail -c 200 waiting.out | od -c | head -5)"
libraries=$(libraries_beyond_runtimes "$pid")
[ -z "$libraries" ] || fail "a script mapped more than the runtimes: $libraries"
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
[ "$status" -eq 0 ] || fail "without the modules: exit status $status"
[ "$(stat -c %s LEVELS.DAT 2>/dev/null)" = 1920 ] || fail "without the modules: no save"
[ -s alone.err ] && fail "without the modules, a script said: $(cat alone.err)"

# A picture needs the picture module: without it, error 73 that names it, and no file.
status=0
alone/tabrxed --picture LEVELS.PNG LEVELS.DAT 2>picture.err || status=$?
[ "$status" -eq 73 ] || fail "a picture without the picture module: exit status $status"
grep -q '^tabrxed: Advanced feature unavailable (.*tabrxed-picture\.so' picture.err ||
  fail "a picture without the picture module says: $(cat picture.err)"
[ -e LEVELS.PNG ] && fail "a picture without the picture module left a file"

finish
