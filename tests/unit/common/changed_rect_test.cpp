#include "common/changed_rect.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tabrxed {
namespace {

// A small picture, not square, so that rows and columns are not mixed up.
constexpr int kWidth = 7;
constexpr int kHeight = 5;

TEST(ChangedRectTest, TheSamePictureHasNoChange) {
  const std::vector<std::uint8_t> picture(kWidth * kHeight, 3);
  EXPECT_TRUE(ChangedRect(picture.data(), picture.data(), kWidth, kHeight).Empty());
}

TEST(ChangedRectTest, HoldsEveryChangedPixelAndNoMore) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> changed;  // (x, y)
    CanvasRect rect;
  };
  const Case cases[] = {
      {"the first pixel", {{0, 0}}, {0, 0, 0, 0}},
      {"the last pixel",
       {{kWidth - 1, kHeight - 1}},
       {kWidth - 1, kHeight - 1, kWidth - 1, kHeight - 1}},
      {"one inside", {{3, 2}}, {3, 2, 3, 2}},
      // The rows' own first and last changes, not the first row's, set the sides.
      {"two apart", {{5, 1}, {2, 3}}, {2, 1, 5, 3}},
      {"both ends of a row, same pixels between", {{0, 4}, {kWidth - 1, 4}}, {0, 4, kWidth - 1, 4}},
      {"rows apart, the rows between the same", {{4, 0}, {4, 4}}, {4, 0, 4, 4}},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> before(kWidth * kHeight, 3);
    std::vector<std::uint8_t> now = before;
    for (const auto& [x, y] : c.changed) now[y * kWidth + x] = 12;
    EXPECT_EQ(ChangedRect(now.data(), before.data(), kWidth, kHeight), c.rect) << c.what;
  }
}

}  // namespace
}  // namespace tabrxed
