/*
 * Checks the key strings of special keys with modifiers and of Alt with a letter.
 */
#include "common/pc_keys.h"

#include <gtest/gtest.h>

namespace tabrxed {
namespace {

// Alt wins over Control and Control over Shift, while Shift alone leaves the left arrow at 75.
TEST(PcKeysTest, ModifiedKeysFollowThePcPrecedence) {
  EXPECT_EQ(PcKeyString(PcKey::kLeft, 0), ExtendedKey(75));
  EXPECT_EQ(PcKeyString(PcKey::kLeft, kShift), ExtendedKey(75));
  EXPECT_EQ(PcKeyString(PcKey::kLeft, kControl | kShift), ExtendedKey(115));
  EXPECT_EQ(PcKeyString(PcKey::kLeft, kAlt | kControl), ExtendedKey(155));
  EXPECT_EQ(PcKeyString(PcKey::kF12, kAlt), ExtendedKey(140));
  EXPECT_EQ(PcKeyString(PcKey::kCentre, kAlt), std::nullopt);
}

// Case is ignored; '@' comes just before 'A' and so probes the lower edge of the letters.
TEST(PcKeysTest, AltWithALetterGivesTheScanCodeOfItsPlace) {
  EXPECT_EQ(AltLetterKey('a'), ExtendedKey(30));
  EXPECT_EQ(AltLetterKey('Q'), ExtendedKey(16));
  EXPECT_EQ(AltLetterKey('z'), ExtendedKey(44));
  EXPECT_EQ(AltLetterKey('M'), ExtendedKey(50));
  EXPECT_EQ(AltLetterKey('1'), std::nullopt);
  EXPECT_EQ(AltLetterKey('@'), std::nullopt);
}

}  // namespace
}  // namespace tabrxed
