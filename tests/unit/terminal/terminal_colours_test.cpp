/*
 * Checks how the 16 PC colours are fitted to what a terminal can show: palette entries, colour
 * numbers at each depth, the names of direct-colour terminal descriptions and the order of
 * brightness. The tests call plain functions with fixed values and share no state.
 */
#include "host/terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include <set>

namespace tabrxed {
namespace {

TEST(TerminalColoursTest, ThePaletteUsesFixedXtermEntriesThatLookAlike) {
  std::set<int> entries;
  for (int colour = 0; colour < 16; ++colour) {
    int entry = Xterm256Colour(colour);
    EXPECT_GE(entry, 16) << "colour " << colour << " would follow the terminal's theme";
    entries.insert(entry);
  }
  // A set drops duplicates, so 16 entries mean that no two PC colours look the same.
  EXPECT_EQ(entries.size(), 16U);
  EXPECT_EQ(Xterm256Colour(0), 16);    // 000000
  EXPECT_EQ(Xterm256Colour(1), 19);    // 0000AF
  EXPECT_EQ(Xterm256Colour(3), 37);    // 00AFAF
  // In the colour cube an entry is 16 + 36 * red + 6 * green + blue, with steps from 0 to 5: brown
  // is 16 + 36 * 3 + 6 * 1 + 0 = 130.
  EXPECT_EQ(Xterm256Colour(6), 130);   // AF5F00
  EXPECT_EQ(Xterm256Colour(15), 231);  // FFFFFF
}

TEST(TerminalColoursTest, DepthsAndTheColourNumbersForNcurses) {
  EXPECT_EQ(DepthOfColourCount(0), ColourDepth::kNone);
  EXPECT_EQ(DepthOfColourCount(8), ColourDepth::k8);
  EXPECT_EQ(DepthOfColourCount(16), ColourDepth::k16);
  // A count between two depths goes down to the lower one.
  EXPECT_EQ(DepthOfColourCount(88), ColourDepth::k16);
  EXPECT_EQ(DepthOfColourCount(256), ColourDepth::k256);
  EXPECT_EQ(DepthOfColourCount(0x1000000), ColourDepth::kDirect);
  // Light grey, bright white and brown at each depth.
  EXPECT_EQ(TerminalColour(ColourDepth::k8, 7), 7);
  // Eight colours have no bright half, so bright white becomes the same 7 as light grey.
  EXPECT_EQ(TerminalColour(ColourDepth::k8, 15), 7);
  EXPECT_EQ(TerminalColour(ColourDepth::k16, 15), 15);
  EXPECT_EQ(TerminalColour(ColourDepth::k16, 6), 3);
  EXPECT_EQ(TerminalColour(ColourDepth::k256, 7), 248);
  EXPECT_EQ(TerminalColour(ColourDepth::kDirect, 6), 0xAA5500);
  EXPECT_EQ(TerminalColour(ColourDepth::kDirect, 15), 0xFFFFFF);
}

TEST(TerminalColoursTest, TheDirectColourTwinOfATerminalDescription) {
  EXPECT_EQ(DirectColourTerminal("xterm-256color"), "xterm-direct");
  EXPECT_EQ(DirectColourTerminal("xterm"), "xterm-direct");
  EXPECT_EQ(DirectColourTerminal("tmux-256color"), "tmux-direct");
  EXPECT_EQ(DirectColourTerminal("rxvt-88color"), "rxvt-direct");
  // An empty result means there is no twin to try: the name is already a direct-colour one or,
  // below, is empty.
  EXPECT_EQ(DirectColourTerminal("xterm-direct"), "");
  EXPECT_EQ(DirectColourTerminal(""), "");
}

TEST(TerminalColoursTest, BrightnessOrder) {
  // Only the two ends have fixed ranks here; the checks between them compare ranks, which do not
  // follow the colour numbers.
  EXPECT_EQ(BrightnessRank(0), 0);
  EXPECT_EQ(BrightnessRank(15), 15);
  EXPECT_GT(BrightnessRank(6), BrightnessRank(1));  // the brown cursor over blue bricks
  EXPECT_GT(BrightnessRank(3), BrightnessRank(1));  // the cyan frame over blue bricks
  EXPECT_GT(BrightnessRank(15), BrightnessRank(3));
}

}  // namespace
}  // namespace tabrxed
