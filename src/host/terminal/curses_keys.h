// The keys that ncurses decodes itself: its keypad codes (KEY_UP, KEY_F(5), KEY_BACKSPACE ...)
// as PC key strings. What ncurses leaves undecoded is read by the terminal's own key decoding.
#pragma once

#include "host/tty/terminal_keys.h"

namespace tabrxed {

// An ncurses keypad code.
DecodedKey DecodeCursesKey(int code);

}  // namespace tabrxed
