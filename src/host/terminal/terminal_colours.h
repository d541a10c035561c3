// The 16 PC colours in a terminal: their RGB values, the nearest fixed entries of the xterm
// 256-colour palette (never the themable first 16), and the SGR escapes that select them.
#pragma once

#include <cstdint>
#include <string>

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

enum class ColourDepth { k256, kTrueColour };

// True colour when the terminal says so (COLORTERM=truecolor or 24bit, or the terminfo flag
// RGB or Tc), else the 256-colour palette, which nearly every terminal understands.
ColourDepth ChooseColourDepth(const char* colorterm, bool terminfo_says_rgb);

// One SGR escape that sets the foreground and the background to PC colours.
std::string ColourEscape(ColourDepth depth, int foreground, int background);

}  // namespace tabrxed
