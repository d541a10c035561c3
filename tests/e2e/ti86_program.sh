# The TI-86 program file: read by libtifiles as the link programs read it (one variable, its
# name, the type of a program, a checksum that holds), its program the very bytes that the TI-86
# source of the same levels, title and message assembles to (GNU as for Z80, the five system
# names given their values), and that program run in a Z80 emulator does what the source says:
# the message through _puts, $4FD0 at $8012, the map at $8014, and back to the shell before the
# map. Read back, the file gives its levels again; hostile files end with their error's line.
source "$TABRXED_TESTLIB"
cd "$WORK"
export LC_ALL=C
AS=z80-unknown-coff-as
command -v "$AS" >/dev/null || { echo "SKIP: $AS is not installed"; exit 77; }
: "${TI86_VARIABLE:?the ti86_variable tool}" "${TI86_RUN:?the ti86_run tool}"
# The program's own temporary files go here, and must all be gone at the end.
export TMPDIR="$WORK/tmp"
mkdir "$TMPDIR"
SYSTEM=(--defsym _asm_exec_ram=0xD748 --defsym _clrLCD=0x4A7E --defsym _curRow=0xC00F
  --defsym _puts=0x4A37 --defsym _getkey=0x55AA)

hex() { od -An -tx1 -v | tr -d ' \n'; }
# level_sets NAME SEED: NAME.DAT, a level set of every code from the seed with a code no brick
# has, and NAME.KEPT, what an export keeps of it; NAME.map, its packed map in hex.
level_set() {
  local name=$1 i v k base byte map=""
  local -a values=()
  RANDOM=$2
  for i in $(seq 0 383); do values+=($((RANDOM % 4))); done
  values[$((RANDOM % 384))]=7
  printf ' %s \r\n' "${values[@]}" >"$name.DAT"
  for i in "${!values[@]}"; do [ "${values[i]}" -le 3 ] || values[i]=0; done
  printf ' %s \r\n' "${values[@]}" >"$name.KEPT"
  for k in $(seq 0 95); do
    base=$(((k / 32) * 128 + ((k % 32) / 4) * 16 + (k % 4) * 4))
    byte=$((values[base] << 6 | values[base + 1] << 4 | values[base + 2] << 2 | values[base + 3]))
    map+=$(printf '%02x' "$byte")
  done
  echo "$map" >"$name.map"
}
level_set MIXED 2086
level_set OTHER 77
level_file >EMPTY.DAT
cp EMPTY.DAT EMPTY.KEPT
printf '00%.0s' $(seq 96) >EMPTY.map
printf ' 3 \r\n%.0s' $(seq 384) >SOLID.DAT
cp SOLID.DAT SOLID.KEPT
printf 'ff%.0s' $(seq 96) >SOLID.map

