# The files an install puts beside the program: each clean under its own validator, each naming
# what the others and the program name, and each where the desktop looks for it after
# `cmake --install`.
source "$TABRXED_TESTLIB"
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
data=$source_dir/data
build_dir=$(cd "$(dirname "$TABRXED")" && pwd)  # the program is built at the top of its build
cd "$WORK"

# quiet NAME COMMAND...: the command succeeds and says nothing, on either stream.
quiet() {
  local name=$1 status=0
  shift
  "$@" >quiet.out 2>&1 || status=$?
  if [ "$status" -ne 0 ] || [ -s quiet.out ]; then
    fail "$name: status $status, output:"
    cat quiet.out >&2
  fi
}

# --- the manual page: no warning, in a UTF-8 terminal and in plain ASCII, and no line wider
# than the 80 columns it is laid out for ---
for locale in C.UTF-8 C; do
  LC_ALL=$locale man --warnings -l "$data/tabrxed.1" >/dev/null 2>man.err ||
    fail "man ($locale) failed"
  [ -s man.err ] && { fail "man --warnings ($locale) warns:"; cat man.err >&2; }
done
quiet "groff -man -ww" groff -man -ww -z "$data/tabrxed.1"
quiet "groff -t -man -ww" groff -t -man -ww -z "$data/tabrxed.1"
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$data/tabrxed.1" 2>/dev/null | LC_ALL=C.UTF-8 col -bx >man.txt
width=$(LC_ALL=C.UTF-8 wc -L <man.txt)
[ "$width" -le 80 ] ||
  fail "the manual page has lines of $width columns: $(LC_ALL=C.UTF-8 grep -E '^.{81}' man.txt)"

# The menu it shows is the one the program shows, line for line and in order.
# (The whole output first: a reader that leaves early would end the program with error 57.)
printf '9\ny\n' | "$TABRXED" >menu.out
head -n 11 menu.out | tr -d '\r' >menu.program
sed -n '/^ *Tabrixel Level Editor Version [0-9.]*$/,+10p' man.txt | sed 's/^ *//' >menu.manual
expect_equal "the menu in the manual page" menu.program menu.manual

# One version and one date everywhere: the menu's title, the manual page and the newest release.
version=$(sed -n '1s/^Tabrixel Level Editor Version //p' menu.program)
[ -n "$version" ] || fail "no version in the menu's first line"
release=$(grep -o '<release version="[^"]*" date="[^"]*"' "$data/tabrxed.metainfo.xml" | head -n 1)
[ "$release" = "<release version=\"$version\" date=\"$(awk '/^\.TH/ { print $4 }' "$data/tabrxed.1")\"" ] ||
  fail "the newest release ($release) is not version $version of the manual page's date"
grep -qx "\\.TH TABRXED 1 [0-9-]* \"tabrxed $version\" \"User Commands\"" "$data/tabrxed.1" ||
  fail "the manual page's title line does not name tabrxed $version"

# --- the desktop entry and the AppStream file ---
quiet "desktop-file-validate" desktop-file-validate "$data/tabrxed.desktop"
appstreamcli validate --no-net "$data/tabrxed.metainfo.xml" >appstream.out 2>&1 ||
  { fail "appstreamcli validate failed:"; cat appstream.out >&2; }
grep -E '^[EW]:' appstream.out >&2 && fail "appstreamcli validate has errors or warnings"

# entry KEY: the value of KEY in the desktop entry.
entry() { sed -n "s/^$1=//p" "$data/tabrxed.desktop"; }
# tag NAME: the text of the first <NAME> in the AppStream file.
tag() { sed -n "s:.*<$1[^>]*>\\(.*\\)</$1>.*:\\1:p" "$data/tabrxed.metainfo.xml" | head -n 1; }
binary=$(basename "$TABRXED")
[ "$(entry Exec)" = "$binary %f" ] || fail "the desktop entry runs '$(entry Exec)', not '$binary %f'"
[ "$(entry Terminal)" = false ] || fail "the desktop entry opens a terminal"
[ "$(entry Icon)" = tabrxed ] || fail "the desktop entry's icon is '$(entry Icon)'"
[ "$(tag launchable)" = tabrxed.desktop ] || fail "AppStream launches '$(tag launchable)'"
[ "$(tag binary)" = "$binary" ] || fail "AppStream provides the binary '$(tag binary)'"

