# The three calculator sources through the real binary: the worked examples byte for byte, the
# order of the dialogue and of the file's lines, and a bad name that stops the script.
source "$TABRXED_TESTLIB"
cd "$WORK"
GOLDEN="$TABRXED_FIXTURES/exports"

# The worked level set: codes 1, 1, 2, 3 across level 1, row 1, columns 1 to 4.
level_file 1,1,1,1 1,2,1,1 1,3,1,2 1,4,1,3 >WORKED.DAT

# choice|golden, with the message Hi and without one; CR LF, CR and LF typed line ends alike.
for case in 6:USGARD 7:RIGEL 8:TI86; do
  choice=${case%%:*}
  name=${case#*:}
  run "${name}_hi" "4\r\nWORKED.DAT\r\n$choice\r\nOUT.ASM\r\nBricks\r\nHi\r\n9\r\ny\r\n" 0
  expect_equal "$name with a message" "$GOLDEN/${name}_HI.ASM" OUT.ASM
  run "$name" "4\rWORKED.DAT\r$choice\rout.asm\rBricks\r\r9\ry\r" 0
  expect_equal "$name without a message" "$GOLDEN/$name.ASM" OUT.ASM
done

# The dialogue on standard output, with the source sent to the screen device: the header lines
# are written before the start-up message is asked, the rest after it, and nothing confirms.
menu_tail='9 - Exit this brilliant editor'
run dialogue "4\nWORKED.DAT\n8\nSCRN:\nBricks\nHi\n9\ny\n" 0
{
  printf '%s\r\n' "$menu_tail"
  printf '? 8\r\n'
  printf 'WARNING : TI-86 level support has not been thoroughly tested!\r\n'
  printf 'File name : SCRN:\r\n'
  printf 'Title (as it will appear in the AShell menu) : Bricks\r\n'
  head -n 11 "$GOLDEN/TI86_HI.ASM"
  printf 'Startup message (ENTER for none) : Hi\r\n'
  tail -n +12 "$GOLDEN/TI86_HI.ASM"
  printf 'Tabrixel Level Editor Version 0.2\r\n'
} >dialogue.expected
# The part of the output from the menu line before choice 8 to the next menu's first line.
awk 'found || /^\? 8\r$/ { found = 1 } found { print } /^Tabrixel Level/ && found { exit }' \
  dialogue.out >dialogue.cut
{ printf '%s\r\n' "$menu_tail"; cat dialogue.cut; } >dialogue.actual
expect_equal "the dialogue and the lines around it" dialogue.expected dialogue.actual

# A name that breaks the rules stops the script after the title, before the message is asked,
# and no file appears.
run bad_name '7\nMYLEVELS1.ASM\nBricks\nHi\n9\ny\n' 64
tail -n 1 bad_name.out | grep -qaxE "Bad file name in module TABRXED  at address 1040:[0-9A-F]{4}"$'\r' ||
  fail "bad_name: no report of the bad name from the export"
grep -qa 'Title (as it will appear in the Rigel menu) : Bricks' bad_name.out ||
  fail "bad_name: the title was not asked first"
grep -qa 'Startup message' bad_name.out && fail "bad_name: the message was asked"
ls | grep -qiE '^MYLEVELS' && fail "bad_name: a file appeared"

finish
