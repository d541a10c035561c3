# The calculator sources assemble with the GNU Z80 assembler. Only the lines of each shell
# before "map:" are adapted (the includes point at stand-in equate files, the Rigel title macro
# becomes a .db, the & prefix of the Usgard and TI-86 tool chains goes); every line from "map:"
# on is assembled as written, CR LF included. The 96 bytes at map must be the packed level set
# and the bytes at smsg the message and its 0.
source "$TABRXED_TESTLIB"
cd "$WORK"
STUBS="$TABRXED_FIXTURES/z80"
AS=z80-unknown-coff-as
LD=z80-unknown-coff-ld
command -v "$AS" >/dev/null || { echo "SKIP: $AS is not installed"; exit 0; }

# A level set of every code, in file order, from a fixed seed.
RANDOM=2024
values=()
for i in $(seq 0 383); do values+=($((RANDOM % 4))); done
printf ' %s \r\n' "${values[@]}" >LEVELS.DAT

# The packed map as hex bytes: four cells of one row a byte, the leftmost in the high bits.
expected_map=""
for k in $(seq 0 95); do
  base=$(( (k / 32) * 128 + ((k % 32) / 4) * 16 + (k % 4) * 4 ))
  byte=$(( values[base] << 6 | values[base + 1] << 4 | values[base + 2] << 2 | values[base + 3] ))
  expected_map+=$(printf '%02x' "$byte")
done
message='Hi, z!'
expected_msg=$(printf '%s' "$message" | od -An -tx1 | tr -d ' \n')00

# bytes_at FILE ADDRESS COUNT: COUNT bytes of the flat binary from ADDRESS, as hex.
bytes_at() { od -An -tx1 -j "$2" -N "$3" "$1" | tr -d ' \n'; }
# symbol OBJECT NAME: the address of a label.
symbol() {
  local address
  address=$(z80-unknown-coff-nm "$1" | awk -v name="$2" '$3 == name { print $1 }')
  [ -n "$address" ] && echo $((16#$address))
}

# assemble NAME SOURCE: adapts, assembles, links and flattens SOURCE into NAME.bin.
assemble() {
  local name=$1 source=$2 map_line
  map_line=$(grep -n -m1 -a $'^map:\r$' "$source" | cut -d: -f1)
  [ -n "$map_line" ] || { fail "$name: no map label"; return 1; }
  {
    head -n $((map_line - 1)) "$source" | sed -e "s|^ \.include \(.*\)\r\$| .include \"$STUBS/\1\"\r|" \
      -e 's|^ @title(\(.*\))\r$| .db "\1",0\r|' -e 's|&||g'
    tail -n +"$map_line" "$source"
  } >"$name.s"
  # The adapted file differs from the export only before "map:".
  cmp -s <(tail -n +"$map_line" "$source") <(tail -n +"$map_line" "$name.s") ||
    fail "$name: the lines from map: on were changed"
  "$AS" -o "$name.o" "$name.s" 2>"$name.as.err" || { fail "$name: assembler: $(cat "$name.as.err")"; return 1; }
  [ -s "$name.as.err" ] && fail "$name: assembler warnings: $(cat "$name.as.err")"
  "$LD" -o "$name.out" "$name.o" 2>"$name.ld.err" || { fail "$name: linker: $(cat "$name.ld.err")"; return 1; }
  z80-unknown-coff-objcopy -O binary "$name.out" "$name.bin"
}

for case in 6:usgard 7:rigel 8:ti86; do
  choice=${case%%:*}
  name=${case#*:}
  for with in message none; do
    typed=""
    [ "$with" = message ] && typed="\"$message\""
    printf '4\nLEVELS.DAT\n%s\nOUT.ASM\nBricks\n%s\n9\ny\n' "$choice" "$typed" | "$TABRXED" >"$name.log" 2>&1 ||
      { fail "$name/$with: the export failed: $(tail -n 1 "$name.log")"; continue; }
    assemble "$name-$with" OUT.ASM || continue
    bin="$name-$with.bin"
    map=$(symbol "$name-$with.out" map)
    [ -n "$map" ] || { fail "$name/$with: no map symbol"; continue; }
    [ "$(bytes_at "$bin" "$map" 96)" = "$expected_map" ] || fail "$name/$with: the map bytes differ"
    size=$((map + 96))
    [ "$with" = message ] && size=$((size + ${#message} + 1))
    [ "$(stat -c %s "$bin")" -eq "$size" ] || fail "$name/$with: the program does not end after its data"
    if [ "$with" = message ]; then
      smsg=$(symbol "$name-$with.out" smsg)
      [ "$smsg" = $((map + 96)) ] || fail "$name/$with: the message does not follow the map"
      [ "$(bytes_at "$bin" "$smsg" $((${#message} + 1)))" = "$expected_msg" ] ||
        fail "$name/$with: the message bytes differ"
    fi
    case $name in
      usgard) # the game's name and its 0 stand right before the map
        [ "$(bytes_at "$bin" $((map - 9)) 9)" = "$(printf 'Tabrixel' | od -An -tx1 | tr -d ' \n')00" ] ||
          fail "usgard/$with: the name before the map differs" ;;
      *) # the loader returns before the map data
        [ "$(bytes_at "$bin" $((map - 1)) 1)" = c9 ] || fail "$name/$with: no ret before the map" ;;
    esac
  done
done

finish
