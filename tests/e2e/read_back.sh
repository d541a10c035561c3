# Levels read back from what the exports wrote: each source form, as tabrxed writes it and
# reshaped as an assembler still takes it, gives back its levels through the menu (FILE, then
# choice 5), --export, --picture and --stats; the kind is found from the content, not the name;
# hostile files end with their error's line.
source "$TABRXED_TESTLIB"
cd "$WORK"
export LC_ALL=C

# A level set of every code from a fixed seed, with codes that only a file brings in; what a
# source keeps of it: the codes 0 to 3, every other code as an empty cell.
RANDOM=86
values=()
for i in $(seq 0 383); do values+=($((RANDOM % 4))); done
values[7]=9
values[200]=-3
printf ' %s \r\n' "${values[@]}" | sed 's/^ -/-/' >LEVELS.DAT
for i in "${!values[@]}"; do
  v=${values[i]}
  [ "$v" -ge 0 ] && [ "$v" -le 3 ] || v=0
  printf ' %s \r\n' "$v"
done >KEPT.DAT

# read_back NAME FILE: the level file that FILE gives back through the menu, in NAME.DAT.
read_back() {
  local status=0
  printf '5\n%s.DAT\n9\ny\n' "$1" | "$TABRXED" "$2" >"$1.menu.out" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "$1: the menu after FILE ended with $status: $(tail -c 300 "$1.menu.out")"
}

title='Tom'\''s "Best"'$'\xe9'
for target in usgard rigel ti86; do
  title_here=$title
  [ $target = rigel ] || title_here=${title//\"/} # a quote would end the quoted forms' titles
  for message in "" "Hit a key, then play"; do
    label="$target, message of ${#message} bytes"
    run_command "$target" 0 "$TABRXED" --export $target --title "$title_here" --message "$message" \
      -o "$target.asm" LEVELS.DAT
    # The same file as the assembler would still take it: LF line ends, other blanks and
    # letter case, the map in hexadecimal; and named as a level file.
    tr -d '\r' <"$target.asm" | sed -e 's/^ \([a-z]\)/\t\U\1/' -e 's/,/ , /g' >"$target.lf"
    awk '/^ \.db %[01]+$/ {
        v = 0
        for (i = 2; i <= length($2); i++) v = v * 2 + substr($2, i, 1)
        printf " .db $%02X\n", v
        next
      }
      { print }' "$target.lf" >"$target.hex.DAT"
    cmp -s "$target.lf" "$target.hex.DAT" && fail "$label: the map was not rewritten"
    for form in "$target.asm" "$target.hex.DAT"; do
      read_back back "$form"
      expect_equal "$label: $form read back through the menu" KEPT.DAT back.DAT
      run_command again 0 "$TABRXED" --export $target --title "$title_here" --message "$message" "$form"
      expect_equal "$label: $form exported again" "$target.asm" again.out
    done
    run_command pic_source 0 "$TABRXED" --picture - --level 2 "$target.hex.DAT"
    run_command pic_levels 0 "$TABRXED" --picture - --level 2 LEVELS.DAT
    expect_equal "$label: the picture of the source" pic_levels.out pic_source.out
    run_command stats 0 "$TABRXED" --stats "$target.asm"
    case $target in usgard) form="Usgard source" ;; rigel) form="Rigel source" ;; *) form="TI-86 source" ;; esac
    quoted_message="'$message'"
    [ -n "$message" ] || quoted_message="(none)"
    head -n 3 stats.out >stats.head
    [ "$(sed -n 1p stats.head)" = "form: $form" ] || fail "$label: --stats says $(sed -n 1p stats.head)"
    [ "$(sed -n 3p stats.head)" = "message: $quoted_message" ] ||
      fail "$label: --stats says $(sed -n 3p stats.head)"
    # The title as a shell takes it back.
    eval "given_title=$(sed -n '2s/^title: //p' stats.head)"
    [ "$given_title" = "$title_here" ] || fail "$label: --stats gives the title $(sed -n 2p stats.head)"
    tail -n +4 stats.out >stats.levels
    run_command stats_levels 0 "$TABRXED" --stats KEPT.DAT
    expect_equal "$label: the counts of the source" stats_levels.out stats.levels
  done
done

# Hostile sources and files of no kind: the line of the error, nothing read.
"$TABRXED" --export rigel --title Bricks -o GOOD.ASM LEVELS.DAT
awk '/^ \.db %/ && !dropped { dropped = 1; next } { print }' GOOD.ASM >SHORT.ASM
awk '/^ \.db %/ && !changed { changed = 1; print " .db 256\r"; next } { print }' GOOD.ASM >BIG.ASM
printf 'Tabrixel levels\r\n' >NOTES.TXT
cases=(
  "SHORT.ASM|62|Input past end of file (the map holds 95 bytes, where a source's map has 96)"
  "BIG.ASM|6|Overflow (the value '256' on line 14 is no byte, which holds 0 to 255)"
  "NOTES.TXT|62|Input past end of file (a level file of 384 numbers, a source that tabrxed exported or a TI-86 program file that it wrote was expected)"
)
for case in "${cases[@]}"; do
  IFS='|' read -r file status line <<<"$case"
  for command in "" "--stats" "--picture OUT.png" "--export usgard --title t -o OUT.ASM"; do
    read -ra argv <<<"$command"
    run_command hostile "$status" "$TABRXED" "${argv[@]}" "$file"
    printf 'tabrxed: %s: %s\n' "$file" "$line" >hostile.expected
    expect_equal "$file with '$command': standard error" hostile.expected hostile.err
    [ -s hostile.out ] && fail "$file with '$command': standard output is not empty"
    [ -e OUT.png ] || [ -e OUT.ASM ] && fail "$file with '$command': an output was written"
  done
done

# Choice 4 reads level files alone: a source there is a level file of words, which ends early.
printf '4\nGOOD.ASM\n' | "$TABRXED" >menu4.out 2>&1 && status=0 || status=$?
[ "$status" = 62 ] || fail "choice 4 with a source: exit status $status"

finish
