# The level file through the real binary: the bytes a save writes, the layouts a load accepts,
# and the failures that stop a script.
source "$TABRXED_TESTLIB"
cd "$WORK"

# code_lines VALUE...: the lines a save writes: sign place, digits, a blank, CR LF.
code_lines() {
  local v
  for v in "$@"; do
    if [ "$v" -lt 0 ]; then printf -- '-%d \r\n' "${v#-}"; else printf ' %d \r\n' "$v"; fi
  done
}

# 384 values in file order: codes 0 to 3 with others that only a file can bring in.
values=()
for i in $(seq 0 383); do values+=($(( (i * 7 + i / 16) % 4 ))); done
values[1]=7
values[100]=32767
values[200]=-32768
values[300]=12
values[383]=-5
code_lines "${values[@]}" >CANON.DAT

# Right after start: 384 times 20 30 20 0D 0A, and nothing else.
run start '5\nSTART.DAT\n9\ny\n' 0
level_file >zeros.expected
expect_equal "save right after start" zeros.expected START.DAT
[ "$(stat -c %s START.DAT)" -eq 1920 ] || fail "the first save is not 1,920 bytes"

# Load, save, load, save: every value, 7, -5 and the range ends included, written back as read,
# and an older, longer file under the saved name replaced whole.
head -c 4000 /dev/urandom >A.DAT
run round_trip '4\nCANON.DAT\n5\nA.DAT\n4\na.dat\n5\nB.DAT\n9\ny\n' 0
expect_equal "saved after a load" CANON.DAT A.DAT
expect_equal "saved after loading the saved file" A.DAT B.DAT
sed -n '2p;384p' A.DAT | od -An -tx1 | tr -s ' \n' ' ' | grep -q '^ 20 37 20 0d 0a 2d 35 20 0d 0a $' ||
  fail "7 and -5 are not written back in their lines"

# Layouts a load reads value for value; each is saved again in the canonical form.
{ printf '%s ' "${values[@]}"; printf '\r\n'; } >BLANKS.DAT
{ IFS=,; printf '%s' "${values[*]}"; printf '\r\n'; } >COMMAS.DAT
printf '%s\r\n' "${values[@]}" >DIGITS.DAT
printf '%s\r' "${values[@]}" >CR.DAT
printf '%s\n' "${values[@]}" >LF.DAT
separators=(', ' ' ' ',' $'\r\n')
for i in "${!values[@]}"; do printf '%s%s' "${values[i]}" "${separators[i % 4]}"; done >MIXED.DAT
for layout in BLANKS COMMAS DIGITS CR LF MIXED; do
  run "layout_$layout" "4\n$layout.DAT\n5\nO_$layout.DAT\n9\ny\n" 0
  expect_equal "the $layout layout" CANON.DAT "O_$layout.DAT"
done

# An empty line takes a cell and gives it 0; every later number moves one cell on and the last
# is never read. A word reads as 0 in its own cell.
{ code_lines "${values[@]:0:9}"; printf '\r\n'; code_lines "${values[@]:9}"; } >EMPTYLN.DAT
run empty_line '4\nEMPTYLN.DAT\n5\nO_EMPTY.DAT\n9\ny\n' 0
code_lines "${values[@]:0:9}" 0 "${values[@]:9:374}" >empty_line.expected
expect_equal "an empty line in the file" empty_line.expected O_EMPTY.DAT
{ code_lines "${values[@]:0:4}"; printf 'abc\r\n'; code_lines "${values[@]:5}"; } >WORD.DAT
run word '4\nWORD.DAT\n5\nO_WORD.DAT\n9\ny\n' 0
code_lines "${values[@]:0:4}" 0 "${values[@]:5}" >word.expected
expect_equal "a word in the file" word.expected O_WORD.DAT

# 385 numbers: the first 384 load, the rest is never read, not even a number out of range.
{ cat CANON.DAT; printf ' 40000 \r\n'; } >LONG.DAT
run long '4\nLONG.DAT\n5\nO_LONG.DAT\n9\ny\n' 0
expect_equal "385 numbers" CANON.DAT O_LONG.DAT

# 383 numbers: the script stops with the report and the error's number; the save after it
# never runs.
head -n 383 CANON.DAT >SHORT.DAT
run short '4\nSHORT.DAT\n5\nAFTER.DAT\n9\ny\n' 62
expect_report short "Input past end of file" 1020
[ -e AFTER.DAT ] && fail "the script ran on after a short level file"

# A name that does not exist: "File not found", and nothing is written.
before=$(ls | sort)
run missing '4\nNOSUCH.DAT\n5\nAFTER.DAT\n' 53
expect_report missing "File not found" 1020
[ "$(ls | grep -v '^missing\.' | sort)" = "$(echo "$before" | grep -v '^missing\.')" ] ||
  fail "a failed load left files behind: $(ls)"

finish
