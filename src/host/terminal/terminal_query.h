// Asks the terminal what it can do, in one round trip at start: its cursor style (so that the
// cursor can take the overwrite and insert shapes while a line is edited and be given back
// exactly as it was), whether it shows kitty graphics, the size of its cells in pixels, the
// largest sixel graphic it shows (XTSMGRAPHICS), and its device attributes, which say whether
// it shows sixels. Every terminal answers the device
// attributes, and they are asked last: their answer says that the terminal has answered all it
// will, so a terminal that knows none of the other questions costs one round trip, not a
// time-out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tabrxed {

// The questions, in the order they are sent; the kitty graphics question only when asked for,
// since some terminals show what they do not understand of it.
std::string TerminalQuestions(bool ask_kitty);

struct TerminalAnswers {
  std::optional<int> cursor_style;  // the DECSCUSR number the terminal reported
  bool sixel = false;               // the device attributes include 4, sixel graphics
  bool kitty = false;               // the kitty graphics question was answered OK
  int cell_width = 0;               // pixels of a cell, 0 when not told
  int cell_height = 0;
  int graphic_width = 0;  // the largest sixel graphic in pixels, 0 when not told
  int graphic_height = 0;
  bool complete = false;  // the device attributes have come: nothing more will
  std::string typed;      // bytes that belong to no answer: keys typed meanwhile
};

// The sequence that sets a cursor style (DECSCUSR): 1 a blinking block, 3 a blinking underline.
std::string CursorStyleSequence(int style);

// Sorts the bytes that came back so far. An answer cut short counts as not yet come.
TerminalAnswers ReadTerminalAnswers(std::string_view bytes);

// Sends the questions to output_fd and reads the answers from input_fd (a terminal in a mode
// without echo that delivers bytes as they come), waiting at most timeout_ms in all. Keys
// typed meanwhile are in typed.
TerminalAnswers QueryTerminal(int input_fd, int output_fd, int timeout_ms, bool ask_kitty);

}  // namespace tabrxed
