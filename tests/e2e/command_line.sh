# The command line through the real binary: --export writes the bytes the menu's export writes,
# to a file or to standard output; a level file named on the command line loads as the menu
# loads it; --picture writes PNG files; every failure has its report and status, every usage
# error status 2; and none of it needs a screen.
source "$TABRXED_TESTLIB"
cd "$WORK"
GOLDEN="$TABRXED_FIXTURES/exports"

# The runs without keys of their own read an empty file: a script, not the keyboard.
: >"$WORK/no-keys.in"
RUN_INPUT=$WORK/no-keys.in
# expect_line NAME LINE: NAME.err is that line, ended by LF, and nothing else; NAME.out is empty.
expect_line() {
  printf '%s\n' "$2" >"$1.expected"
  expect_equal "$1: standard error" "$1.expected" "$1.err"
  if [ -s "$1.out" ]; then fail "$1: standard output is not empty"; fi
}

# A level set of every code from a fixed seed, with codes that only a file brings in.
RANDOM=14
values=()
for i in $(seq 0 383); do values+=($((RANDOM % 4))); done
values[5]=7
values[130]=-1
values[300]=-32768
values[383]=32767
printf ' %s \r\n' "${values[@]}" | sed 's/^ -/-/' >LEVELS.DAT

# Texts of 0 and 255 bytes as the menu takes them (no comma, no quote, no blank at either end),
# bytes above 127 among them.
export LC_ALL=C
long=""
while [ ${#long} -lt 255 ]; do long+="Tabrixel-"$'\xe9'"level_"; done
long=${long:0:255}
[ ${#long} -eq 255 ] || fail "the long text is ${#long} bytes"

# --- --export: the menu's bytes, to a file and to standard output ---
for case in usgard:6 rigel:7 ti86:8; do
  target=${case%%:*}
  choice=${case#*:}
  for title in "" "$long"; do
    for message in "" Hi "$long"; do
      label="$target, title of ${#title} bytes, message of ${#message} bytes"
      printf '4\nLEVELS.DAT\n%s\nMENU.ASM\n%s\n%s\n9\ny\n' "$choice" "$title" "$message" >menu.in
      run_command menu 0 "$TABRXED"
      run_command to_file 0 "$TABRXED" --export "$target" --title "$title" --message "$message" -o CLI.ASM LEVELS.DAT
      run_command to_stdout 0 "$TABRXED" --export="$target" "--title=$title" "--message=$message" LEVELS.DAT
      [ -s MENU.ASM ] || fail "$label: the menu wrote no file"
      expect_equal "$label: -o and the menu" MENU.ASM CLI.ASM
      expect_equal "$label: standard output and the menu" MENU.ASM to_stdout.out
      [ -s to_file.out ] || [ -s to_file.err ] || [ -s to_stdout.err ] &&
        fail "$label: the export said something"
      rm -f MENU.ASM CLI.ASM
    done
  done
done

# The worked example, against the files as they must be.
level_file 1,1,1,1 1,2,1,1 1,3,1,2 1,4,1,3 >WORKED.DAT
for target in usgard rigel ti86; do
  golden=${target^^}
  run_command "golden_$target" 0 "$TABRXED" --export "$target" --title Bricks --message Hi WORKED.DAT
  expect_equal "$target with a message" "$GOLDEN/${golden}_HI.ASM" "golden_$target.out"
  run_command "golden_${target}_plain" 0 "$TABRXED" --export "$target" --title Bricks -o - WORKED.DAT
  expect_equal "$target without a message" "$GOLDEN/$golden.ASM" "golden_${target}_plain.out"
done

# OUT is replaced as a save replaces: nothing of the old bytes, the mode bits kept; a failed
# export leaves it as it was.
head -c 10000 /dev/zero >KEPT.ASM
chmod 640 KEPT.ASM
run_command replace 0 "$TABRXED" --export rigel --title Bricks -o KEPT.ASM WORKED.DAT
expect_equal "a replaced source" "$GOLDEN/RIGEL.ASM" KEPT.ASM
[ "$(stat -c %a KEPT.ASM)" = 640 ] || fail "the replaced source has the mode $(stat -c %a KEPT.ASM)"
head -n 100 WORKED.DAT >SHORT.DAT
run_command short_export 62 "$TABRXED" --export rigel --title Other -o KEPT.ASM SHORT.DAT
expect_line short_export "tabrxed: SHORT.DAT: Input past end of file (a level file of 384 numbers, a source that tabrxed exported or a TI-86 program file that it wrote was expected)"
expect_equal "a failed export's old file" "$GOLDEN/RIGEL.ASM" KEPT.ASM
run_command full_export 61 "$TABRXED" --export usgard --title Bricks -o /dev/full WORKED.DAT
expect_line full_export "tabrxed: /dev/full: Disk full"
run_command nodir_export 76 "$TABRXED" --export usgard --title Bricks -o NODIR/OUT.ASM WORKED.DAT
expect_line nodir_export "tabrxed: NODIR/OUT.ASM: Path not found"
[ -e NODIR ] && fail "a folder appeared"
[ "$(ls -A | grep -c '^\.tabrxed-')" = 0 ] || fail "a temporary file was left: $(ls -A)"

# --- FILE: loaded as menu choice 4 loads it, then the menu as usual ---
# Lines ended by LF alone, several numbers on a line, commas, a word and text after the last.
{
  printf '%s\n' "${values[@]:0:100}"
  printf '%s, ' "${values[@]:100:100}"
  printf '\r\n'
  printf '%s ' "${values[@]:200:183}" abc
  printf '\r\nnot read\r\n'
} >ODD.DAT
printf '4\nODD.DAT\n5\nMENU.DAT\n9\ny\n' >menu_load.in
run_command menu_load 0 "$TABRXED"
# A host path as the shell gives it: a long name with blanks and a comma, in lower case.
name="the levels, as edited on $(date +%Y) with a long name.level"
cp ODD.DAT "$name"
printf '5\nCLI.DAT\n9\ny\n' >file_load.in
run_command file_load 0 "$TABRXED" "$name"
expect_equal "FILE then choice 5, against choice 4 then 5" MENU.DAT CLI.DAT
# Loading shows nothing: the run is the one without FILE, screen for screen.
cp file_load.in plain.in
run_command plain 0 "$TABRXED"
expect_equal "the menu after FILE" plain.out file_load.out

# A file that cannot be read ends the program before any menu, with its line and status.
mkdir FOLDER
printf ' 40000 \r\n' >BIG.DAT
cases=(
  "missing|NOSUCH.DAT|53|NOSUCH.DAT: File not found"
  "nodir|NODIR/LEVELS.DAT|76|NODIR/LEVELS.DAT: Path not found"
  "folder|FOLDER|75|FOLDER: Path/File access error"
  "empty_name||52|'': Bad file name or number"
  "short|SHORT.DAT|62|SHORT.DAT: Input past end of file (a level file of 384 numbers, a source that tabrxed exported or a TI-86 program file that it wrote was expected)"
  "overflow|BIG.DAT|6|BIG.DAT: Overflow"
)
for case in "${cases[@]}"; do
  IFS='|' read -r label file status line <<<"$case"
  printf '5\nSAVED.DAT\n9\ny\n' >"$label.in"
  run_command "$label" "$status" "$TABRXED" "$file"
  expect_line "$label" "tabrxed: $line"
  run_command "${label}_export" "$status" "$TABRXED" --export ti86 --title t -o NEW.ASM "$file"
  expect_line "${label}_export" "tabrxed: $line"
  run_command "${label}_picture" "$status" "$TABRXED" --picture NEW.PNG "$file"
  expect_line "${label}_picture" "tabrxed: $line"
done
[ -e SAVED.DAT ] && fail "a failed load went on to the menu"
[ -e NEW.ASM ] || [ -e NEW.PNG ] && fail "a failed load left an output"

# --- --picture: PNG files of the size the level and the scale give ---
# pic_size FILE: "WIDTHxHEIGHT" of a PNG.
pic_size() { identify -format '%m %wx%h' "$1" 2>&1; }
pictures=(
  "|2|PNG 1580x164"      # all three, 3 x 258 + 2 x 8 wide, at the default scale
  "1|1|PNG 258x82"
  "3|16|PNG 4128x1312"
  "|1|PNG 790x82"
)
for case in "${pictures[@]}"; do
  IFS='|' read -r level scale size <<<"$case"
  args=(--picture P.PNG)
  [ -n "$level" ] && args+=(--level "$level")
  [ "$scale" = 2 ] || args+=(--scale "$scale")
  run_command picture 0 "$TABRXED" "${args[@]}" LEVELS.DAT
  [ "$(pic_size P.PNG)" = "$size" ] || fail "--picture ${args[*]}: $(pic_size P.PNG), not $size"
  [ -s picture.out ] || [ -s picture.err ] && fail "--picture ${args[*]} said something"
done
# Standard output gets the same bytes; a larger scale is the same picture, each pixel a square.
run_command picture_file 0 "$TABRXED" --picture ONE.PNG --scale 1 LEVELS.DAT
run_command picture_stdout 0 "$TABRXED" --picture - --scale=1 LEVELS.DAT
expect_equal "--picture - and a file" ONE.PNG picture_stdout.out
run_command picture_3 0 "$TABRXED" --picture THREE.PNG --scale 3 LEVELS.DAT
convert ONE.PNG -sample 300% -depth 8 rgb:one_sampled.rgb
convert THREE.PNG -depth 8 rgb:three.rgb
expect_equal "--scale 3 against --scale 1 sampled up" one_sampled.rgb three.rgb
# The colours are the palette's: black, blue and the cyan of the frame, and no other.
colours=$(convert ONE.PNG -depth 8 -unique-colors txt:- | grep -o '#[0-9A-F]\{6\}' | sort | tr '\n' ' ')
[ "$colours" = "#000000 #0000AA #00AAAA " ] || fail "the picture's colours are $colours"
run_command picture_full 61 "$TABRXED" --picture /dev/full LEVELS.DAT
expect_line picture_full "tabrxed: /dev/full: Disk full"

# --- --help, --version and usage errors ---
run_command help 0 "$TABRXED" --help
grep -q '^Usage: tabrxed \[FILE\]$' help.out || fail "--help shows no usage: $(head -3 help.out)"
grep -q -- '--picture OUT.png' help.out || fail "--help does not tell --picture"
grep -qx '  Shift+drag    fill a rectangle' help.out || fail "--help does not list the grid editor's keys"
[ -s help.err ] && fail "--help wrote to standard error"
run_command version 0 "$TABRXED" --version
menu_version=$(sed -n '1s/^Tabrixel Level Editor Version //p' <(menu | tr -d '\r'))
[ "$(head -n 1 version.out)" = "tabrxed $menu_version" ] ||
  fail "--version's first line is '$(head -n 1 version.out)'"
[ "$(wc -l <version.out)" = 2 ] || fail "--version does not tell where the program comes from"
status=0
"$TABRXED" --help >/dev/full 2>/dev/null || status=$?
[ "$status" = 57 ] || fail "--help to a full device: exit status $status, not 57"

# Each usage error: status 2, a short message on standard error, nothing on standard output,
# no file written and standard input left unread (it holds keys a menu would take).
usage_errors=(
  "--bogus"
  "-x LEVELS.DAT"
  "a.dat b.dat"
  "--export usgard LEVELS.DAT"
  "--export ti85 --title t LEVELS.DAT"
  "--export usgard --title t"
  "--export usgard --title t --picture p.png LEVELS.DAT"
  "--picture p.png --scale 0 LEVELS.DAT"
  "--picture p.png --scale 17 LEVELS.DAT"
  "--picture p.png --level 4 LEVELS.DAT"
  "--picture p.png -o x LEVELS.DAT"
  "--title t LEVELS.DAT"
  "--help=x"
  "--export usgard --title"
)
for args in "${usage_errors[@]}"; do
  printf '5\nKEYS.DAT\n9\ny\n' >usage.in
  read -ra argv <<<"$args"
  run_command usage 2 "$TABRXED" "${argv[@]}"
  head -n 1 usage.err | grep -q '^tabrxed: ' || fail "'$args': the message is '$(head -n 1 usage.err)'"
  grep -qx "Try 'tabrxed --help' for more." usage.err || fail "'$args': no hint at --help"
  [ -s usage.out ] && fail "'$args': standard output is not empty"
done
# Titles a source cannot carry, and texts longer than a typed line.
refused_targets=(usgard ti86 rigel rigel usgard usgard usgard)
refused_titles=('a"b' '"' '(x)' $'a\nb' $'a\r' $'\x1a' "${long}x")
refused_problems=("double quote" "double quote" "closing parenthesis" "line end" "line end"
  "byte 26" "256 bytes")
for i in "${!refused_titles[@]}"; do
  run_command refused 2 "$TABRXED" --export "${refused_targets[i]}" --title "${refused_titles[i]}" \
    -o REFUSED.ASM WORKED.DAT
  head -n 1 refused.err | grep -q "^tabrxed: the title .*${refused_problems[i]}" ||
    fail "${refused_targets[i]} title $i: $(head -n 1 refused.err)"
done
run_command long_message 2 "$TABRXED" --export usgard --title t --message "${long}x" -o REFUSED.ASM WORKED.DAT
ls | grep -qE '^(KEYS\.DAT|REFUSED\.ASM|p\.png|x)$' && fail "a usage error wrote a file: $(ls)"
# What one target refuses, another carries.
run_command rigel_quote 0 "$TABRXED" --export rigel --title 'Tom "Bricks"' WORKED.DAT
grep -qa '^ @title(Tom "Bricks")'$'\r''$' rigel_quote.out || fail "the Rigel title with quotes"
run_command usgard_parens 0 "$TABRXED" --export usgard --title 'Bricks (2)' WORKED.DAT
grep -qa '^ .db "Bricks (2)"'$'\r''$' usgard_parens.out || fail "the Usgard title with parentheses"

# --- no screen: an export, a picture and the load before the menu never try a window, even
# with a display named and standard input and output not redirected (where the menu would try
# one); and the load happens before the menu shows ---
mkfifo LEVELS.FIFO
# A display that no server serves: the menu's try of a window fails, having loaded SDL.
display=5900
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
for mode in export picture menu menu_shown; do
  input=/dev/null output=/dev/null expected=0
  case $mode in
    export) command=("$TABRXED" --export usgard --title t -o FIFO.ASM LEVELS.FIFO) ;;
    picture) command=("$TABRXED" --picture FIFO.PNG LEVELS.FIFO) ;;
    # After the load the menu reads the keyboard, /dev/null: its end stops the program.
    menu) command=("$TABRXED" LEVELS.FIFO) expected=62 ;;
    menu_shown) command=("$TABRXED" LEVELS.FIFO) input=keys.in output=fifo_menu.out ;;
  esac
  printf '9\ny\n' >keys.in
  : >fifo_menu.out
  exec 3<>LEVELS.FIFO  # open for both ends: the program's open does not wait, its read does
  DISPLAY=:$display "${command[@]}" <"$input" >"$output" 2>"fifo_$mode.err" &
  pid=$!
  # Waiting for the level file: nothing shown, and no window's library mapped.
  wait_open "$pid" LEVELS.FIFO || fail "$mode: the level file was not opened"
  libraries=$(window_libraries "$pid")
  [ -z "$libraries" ] || fail "$mode: mapped the window's libraries: $libraries"
  grep -q 'libpng' "/proc/$pid/maps" && fail "$mode: mapped libpng before drawing a picture"
  [ -s fifo_menu.out ] && fail "$mode: wrote before the level file was read"
  cat LEVELS.DAT >&3
  exec 3>&-
  status=0
  wait "$pid" || status=$?
  [ "$status" = "$expected" ] || fail "$mode: exit status $status: $(cat "fifo_$mode.err")"
done
[ -s FIFO.ASM ] && [ -s FIFO.PNG ] || fail "no export or picture from the FIFO"
# libpng (and zlib with it) is loaded for a picture only, never linked to the program.
needed=$(readelf -d "$TABRXED" | grep '(NEEDED)')
grep -E '\[lib(png|z)' <<<"$needed" && fail "the program links libpng or zlib"
head -c 12 fifo_menu.out | grep -q '^Tabrixel' || fail "the menu did not follow the load"

finish