# --- the icons: each PNG the size its folder names, opaque, drawn from the SVG as it is now,
# in crisp edges of the palette colours only ---
palette='#000000 #0000AA #00AAAA #AA5500'
"$source_dir/scripts/icons" "$WORK/icons" || fail "scripts/icons failed"
for size in 48 128; do
  png=$data/icons/${size}x${size}/tabrxed.png
  [ "$(identify -format '%m %wx%h' "$png")" = "PNG ${size}x${size}" ] ||
    fail "$png is $(identify -format '%m %wx%h' "$png")"
  [ "$(convert "$png" -channel A -separate -format '%[fx:minima]' info:)" = 1 ] ||
    fail "$png has transparent pixels"
  colours=$(convert "$png" -alpha off -depth 8 -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' |
    sort | tr '\n' ' ')
  [ "$colours" = "$palette " ] || fail "$png has the colours $colours, not $palette"
  differing=$(compare -metric AE "$png" "$WORK/icons/${size}x${size}/tabrxed.png" null: 2>&1) ||
    true
  [ "$differing" = 0 ] || fail "$png is not what the SVG draws now ($differing pixels differ)"
done

# --- the install: every file where the desktop and man look for it, byte for byte ---
prefix=$WORK/prefix
cmake --install "$build_dir" --prefix "$prefix" >install.log 2>&1 ||
  { fail "cmake --install failed:"; cat install.log >&2; }
[ -x "$prefix/bin/tabrxed" ] || fail "no program in bin/"
# The modules are in the program's library folder, where the program looks for them: the
# terminal's, the picture writer's and the window's (when built).
for module in tabrxed-terminal.so tabrxed-picture.so tabrxed-window.so; do
  [ "$module" = tabrxed-window.so ] && [ ! -f "$build_dir/$module" ] && continue
  [ -f "$prefix/lib/tabrxed/$module" ] || fail "no module $module in lib/tabrxed/"
done
installed=(
  "share/man/man1/tabrxed.1:tabrxed.1"
  "share/applications/tabrxed.desktop:tabrxed.desktop"
  "share/metainfo/tabrxed.metainfo.xml:tabrxed.metainfo.xml"
  "share/icons/hicolor/scalable/apps/tabrxed.svg:icons/tabrxed.svg"
  "share/icons/hicolor/48x48/apps/tabrxed.png:icons/48x48/tabrxed.png"
  "share/icons/hicolor/128x128/apps/tabrxed.png:icons/128x128/tabrxed.png"
)
for pair in "${installed[@]}"; do
  target=$prefix/${pair%%:*}
  if [ -f "$target" ]; then
    cmp -s "$data/${pair#*:}" "$target" || fail "$target differs from data/${pair#*:}"
  else
    fail "the install has no ${pair%%:*}"
  fi
done
LC_ALL=C.UTF-8 MANPATH="$prefix/share/man" man --warnings tabrxed >/dev/null 2>man.err ||
  fail "man does not find the installed page"
[ -s man.err ] && { fail "the installed manual page warns:"; cat man.err >&2; }

# The installed program runs a script: an empty level set saved.
mkdir run
(cd run && printf '5\nEMPTY.DAT\n9\ny\n' | "$prefix/bin/tabrxed" >out 2>err) ||
  fail "the installed program failed: $(cat run/err)"
level_file >empty.expected
expect_equal "the installed program's save" empty.expected run/EMPTY.DAT
# ... and draws the picture of a level, with no display, with the picture module of its library
# folder (there is none beside it): the empty grid in its cyan frame.
(cd run && env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tabrxed" --picture EMPTY.PNG --level 1 \
  EMPTY.DAT 2>err) || fail "the installed program's picture failed: $(cat run/err)"
[ "$(identify -format '%m %wx%h' run/EMPTY.PNG 2>&1)" = "PNG 516x164" ] ||
  fail "the installed program's picture is $(identify -format '%m %wx%h' run/EMPTY.PNG 2>&1)"
colours=$(convert run/EMPTY.PNG -depth 8 -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | tr '\n' ' ')
[ "$colours" = "#000000 #00AAAA " ] || fail "the installed program's picture has the colours $colours"

finish
