/*
 * Checks which pointer events are told to a program. MovedTo gives a state only while a button is
 * held or its release is still owed, and only if it differs from the last one told. Turned reports
 * notches apart from that, and Reset clears what is held and what was told.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/pointer.h"

namespace tabrxed {
namespace {

TEST(PointerTrackerTest, ADragIsToldUpToItsReleaseAndNoFurther) {
  PointerTracker pointer;
  EXPECT_FALSE(pointer.MovedTo(1, 1)) << "a move with no button";
  pointer.SetLeft(true);
  EXPECT_EQ(pointer.MovedTo(2, 1), (PointerState{2, 1, true, false}));
  EXPECT_FALSE(pointer.MovedTo(2, 1)) << "the same state again";
  pointer.SetShift(true);
  EXPECT_EQ(pointer.MovedTo(2, 1), (PointerState{2, 1, true, false, true})) << "Shift is news";
  pointer.SetLeft(false);
  pointer.SetRight(true);
  EXPECT_EQ(pointer.MovedTo(3, 1), (PointerState{3, 1, false, true, true}));
  // No button is down now, but Tracking stays true until one more MovedTo has told the release.
  pointer.SetRight(false);
  EXPECT_TRUE(pointer.Tracking()) << "the release is still to be told";
  EXPECT_EQ(pointer.MovedTo(3, 1), (PointerState{3, 1, false, false, true}));
  EXPECT_FALSE(pointer.Tracking());
  EXPECT_FALSE(pointer.MovedTo(4, 1)) << "a move after the release";
}

TEST(PointerTrackerTest, NotchesCarryWhatIsHeldAndAreNoMove) {
  PointerTracker pointer;
  pointer.SetRight(true);
  ASSERT_TRUE(pointer.MovedTo(5, 6));
  const PointerState up{7, 8, false, true, false, 1};
  // Two notches become two equal states of one notch each, at the place given.
  EXPECT_EQ(pointer.Turned(7, 8, 2), (std::vector<PointerState>{up, up}));
  EXPECT_EQ(pointer.MovedTo(7, 8), (PointerState{7, 8, false, true})) << "the move is still news";
  EXPECT_TRUE(pointer.Turned(7, 8, 0).empty());
}

// As when a host asks for the mouse anew: a button held before is forgotten, and so is what
// the program was told.
TEST(PointerTrackerTest, AResetForgetsTheButtonsAndTheLastEvent) {
  PointerTracker pointer;
  pointer.SetLeft(true);
  pointer.SetShift(true);
  ASSERT_TRUE(pointer.MovedTo(1, 2));
  pointer.Reset();
  EXPECT_FALSE(pointer.Tracking());
  EXPECT_FALSE(pointer.MovedTo(1, 3)) << "no release is owed after a reset";
  pointer.SetLeft(true);
  // Shift was held before the reset, so its false here shows that it is forgotten too.
  EXPECT_EQ(pointer.MovedTo(1, 3), (PointerState{1, 3, true, false, false}));
}

}  // namespace
}  // namespace tabrxed