long_title=""
while [ ${#long_title} -lt 255 ]; do long_title+="Tabrixel "$'\xe9'"-"; done
long_title=${long_title:0:255}
every_byte=$(for b in $(seq 1 255); do printf "\\$(printf %03o "$b")"; done)
every_byte=${every_byte:0:255}
[ ${#every_byte} -eq 255 ] || fail "the message of every byte has ${#every_byte} bytes"

# Each case: the level set, the output's name, the variable's name; its title and message.
cases=("MIXED|LEVELS.86p|LEVELS" "EMPTY|empty.86P|empty" "SOLID|tabrixel-levels 2.86p|tabrixel"
  "OTHER|set.86p|set")
titles=(Bricks "" "$long_title" "x;y 'z'")
messages=("Hit a key, then play" "" "$every_byte" "!")
for i in "${!cases[@]}"; do
  IFS='|' read -r set out name <<<"${cases[i]}"
  title=${titles[i]}
  message=${messages[i]}
  label="$out (title of ${#title} bytes, message of ${#message} bytes)"
  run_command export 0 "$TABRXED" --export ti86 --title "$title" --message "$message" -o "$out" "$set.DAT"
  [ -s export.out ] || [ -s export.err ] && fail "$label: the export said something"

  # What the link programs see.
  run_command variable 0 "$TI86_VARIABLE" "$out" program.bin
  printf '%s\n' "variables 1" "checksum ok" "name $name" "type 0x12" "length ok" "assembly yes" \
    >variable.expected
  expect_equal "$label: the file as libtifiles reads it" variable.expected variable.out

  # The source of the same levels and texts, assembled: the same bytes from _asm_exec_ram on.
  run_command source 0 "$TABRXED" --export ti86 --title "$title" --message "$message" -o SOURCE.ASM \
    "$set.DAT"
  sed -e 's|^ \.include .*\r$| .include "/dev/null"\r|' -e 's|&||g' SOURCE.ASM >source.s
  "$AS" "${SYSTEM[@]}" -o source.o source.s 2>as.err || fail "$label: the source does not assemble: $(cat as.err)"
  [ -s as.err ] && fail "$label: assembler warnings: $(cat as.err)"
  z80-unknown-coff-ld -o source.out source.o && z80-unknown-coff-objcopy -O binary source.out source.bin
  tail -c +$((0xD748 + 1)) source.bin >assembled.bin
  expect_equal "$label: the program against the assembled source" assembled.bin program.bin
  map=$(z80-unknown-coff-nm source.out | awk '$3 == "map" { print $1 }')

  # The program run as the calculator runs it.
  status=0
  "$TI86_RUN" program.bin >run.out 2>run.err || status=$?
  [ "$status" = 0 ] || fail "$label: the program did not run to its end: $(cat run.out run.err)"
  calls=""
  [ -n "$message" ] && calls=" _clrLCD _puts _getkey"
  {
    echo "calls$calls"
    echo "put $(printf '%s' "$message" | hex)"
    echo "word8012 4fd0"
    echo "map8014 $(cat "$set.map")"
  } >run.expected
  head -n 4 run.out >run.head
  expect_equal "$label: what the program did" run.expected run.head
  highest=$(sed -n 's/^highest //p' run.out)
  [ -n "$map" ] && [ "$highest" -lt $((16#$map)) ] ||
    fail "$label: the program ran up to $highest, the map starts at $((16#${map:-0}))"

  # Read back: the menu after FILE saves the levels that the file holds.
  status=0
  printf '5\nBACK.DAT\n9\ny\n' | "$TABRXED" "$out" >back.out 2>&1 || status=$?
  [ "$status" = 0 ] || fail "$label: the menu after the file ended with $status: $(tail -c 200 back.out)"
  expect_equal "$label: the levels read back" "$set.KEPT" BACK.DAT
  # A level set of solid bricks alone, or none, is warned of.
  warns=0
  [ "$set" = EMPTY ] || [ "$set" = SOLID ] && warns=1
  run_command stats "$warns" "$TABRXED" --stats "$out"
  [ "$(head -n 1 stats.out)" = "form: TI-86 program file, variable $name" ] ||
    fail "$label: --stats says $(head -n 1 stats.out)"
  eval "given_message=$(sed -n '3s/^message: //p' stats.out)"
  [ -n "$message" ] || given_message=$(sed -n '3s/^message: (none)$//p' stats.out)
  [ "$given_message" = "$message" ] || fail "$label: --stats gives the message $(sed -n 3p stats.out | head -c 80)"
done

# A chosen name, on standard output; the same program as the file named after it.
run_command named 0 "$TABRXED" --export ti86 --title Bricks --format 86p --name LEVELS MIXED.DAT
run_command again 0 "$TABRXED" --export ti86 --title Bricks -o LEVELS.86p MIXED.DAT
expect_equal "--name on standard output" LEVELS.86p named.out
# The TI-85 shells' sources stay sources: no file, status 2.
run_command usgard 2 "$TABRXED" --export usgard --title Bricks -o USGARD.86p MIXED.DAT
[ -e USGARD.86p ] && fail "a program file for Usgard was written"

# Hostile program files: cut short, a byte changed under its checksum, another type of
# variable (its checksum made to hold); each its line, nothing else.
head -c 100 LEVELS.86p >CUT.86p
size=$(stat -c %s LEVELS.86p)
{ head -c 80 LEVELS.86p; printf '\x01'; tail -c +82 LEVELS.86p; } >DAMAGED.86p
cmp -s LEVELS.86p DAMAGED.86p && fail "the damaged file is the good one"
# The type byte at 0x3B: the string type ($0C), and the checksum (the last word) made anew.
{ head -c 59 LEVELS.86p; printf '\x0c'; tail -c +61 LEVELS.86p | head -c $((size - 62)); } >STRING.body
sum=0
for byte in $(tail -c +56 STRING.body | od -An -tu1 -v); do sum=$((sum + byte)); done
{ cat STRING.body; printf "\\$(printf %03o $((sum & 255)))\\$(printf %03o $((sum >> 8 & 255)))"; } >STRING.86p
run_command string_check 0 "$TI86_VARIABLE" STRING.86p string.bin
grep -qx "checksum ok" string_check.out || fail "the string variable's file has a bad checksum: $(cat string_check.out)"
expected="a TI-86 program file that tabrxed wrote was expected"
hostile=(
  "CUT.86p|$expected: the file is cut short or damaged"
  "DAMAGED.86p|$expected: its checksum does not match its data"
  "STRING.86p|$expected: its variable LEVELS is no program"
)
for case in "${hostile[@]}"; do
  IFS='|' read -r file detail <<<"$case"
  for command in "" "--stats" "--export rigel --title t -o OUT.ASM"; do
    read -ra argv <<<"$command"
    run_command hostile 62 "$TABRXED" "${argv[@]}" "$file"
    printf 'tabrxed: %s: Input past end of file (%s)\n' "$file" "$detail" >hostile.expected
    expect_equal "$file with '$command': standard error" hostile.expected hostile.err
    [ -s hostile.out ] || [ -e OUT.ASM ] && fail "$file with '$command': something was written"
  done
done

leftovers=$(ls -A "$TMPDIR")
[ -z "$leftovers" ] || fail "temporary files were left: $leftovers"
finish
