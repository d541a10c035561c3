# The menu in the window, glyph for glyph in light grey on black, and typed keys at its prompt:
# characters (also outside ASCII), the editing keys and Ctrl combinations.
source "$TABRXED_TESTLIB"
source "$(dirname "$0")/window_lib.bash"

listen_for_bells
x_start
app_start
wait_menu || { finish; exit 1; }
[ "$(xdotool getwindowname "$WID")" = "Tabrixel Level Editor Version 0.2" ] ||
  fail "window title: $(xdotool getwindowname "$WID")"
# The icon: 64x64 opaque pixels of black, blue bricks and the brown cursor mark.
icon=$(xprop -id "$WID" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n' |
  awk 'NR <= 2 { size = size $0 " "; next }
       { n[$0]++ } END { printf "%s%d black %d blue %d brown %d pixels\n", size, n["4278190080"],
                         n["4278190250"], n["4289352960"], NR - 2 }')
[ "$icon" = "64 64 1764 black 2272 blue 60 brown 4096 pixels" ] || fail "the window's icon: $icon"

# prompt_shows REGEX: row 12, the prompt and the typed line; the cursor may show as an underline
# at the end, or hide the character it stands on, so the check waits for a dark blink.
prompt_shows() { wait_row text 12 "^\\? $1(_)?\$"; }

type_text 'ab c'
prompt_shows 'ab c'
keys Left Insert x  # back onto the c, insert mode, an x before it
prompt_shows 'ab xc'
keys Home Delete  # the a goes
prompt_shows 'b xc'
keys ctrl+e  # Ctrl+E: deletes to the end of the line
prompt_shows ''
type_text 'one two'
keys ctrl+Left  # to the start of "two"; overwrite mode again
type_text 'X'
keys End
type_text '!'
prompt_shows 'one Xwo!'
keys Escape
type_text 'a'
keys Tab
type_text 'b'
keys BackSpace BackSpace
type_text 'c'
prompt_shows 'a {6}c'
keys Escape
# Characters outside ASCII arrive as their code page 437 bytes (e acute 82, pound sign 9C). They
# are typed on the French layout, which holds both (e acute on the 2, the pound sign with Shift
# on the key right of P): a character that the map lacks, xdotool would bind to a spare key for
# a moment, and the program could read that key after the binding has gone.
keyboard_layout fr eacute sterling
type_text 'é£'
prompt_shows '\{82\}\{9C\}'
keyboard_layout us
keys Escape
# The pictures of control codes are refused (the bell): as the bytes they show they would be
# Ctrl+C, which ends the program, Backspace, Enter and Ctrl+Z. They are typed with keys of the
# server's map, so that none is lost, and each must ring the bell: a character the program never
# saw would leave the line as it is too.
keyboard_with_keysyms U2665 U25D8 U266A U2192
type_text 'q'
for picture in ♥ ◘ ♪ →; do
  sound_at=$(sound_bytes)
  type_text "$picture"
  wait_bell "$sound_at" "$picture" || break
done
type_text 'w'
prompt_shows 'qw'
keyboard_layout us
keys Escape
# F-keys and the up arrow change nothing on the line.
type_text 'q'
keys F1 Up F12
prompt_shows 'q'

# Enter: the line is refused as a number; the prompt comes again below.
keys Return
wait_row text 14 '^Redo from start$'
wait_row text 15 '^\?( _)?$'
type_text '9'
keys Return
wait_row text 16 '^Do you really want to leave this excellent program\?$'
type_text 'y'
keys Return
app_wait_exit
[ "$APP_STATUS" = 0 ] || fail "exit status $APP_STATUS after leaving"
finish
