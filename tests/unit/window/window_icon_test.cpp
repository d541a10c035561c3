#include "host/window/window_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tabrxed {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kBlue = 0xFF0000AA;
constexpr std::uint32_t kBrown = 0xFFAA5500;

// The icon at its picture's scale: each 2x2 block of the icon must be one colour.
class IconPicture {
 public:
  IconPicture() : pixels_(WindowIconPixels()) {}
  bool BlocksAreWhole() const {
    for (int y = 0; y < kWindowIconSize; ++y) {
      for (int x = 0; x < kWindowIconSize; ++x) {
        if (pixels_[y * kWindowIconSize + x] != At(x / 2, y / 2)) return false;
      }
    }
    return true;
  }
  std::uint32_t At(int x, int y) const { return pixels_[2 * y * kWindowIconSize + 2 * x]; }
  std::size_t size() const { return pixels_.size(); }

 private:
  std::vector<std::uint32_t> pixels_;
};

TEST(WindowIconTest, ShowsTheThreeKindsOfBrickAsTheGridEditorPaintsThem) {
  const IconPicture icon;
  ASSERT_EQ(icon.size(), static_cast<std::size_t>(kWindowIconSize * kWindowIconSize));
  EXPECT_TRUE(icon.BlocksAreWhole());
  struct Case {
    int x, y;  // the 16x10 cell's top left
    int blue, brown;
  };
  // Solid 160 pixels, normal the 48 of its edge (one with the 5x3 cursor mark inside),
  // double-hit 76.
  for (Case c : {Case{0, 1, 160, 0}, Case{16, 1, 48, 15}, Case{0, 11, 76, 0}, Case{16, 11, 160, 0},
                 Case{0, 21, 48, 0}, Case{16, 21, 76, 0}}) {
    SCOPED_TRACE(::testing::Message() << "the brick at " << c.x << "," << c.y);
    int blue = 0, brown = 0, other = 0;
    for (int y = c.y; y < c.y + 10; ++y) {
      for (int x = c.x; x < c.x + 16; ++x) {
        const std::uint32_t pixel = icon.At(x, y);
        blue += pixel == kBlue;
        brown += pixel == kBrown;
        other += pixel != kBlue && pixel != kBrown && pixel != kBlack;
      }
    }
    EXPECT_EQ(blue, c.blue);
    EXPECT_EQ(brown, c.brown);
    EXPECT_EQ(other, 0);
    if (c.blue == 48) {
      EXPECT_EQ(icon.At(c.x + 15, c.y + 9), kBlue);
      EXPECT_EQ(icon.At(c.x + 1, c.y + 1), kBlack);
    }
    if (c.blue == 76) {  // the inner outline shares the bottom row
      EXPECT_EQ(icon.At(c.x + 1, c.y + 1), kBlue);
      EXPECT_EQ(icon.At(c.x + 1, c.y + 8), kBlue);
      EXPECT_EQ(icon.At(c.x + 14, c.y + 9), kBlue);
      EXPECT_EQ(icon.At(c.x + 2, c.y + 8), kBlack);
    }
  }
  EXPECT_EQ(icon.At(16 + 5, 1 + 4), kBrown);
  EXPECT_EQ(icon.At(16 + 9, 1 + 6), kBrown);
  for (int x = 0; x < 32; ++x) {
    EXPECT_EQ(icon.At(x, 0), kBlack);
    EXPECT_EQ(icon.At(x, 31), kBlack);
  }
}

}  // namespace
}  // namespace tabrxed
