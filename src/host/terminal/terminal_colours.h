// The 16 PC colours in a terminal: their RGB values, the nearest fixed entries of the xterm
// 256-colour palette (never the themable first 16), and the colour numbers that ncurses is
// given for them at each colour depth a terminal description may have.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tabrxed {

struct Rgb {
  std::uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// Colour 0 to 15 of the standard PC palette.
Rgb PcColour(int colour);

// The entry 16 to 255 of the xterm 256-colour palette closest to the PC colour.
int Xterm256Colour(int colour);

// The basic ANSI colour (0 to 7) with the same hue as PC colour 0 to 7 (the PC counts blue
// first, ANSI red).
int AnsiColour(int colour);

// Brightness order of the PC colours: a higher rank is brighter; black is 0.
int BrightnessRank(int colour);

// The colours a terminal description offers, from its colour count: 24-bit colours (a
// direct-colour description such as xterm-direct), the 256 entries, the 16 or the 8 ANSI colours,
// or none.
enum class ColourDepth { kNone, k8, k16, k256, kDirect };
ColourDepth DepthOfColourCount(int colours);

// The colour number for ncurses that shows PC colour 0 to 15 at that depth: 0xRRGGBB for
// direct colour, else a palette entry (at 8 colours the bright half shares the dark one's).
int TerminalColour(ColourDepth depth, int colour);

// The direct-colour description of the same terminal as term ("xterm-256color" gives
// "xterm-direct"), for a terminal whose COLORTERM says it takes 24-bit colours; empty when the
// name says no such thing.
std::string DirectColourTerminal(std::string_view term);

}  // namespace tabrxed
