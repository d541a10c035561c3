# The menu through a script: choices, refusals and the exit question, byte for byte on standard
# output, with every kind of line end.
source "$TABRXED_TESTLIB"
cd "$WORK"

leave_question() { crlf "Do you really want to leave this excellent program?"; printf '? '; }


# An empty line, then 0, then 9 and y: three menus, the question, status 0; the same bytes for
# CR, LF and CR LF line ends.
{ menu; printf '\r\n'; menu; printf '0\r\n'; menu; printf '9\r\n'; leave_question; printf 'y\r\n'; } \
  >"$WORK/three_menus.expected"
for ending in '\r' '\n' '\r\n'; do
  run "three_menus_$ending" "${ending}0${ending}9${ending}y${ending}" 0
  expect_equal "three menus with line end $ending" "$WORK/three_menus.expected" \
    "$WORK/three_menus_$ending.out"
done

# Refused answers at the menu: the refusal rows, no menu redrawn, then 9 and y.
refusal() {  # TYPED [ERROR]
  printf '%s\r\n\r\n' "$1"
  [ -n "${2:-}" ] && printf '%s\r\n' "$2"
  printf 'Redo from start\r\n? '
}
for case in "abc|" "1,2|" "40000|Overflow" "1.5%|Type mismatch" "7x|" "32768|Overflow"; do
  typed=${case%%|*}
  error=${case#*|}
  { menu; refusal "$typed" "$error"; printf '9\r\n'; leave_question; printf 'y\r\n'; } \
    >"$WORK/refused.expected"
  run refused "${typed//%/%%}\n9\ny\n" 0
  expect_equal "refusal of '$typed'" "$WORK/refused.expected" "$WORK/refused.out"
done

# Choices that do nothing redraw the menu, and nothing else.
{ menu; for c in 10 99 -1 32767 ' 12 ' '1 0'; do printf '%s\r\n' "$c"; menu; done
  printf '9\r\n'; leave_question; printf 'y\r\n'; } >"$WORK/nothing.expected"
run nothing '10\n99\n-1\n32767\n 12 \n1 0\n9\ny\n' 0
expect_equal "choices that do nothing" "$WORK/nothing.expected" "$WORK/nothing.out"

# Answers to the exit question: a first character Y or y ends; anything else brings the menu.
for answer in y Y " y" "Yes please" YES yes; do
  { menu; printf '9\r\n'; leave_question; printf '%s\r\n' "$answer"; } >"$WORK/leave.expected"
  run leave "9\n$answer\n" 0
  expect_equal "leaving with '$answer'" "$WORK/leave.expected" "$WORK/leave.out"
done
for answer in n N no ok ""; do
  { menu; printf '9\r\n'; leave_question; printf '%s\r\n' "$answer"; menu
    printf '9\r\n'; leave_question; printf 'y\r\n'; } >"$WORK/stay.expected"
  run stay "9\n$answer\n9\ny\n" 0
  expect_equal "staying with '$answer'" "$WORK/stay.expected" "$WORK/stay.out"
done
# "yes, please" is two items for one answer: refused without repeating the question.
{ menu; printf '9\r\n'; leave_question; refusal "yes, please"; printf 'y\r\n'; } \
  >"$WORK/comma.expected"
run comma '9\nyes, please\ny\n' 0
expect_equal "leaving with 'yes, please'" "$WORK/comma.expected" "$WORK/comma.out"

# The end of the input at a prompt: the report line, no key prompt, status 62.
run eof '9\n' 62
{ menu; printf '9\r\n'; leave_question; printf '\r\n'; } >"$WORK/eof.expected"
head -c "$(stat -c %s "$WORK/eof.expected")" "$WORK/eof.out" >"$WORK/eof.head"
expect_equal "end of input: everything before the report" "$WORK/eof.expected" "$WORK/eof.head"
tail -c +"$(($(stat -c %s "$WORK/eof.expected") + 1))" "$WORK/eof.out" >"$WORK/eof.tail"
grep -qaxE $'Input past end of file in module TABRXED  at address 1010:[0-9A-F]{4}\r' \
  "$WORK/eof.tail" || fail "end of input: report line missing: $(od -c "$WORK/eof.tail" | head)"
[ "$(wc -l <"$WORK/eof.tail")" -eq 1 ] || fail "end of input: more than the report line"
grep -q 'Hit any key' "$WORK/eof.out" && fail "end of input: a key prompt with redirected input"
# The same at the menu prompt itself, before anything was typed.
run eof_menu '' 62
grep -qaE '^Input past end of file in module TABRXED  at address 1010:' "$WORK/eof_menu.out" ||
  fail "end of input at the menu: no report"

finish
