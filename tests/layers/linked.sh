# The program and the unit tests of common, files, screen, program and the editor do not link
# SDL2 or the X libraries (the window host is a module of its own); those unit tests link no
# ncursesw either, neither as a shared library nor as an archive.
# Usage: linked.sh PROGRAM UNIT_TESTS
set -uo pipefail
program=${1:?the tabrxed binary}
unit_tests=${2:?the unit test binary}
failures=0

# needs BINARY PATTERN: whether the binary names a library matching PATTERN among its needs.
# (Whole outputs into grep, not pipes into grep -q, whose early exit pipefail would count.)
needs() { grep -E "$2" <<<"$(readelf -d "$1" | grep '(NEEDED)')" >/dev/null; }

for binary in "$program" "$unit_tests"; do
  needs "$binary" '\[libSDL2|\[libX11|\[libxcb' && {
    echo "FAIL: $(basename "$binary") links SDL2 or X11" >&2
    failures=$((failures + 1))
  }
done
# libtifiles is loaded only when a TI-86 program file is written or read, libpng only for a
# picture.
needs "$program" '\[libtifiles|\[libpng' && {
  echo "FAIL: the program links libtifiles or libpng instead of loading them when used" >&2
  failures=$((failures + 1))
}
needs "$unit_tests" '\[libncursesw|\[libtinfo' && {
  echo "FAIL: the unit tests link ncursesw" >&2
  failures=$((failures + 1))
}
# Nor linked in as archives: no function of either is in the unit tests.
grep -E ' [TtU] (newterm|initscr|tigetstr|SDL_Init|SDL_CreateWindow)$' <<<"$(nm "$unit_tests")" \
  >/dev/null && {
  echo "FAIL: the unit tests hold ncursesw or SDL2 functions" >&2
  failures=$((failures + 1))
}
# The check itself: the program does name the C library.
needs "$program" '\[libc\.so' || {
  echo "FAIL: the program's libraries cannot be read: $(readelf -d "$program" 2>&1 | head -3)" >&2
  failures=$((failures + 1))
}
[ $failures -eq 0 ] || exit 1
