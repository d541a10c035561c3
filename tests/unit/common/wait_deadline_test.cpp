/*
 * Checks how a wait limit in milliseconds turns into the time left: 0 only looks, -1 has no limit,
 * and a positive limit runs down to 0 and stays there. SoonerWait then has to pick between two
 * such limits without taking -1 for the smaller one.
 */
#include "common/wait_deadline.h"

#include <gtest/gtest.h>

namespace tabrxed {
namespace {

TEST(WaitDeadlineTest, OnlyLookingAndNoLimitAsAWaitTakesThem) {
  const WaitDeadline look(0);
  EXPECT_TRUE(look.OnlyLooks());
  EXPECT_EQ(look.Left(), 0);
  EXPECT_TRUE(look.Passed()) << "a look is over as soon as it has looked";

  const WaitDeadline forever(-1);
  EXPECT_FALSE(forever.OnlyLooks());
  EXPECT_EQ(forever.Left(), -1);
  EXPECT_FALSE(forever.Passed());

  const WaitDeadline minute(60000);
  EXPECT_FALSE(minute.OnlyLooks());
  EXPECT_FALSE(minute.Passed());
  // Up to a second may pass between the constructor and this call before the check fails.
  EXPECT_GT(minute.Left(), 59000);
  EXPECT_LE(minute.Left(), 60000);
}

TEST(WaitDeadlineTest, TheTimeLeftRunsDownToZeroAndStaysThere) {
  const WaitDeadline deadline(2);
  int left = deadline.Left();
  EXPECT_GE(left, 0);
  EXPECT_LE(left, 2);
  while (!deadline.Passed()) {
    const int now_left = deadline.Left();
    EXPECT_LE(now_left, left) << "the time left never grows";
    left = now_left;
  }
  EXPECT_EQ(deadline.Left(), 0) << "never negative, which poll would take for no limit";
}

TEST(WaitDeadlineTest, TheSoonerOfTwoWaitsWhereMinusOneIsNoLimit) {
  struct Case {
    int wait, other, sooner;
  };
  // A plain minimum would give -1 for -1 and 266, but 266 is wanted; 0 still wins over both.
  const Case cases[] = {
      {-1, -1, -1},  {-1, 266, 266}, {500, -1, 500}, {500, 266, 266},
      {20, 266, 20}, {0, 266, 0},    {-1, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SoonerWait(c.wait, c.other), c.sooner) << c.wait << ", " << c.other;
  }
}

}  // namespace
}  // namespace tabrxed
