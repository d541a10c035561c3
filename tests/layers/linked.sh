# What the program, its modules and the unit tests link. The program names only the C and C++
# runtimes, as shared libraries: SDL2 and the X libraries are the window module's, ncursesw and
# chafa (with GLib and zlib) the terminal module's, libpng the picture module's, and libtifiles
# is loaded by name when a TI-86 program file is written or read. Each module exports its entry
# alone, and the terminal module holds no signal guard of its own (it uses the program's). The
# unit tests of common, files, screen, program, the editor and the command line link none of
# SDL2, ncursesw and chafa, neither as a shared library nor as an archive.
# Usage: linked.sh PROGRAM UNIT_TESTS
set -uo pipefail
program=${1:?the tabrxed binary}
unit_tests=${2:?the unit test binary}
modules=$(dirname "$program")
failures=0
failed() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# needs BINARY PATTERN: whether the binary names a library matching PATTERN among its needs.
# (Whole outputs into grep, not pipes into grep -q, whose early exit pipefail would count.)
needs() { grep -E "$2" <<<"$(readelf -d "$1" | grep '(NEEDED)')" >/dev/null; }
# defines BINARY PATTERN: whether the binary holds a function matching PATTERN (nm's names).
defines() { grep -E " [Tt] ($2)\$" <<<"$(nm "$1" 2>/dev/null)" >/dev/null; }

# The check itself: the program's and the modules' libraries can be read.
needs "$program" '\[libc\.so' ||
  failed "the program's libraries cannot be read: $(readelf -d "$program" 2>&1 | head -3)"

# The program: the runtimes alone, and the C++ runtime shared, not a copy of its own.
others=$(readelf -d "$program" | grep '(NEEDED)' |
  grep -vE '\[(libc\.so\.6|libm\.so\.6|libstdc\+\+\.so\.6|libgcc_s\.so\.1|lib(a|ub)san\.so[.0-9]*)\]')
[ -z "$others" ] || failed "the program links more than the runtimes: $others"
needs "$program" '\[libstdc\+\+\.so' || failed "the program does not link libstdc++ as a shared library"
# The checks of what a binary does not define read its functions: a binary without them (a
# stripped one) would pass them all.
defines "$program" '_ZN7tabrxed18InstallSignalGuardEv' ||
  failed "the program's functions cannot be read: no InstallSignalGuard among them"
defines "$program" '__cxa_throw' &&
  failed "the program holds a copy of the C++ runtime"

# module FILE NEEDED... : the module is there, names those libraries and exports one entry.
module() {
  local file=$modules/$1 entry=$2
  shift 2
  [ -f "$file" ] || { failed "no module $1 beside the program"; return; }
  local library
  for library in "$@"; do needs "$file" "\\[$library" || failed "$1 does not link $library"; done
  needs "$file" '\[libstdc\+\+\.so' || failed "$1 does not link libstdc++ as a shared library"
  local exported
  exported=$(nm -D --defined-only "$file" | awk '$2 == "T" || $2 == "W" { print $3 }')
  [ "$exported" = "$entry" ] || failed "$1 exports $(tr '\n' ' ' <<<"$exported"), not $entry alone"
}
module tabrxed-terminal.so tabrxed_open_host libncursesw libchafa libz
module tabrxed-picture.so tabrxed_write_png libpng
[ -f "$modules/tabrxed-window.so" ] && module tabrxed-window.so tabrxed_open_host libSDL2
needs "$modules/tabrxed-terminal.so" '\[libSDL2|\[libX11|\[libxcb' &&
  failed "the terminal module links SDL2 or X11"
for file in "$modules"/tabrxed-window.so "$modules"/tabrxed-picture.so; do
  [ -f "$file" ] && needs "$file" '\[libncursesw|\[libtinfo|\[libchafa' &&
    failed "$(basename "$file") links ncursesw or chafa"
done
defines "$modules/tabrxed-terminal.so" 'tabrxed_open_host' ||
  failed "the terminal module's functions cannot be read: no tabrxed_open_host among them"
defines "$modules/tabrxed-terminal.so" '_ZN7tabrxed18InstallSignalGuardEv' &&
  failed "the terminal module holds a signal guard of its own"

# The unit tests: no SDL2, ncursesw or chafa, as shared libraries or as archives.
needs "$unit_tests" '\[libSDL2|\[libX11|\[libxcb|\[libncursesw|\[libtinfo|\[libchafa' &&
  failed "the unit tests link SDL2, X11, ncursesw or chafa"
grep -E ' [TtU] (newterm|initscr|tigetstr|SDL_Init|SDL_CreateWindow|chafa_canvas_new)$' \
  <<<"$(nm "$unit_tests")" >/dev/null &&
  failed "the unit tests hold ncursesw, SDL2 or chafa functions"
[ $failures -eq 0 ] || exit 1
