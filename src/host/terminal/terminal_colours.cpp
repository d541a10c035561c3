/*
 * Turns PC colour numbers into RGB values, brightness ranks and terminal colour numbers. The
 * nearest xterm entries and the ranks are computed from the unpacked palette on first use, then
 * kept in function-local statics. TerminalColour chooses by depth between the packed RGB value,
 * the nearest xterm entry and the ANSI number. The public lookups mask their colour argument, so a
 * number out of range wraps instead of reading past a table.
 */
#include "host/terminal/terminal_colours.h"

#include <array>
#include <limits>
#include <string_view>

#include "common/pc_palette.h"

namespace tabrxed {
namespace {

constexpr Rgb Unpack(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

constexpr std::array<Rgb, 16> kPalette = [] {
  std::array<Rgb, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = Unpack(kPcPalette[i]);
  return colours;
}();

// The xterm palette beyond the first 16: a 6x6x6 cube, then 24 greys.
Rgb XtermEntry(int index) {
  if (index >= 232) {
    auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  static constexpr std::array<std::uint8_t, 6> kLevels{0, 95, 135, 175, 215, 255};
  // The cube offset is a three-digit number in base 6, red first: index 110 gives n = 94, digits
  // 2, 3, 4, so (135, 175, 215).
  int n = index - 16;
  return {kLevels[n / 36], kLevels[n / 6 % 6], kLevels[n % 6]};
}

int Distance(Rgb a, Rgb b) {
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

const std::array<int, 16>& NearestEntries() {
  static const std::array<int, 16> entries = [] {
    std::array<int, 16> result{};
    for (int colour = 0; colour < 16; ++colour) {
      int best = 16, best_distance = std::numeric_limits<int>::max();
      for (int index = 16; index < 256; ++index) {
        int d = Distance(kPalette[colour], XtermEntry(index));
        // Strictly less, so the lowest index wins a tie.
        if (d < best_distance) best = index, best_distance = d;
      }
      result[colour] = best;
    }
    return result;
  }();
  return entries;
}

const std::array<int, 16>& Ranks() {
  static const std::array<int, 16> ranks = [] {
    std::array<int, 16> result{};
    auto luma = [](Rgb c) { return 299 * c.r + 587 * c.g + 114 * c.b; };
    for (int a = 0; a < 16; ++a) {
      for (int b = 0; b < 16; ++b) {
        int la = luma(kPalette[a]), lb = luma(kPalette[b]);
        // Equal lumas rank by colour number, so the ranks are 0 to 15 without duplicates.
        if (lb < la || (lb == la && b < a)) ++result[a];
      }
    }
    return result;
  }();
  return ranks;
}

}  // namespace

Rgb PcColour(int colour) { return kPalette[colour & 15]; }

int Xterm256Colour(int colour) { return NearestEntries()[colour & 15]; }

int AnsiColour(int colour) {
  // Swaps the red and blue bits and keeps green: 3 (011) becomes 6 (110).
  static constexpr std::array<int, 8> kAnsi{0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[colour & 7];
}

int BrightnessRank(int colour) { return Ranks()[colour & 15]; }

ColourDepth DepthOfColourCount(int colours) {
  if (colours >= 0x1000000) return ColourDepth::kDirect;
  if (colours >= 256) return ColourDepth::k256;
  if (colours >= 16) return ColourDepth::k16;
  if (colours >= 8) return ColourDepth::k8;
  return ColourDepth::kNone;
}

int TerminalColour(ColourDepth depth, int colour) {
  colour &= 15;
  switch (depth) {
    case ColourDepth::kDirect:
      return static_cast<int>(kPcPalette[static_cast<std::size_t>(colour)]);
    case ColourDepth::k256:
      return Xterm256Colour(colour);
    case ColourDepth::k16:
      // Bit 3 selects the bright half: colour 9 gives 4 + 8 = 12.
      return AnsiColour(colour) + (colour & 8);
    case ColourDepth::k8:
    case ColourDepth::kNone:
      break;
  }
  return AnsiColour(colour);
}

std::string DirectColourTerminal(std::string_view term) {
  if (term.empty() || term.ends_with("-direct")) return {};
  // At most one suffix is cut; a name without one gets "-direct" appended whole.
  for (std::string_view suffix : {"-256color", "-88color", "-16color", "-color"}) {
    if (term.ends_with(suffix)) {
      term.remove_suffix(suffix.size());
      break;
    }
  }
  return std::string(term) + "-direct";
}

}  // namespace tabrxed
